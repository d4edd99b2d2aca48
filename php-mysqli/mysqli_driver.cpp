// SPDX-License-Identifier: MIT
// The mysqli_driver object: versions, and the extension-wide reconnect setting
// and report mode.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
}

namespace {

int driver_client_info_read(mysqli_object *, zval *retval) {
    ZVAL_STRINGL(retval, "5.0.51a", 7);
    return 0;
}

int driver_client_version_read(mysqli_object *, zval *retval) {
    ZVAL_LONG(retval, 50051);
    return 0;
}

int driver_driver_version_read(mysqli_object *, zval *retval) {
    ZVAL_LONG(retval, 101009);
    return 0;
}

int driver_embedded_read(mysqli_object *, zval *retval) {
    ZVAL_FALSE(retval);
    return 0;
}

int driver_reconnect_read(mysqli_object *, zval *retval) {
    ZVAL_BOOL(retval, MyG(reconnect) != 0);
    return 0;
}

// Any value is taken as an integer the way the engine converts it without
// complaint ("3" is 3, "abc" and null are 0, true is 1).
int driver_reconnect_write(mysqli_object *, zval *value) {
    MyG(reconnect) = zval_get_long(value) > 0 ? 1 : 0;
    return 0;
}

int driver_report_mode_read(mysqli_object *, zval *retval) {
    ZVAL_LONG(retval, MyG(report_mode));
    return 0;
}

// Strict mode also makes the engine turn warnings into exceptions of its
// default class; normal handling takes no class in this host.
int driver_report_mode_write(mysqli_object *, zval *value) {
    MyG(report_mode) = zval_get_long(value);
    if (MyG(report_mode) & MYSQLI_REPORT_STRICT) {
        zend_replace_error_handling(EH_THROW, zend_exception_get_default(), nullptr);
    } else {
        zend_replace_error_handling(EH_NORMAL, nullptr, nullptr);
    }
    return 0;
}

} // namespace

const mysqli_property_entry mysqli_driver_property_entries[] = {
    MYSQLI_PROPERTY("client_info", driver_client_info_read, nullptr),
    MYSQLI_PROPERTY("client_version", driver_client_version_read, nullptr),
    MYSQLI_PROPERTY("driver_version", driver_driver_version_read, nullptr),
    MYSQLI_PROPERTY("embedded", driver_embedded_read, nullptr),
    MYSQLI_PROPERTY("reconnect", driver_reconnect_read, driver_reconnect_write),
    MYSQLI_PROPERTY("report_mode", driver_report_mode_read, driver_report_mode_write),
    {nullptr, 0, nullptr, nullptr},
};

PHP_FUNCTION(mysqli_driver_construct) {}

// This build has no embedded server to start.
PHP_FUNCTION(mysqli_embedded_server_start) {
    zend_long start = 0;
    zval *arguments = nullptr;
    zval *groups = nullptr;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "|laa", &start, &arguments, &groups) == FAILURE) {
        return;
    }
    RETURN_FALSE;
}

PHP_FUNCTION(mysqli_embedded_server_end) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
}

// The engine of this host wants argument information for every function; an
// empty one adds nothing.
ZEND_BEGIN_ARG_INFO_EX(arginfo_mysqli_driver_no_info, 0, 0, 0)
ZEND_END_ARG_INFO()

// clang-format off
const zend_function_entry mysqli_driver_methods[] = {
    ZEND_ME_MAPPING(embedded_server_start, mysqli_embedded_server_start, arginfo_mysqli_driver_no_info, ZEND_ACC_PUBLIC)
    ZEND_ME_MAPPING(embedded_server_end, mysqli_embedded_server_end, arginfo_mysqli_driver_no_info, ZEND_ACC_PUBLIC)
    PHP_FE_END,
};
// clang-format on
