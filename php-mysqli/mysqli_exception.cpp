// SPDX-License-Identifier: MIT
// SQL problems reported as warnings or, in strict mode, as mysqli_sql_exception.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
#include "main/spprintf.h"
}

#include <cstdarg>

// The SQL state the exception was thrown with, or the one a subclass set.
ZEND_METHOD(mysqli_sql_exception, getSqlState) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    zval ignored;
    // The silent flag (the 1) suppresses a notice if the property cannot be read, and `ignored` is
    // scratch space for a value the read has to build. The result is only borrowed, so
    // zval_get_string takes a string of its own for the caller.
    zval *state = zend_read_property(mysqli_exception_class_entry, Z_OBJ_P(ZEND_THIS), "sqlstate",
                                     sizeof("sqlstate") - 1, 1, &ignored);
    RETURN_STR(zval_get_string(state));
}

// The report mode's strict bit picks the outcome after the message is formatted: a warning, or a
// thrown object. With "42000", 1064 and "bad syntax" the warning reads "(42000/1064): bad syntax".
// A null sqlstate becomes "00000" on both paths.
void php_mysqli_throw_sql_exception(const char *sqlstate, int errorno, const char *format, ...) {
    va_list arguments;
    char *message = nullptr;
    va_start(arguments, format);
    vspprintf(&message, 0, format, arguments);
    va_end(arguments);

    if (!(MyG(report_mode) & MYSQLI_REPORT_STRICT)) {
        php_error_docref(nullptr, E_WARNING, "(%s/%d): %s", sqlstate ? sqlstate : "00000", errorno,
                         message ? message : "");
        if (message) {
            efree(message);
        }
        return;
    }

    zval exception;
    object_init_ex(&exception, mysqli_exception_class_entry);
    zend_object *object = Z_OBJ(exception);
    if (message) {
        zend_update_property_string(mysqli_exception_class_entry, object, "message",
                                    sizeof("message") - 1, message);
    }
    zend_update_property_string(mysqli_exception_class_entry, object, "sqlstate",
                                sizeof("sqlstate") - 1, sqlstate ? sqlstate : "00000");
    // The property update has made its own copy of the text, so the formatted buffer is released
    // here, as it is on the warning path.
    if (message) {
        efree(message);
    }
    zend_update_property_long(mysqli_exception_class_entry, object, "code", sizeof("code") - 1,
                              errorno);
    // The throw takes over the reference to the object, so it must not be released here
    // afterwards.
    zend_throw_exception_object(&exception);
}

// The text goes through "%s" because server messages may contain percent signs, which would
// otherwise be read as conversions.
void php_mysqli_report_error(const char *sqlstate, int errorno, const char *error) {
    php_mysqli_throw_sql_exception(sqlstate, errorno, "%s", error);
}

// When both status bits are set, only "Bad index" is reported, as it is tested first. With neither
// bit set nothing is reported.
void php_mysqli_report_index(const char *query, unsigned int status) {
    const char *index;
    if (status & SERVER_QUERY_NO_GOOD_INDEX_USED) {
        index = "Bad index";
    } else if (status & SERVER_QUERY_NO_INDEX_USED) {
        index = "No index";
    } else {
        return;
    }
    php_mysqli_throw_sql_exception("00000", 0, "%s used in query/prepared statement %s", index,
                                   query);
}

PHP_FUNCTION(mysqli_report) {
    zend_long flags;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &flags) == FAILURE) {
        return;
    }
    // The whole mode is replaced, not merged: passing 0 clears every bit set earlier, the strict
    // one included.
    MyG(report_mode) = flags;
    RETURN_TRUE;
}
