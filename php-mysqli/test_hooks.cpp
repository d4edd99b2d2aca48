// Entry points that let the tests reach the reporting routines with values a
// server does not produce (a null SQL state, the "bad index" status bit).
// Built only into the test copy of the extension.
#include "php_mysqli.h"

PHP_FUNCTION(mysqli_test_report_error) {
    char *sqlstate = nullptr;
    size_t sqlstate_length = 0;
    zend_long errorno;
    char *error;
    size_t error_length;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "s!ls", &sqlstate, &sqlstate_length, &errorno,
                              &error, &error_length) == FAILURE)
        return;
    php_mysqli_report_error(sqlstate, static_cast<int>(errorno), error);
}

PHP_FUNCTION(mysqli_test_report_index) {
    char *query;
    size_t query_length;
    zend_long status;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "sl", &query, &query_length, &status) == FAILURE)
        return;
    php_mysqli_report_index(query, static_cast<unsigned int>(status));
}
