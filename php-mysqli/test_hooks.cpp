// SPDX-License-Identifier: MIT
// Entry points that let the tests reach the reporting routines with values a
// server does not produce (a null SQL state, the "bad index" status bit).
// Built only into the test copy of the extension.
#include "test_hooks.h"

namespace {

// clang-format off
// function mysqli_test_report_error(?string $sqlstate, int $errno, string $error): void
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_test_report_error, 0, 3, IS_VOID, 0)
    ZEND_ARG_TYPE_INFO(0, sqlstate, IS_STRING, 1)
    ZEND_ARG_TYPE_INFO(0, errno, IS_LONG, 0)
    ZEND_ARG_TYPE_INFO(0, error, IS_STRING, 0)
ZEND_END_ARG_INFO()

// function mysqli_test_report_index(string $query, int $status): void
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_test_report_index, 0, 2, IS_VOID, 0)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
    ZEND_ARG_TYPE_INFO(0, status, IS_LONG, 0)
ZEND_END_ARG_INFO()
// clang-format on

PHP_FUNCTION(mysqli_test_report_error) {
    char *sqlstate = nullptr;
    size_t sqlstate_length = 0;
    zend_long errorno;
    char *error;
    size_t error_length;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "s!ls", &sqlstate, &sqlstate_length, &errorno,
                              &error, &error_length) == FAILURE) {
        return;
    }
    php_mysqli_report_error(sqlstate, static_cast<int>(errorno), error);
}

PHP_FUNCTION(mysqli_test_report_index) {
    char *query;
    size_t query_length;
    zend_long status;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "sl", &query, &query_length, &status) == FAILURE) {
        return;
    }
    php_mysqli_report_index(query, static_cast<unsigned int>(status));
}

} // namespace

// clang-format off
const zend_function_entry mysqli_test_functions[] = {
    PHP_FE(mysqli_test_report_error, arginfo_mysqli_test_report_error)
    PHP_FE(mysqli_test_report_index, arginfo_mysqli_test_report_index)
    PHP_FE_END,
};
// clang-format on
