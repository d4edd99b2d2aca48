// SPDX-License-Identifier: MIT
// Statements over the text protocol on a link of the class mysqli: running
// them, taking their results, escaping, warnings and preparing.
#include "mysqli_link.h"

#include <errmsg.h>

namespace {

// The result a statement just run left on the last connection, stored or
// streamed; RETURN-style: fills return_value with the object or false.
void take_result(link_resource *resource, zend_long mode, zval *return_value) {
    MYSQL_RES *result = mode == MYSQLI_USE_RESULT ? rpl_use_result(resource->mysql)
                                                  : rpl_store_result(resource->mysql);
    if (!result) {
        if (mysql_errno(last_mysql(resource)) != 0) {
            report_failure(resource);
        }
        RETVAL_FALSE;
        return;
    }
    php_mysqli_result_wrap(return_value, result, resource->native_types,
                           mode == MYSQLI_USE_RESULT ? resource : nullptr);
}

// The link of a call that runs a query, which must not be empty; null
// (with the warning or error raised) when the call cannot go on.
link_resource *query_link(zend_execute_data *execute_data, zval *link, size_t length) {
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (resource && length == 0) {
        zend_argument_value_error(getThis() ? 1 : 2, "cannot be empty");
        return nullptr;
    }
    return resource;
}

} // namespace

// Runs a statement where the routing sends it. Returns a result object for a
// result set (buffered, or streamed with MYSQLI_USE_RESULT), true for other
// statements, false on failure (reported when the report mode asks for
// errors). A statement that used no good index is reported when the report
// mode asks for index reports.
PHP_FUNCTION(mysqli_query) {
    zval *link;
    char *query;
    size_t length;
    zend_long mode = MYSQLI_STORE_RESULT;
    MYSQLI_LINK_PARAMETERS_START(link, 1, 2)
    Z_PARAM_STRING(query, length)
    Z_PARAM_OPTIONAL
    Z_PARAM_LONG(mode)
    ZEND_PARSE_PARAMETERS_END();
    zend_long shape = mode & ~MYSQLI_ASYNC;
    if (shape != MYSQLI_STORE_RESULT && shape != MYSQLI_USE_RESULT) {
        zend_argument_value_error(getThis() ? 2 : 3,
                                  "must be either MYSQLI_USE_RESULT, or MYSQLI_STORE_RESULT with "
                                  "MYSQLI_ASYNC as an optional bitmask flag");
        return;
    }
    link_resource *resource = query_link(execute_data, link, length);
    if (!resource) {
        return;
    }
    if (mode & MYSQLI_ASYNC) {
        php_mysqli_query_async(resource, query, length, shape, return_value);
        return;
    }
    rpl_link *mysql = resource->mysql;
    rpl_server *server = rpl_route(mysql, query, length);
    if (rpl_query(mysql, server, query, length) != 0) {
        php_mysqli_report_client_error(server->mysql);
        RETURN_FALSE;
    }
    unsigned int status = php_mysqli_server_status(server->mysql);
    if (mysql_field_count(server->mysql) > 0) {
        MYSQL_RES *result =
            mode == MYSQLI_USE_RESULT ? rpl_use_result(mysql) : rpl_store_result(mysql);
        if (!result) {
            php_mysqli_report_client_error(server->mysql);
            RETURN_FALSE;
        }
        php_mysqli_result_wrap(return_value, result, resource->native_types,
                               mode == MYSQLI_USE_RESULT ? resource : nullptr);
    } else {
        RETVAL_TRUE;
    }
    // Last, with nothing of the link held: a handler of the index warning may
    // close the link, which then ends a streaming result like any other.
    if (MyG(report_mode) & MYSQLI_REPORT_INDEX) {
        php_mysqli_report_index(query, status);
    }
    if (EG(exception)) {
        zval_ptr_dtor(return_value);
        ZVAL_UNDEF(return_value);
    }
}

// Runs a statement where the routing sends it, leaving its result for
// store_result() or use_result().
PHP_FUNCTION(mysqli_real_query) {
    char *query;
    size_t length;
    link_resource *resource =
        php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length);
    if (!resource) {
        return;
    }
    rpl_server *server = rpl_route(resource->mysql, query, length);
    if (rpl_query(resource->mysql, server, query, length) != 0) {
        report_failure(resource);
        RETURN_FALSE;
    }
    php_mysqli_report_statement_index(server->mysql, query);
    RETURN_BOOL(!EG(exception));
}

// prepare + execute with every value a string + the result, in one call.
PHP_FUNCTION(mysqli_execute_query) {
    zval *link;
    char *query;
    size_t length;
    HashTable *params = nullptr;
    MYSQLI_LINK_PARAMETERS_START(link, 1, 2)
    Z_PARAM_STRING(query, length)
    Z_PARAM_OPTIONAL
    Z_PARAM_ARRAY_HT_OR_NULL(params)
    ZEND_PARSE_PARAMETERS_END();
    link_resource *resource = query_link(execute_data, link, length);
    if (!resource) {
        return;
    }
    zval statement;
    if (!php_mysqli_stmt_prepare_new(&statement, Z_OBJ_P(link), resource, query, length)) {
        RETURN_FALSE;
    }
    if (php_mysqli_stmt_execute_values(Z_OBJ(statement), params, getThis() ? 2 : 3)) {
        php_mysqli_stmt_result(Z_OBJ(statement), return_value);
    } else if (!EG(exception)) {
        RETVAL_FALSE;
    }
    zval_ptr_dtor(&statement);
}

PHP_FUNCTION(mysqli_store_result) {
    zval *link;
    zend_long mode = 0;
    MYSQLI_LINK_PARAMETERS_START(link, 0, 1)
    Z_PARAM_OPTIONAL
    Z_PARAM_LONG(mode)
    ZEND_PARSE_PARAMETERS_END();
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    take_result(resource, MYSQLI_STORE_RESULT, return_value);
}

PHP_FUNCTION(mysqli_use_result) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    take_result(resource, MYSQLI_USE_RESULT, return_value);
}

// Statements separated by semicolons, always on the master: any of them may
// write. Only here may one call run more than one statement.
PHP_FUNCTION(mysqli_multi_query) {
    char *query;
    size_t length;
    link_resource *resource =
        php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length);
    if (!resource) {
        return;
    }
    if (rpl_multi_query(resource->mysql, query, length) != 0) {
        report_failure(resource);
        RETURN_FALSE;
    }
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_more_results) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    RETURN_BOOL(rpl_more_results(resource->mysql));
}

PHP_FUNCTION(mysqli_next_result) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    int status = rpl_next_result(resource->mysql);
    if (status > 0) {
        report_failure(resource);
    }
    RETURN_BOOL(status == 0);
}

// Escapes by the character set of the connection, so that no byte of a
// multibyte character is taken for a quote or a backslash.
PHP_FUNCTION(mysqli_real_escape_string) {
    // Called once per value by many scripts: the engine's fast argument parser.
    zval *link;
    char *text;
    size_t length;
    MYSQLI_LINK_PARAMETERS_START(link, 1, 1)
    Z_PARAM_STRING(text, length)
    ZEND_PARSE_PARAMETERS_END();
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    // A short text is escaped on the stack and copied once at its final size.
    char small[512];
    zend_string *escaped = nullptr;
    char *target = small;
    if (length > (sizeof small - 1) / 2) {
        escaped = zend_string_safe_alloc(2, length, 0, 0);
        target = ZSTR_VAL(escaped);
    }
    unsigned long written = mysql_real_escape_string(master_mysql(resource), target, text, length);
    if (written == static_cast<unsigned long>(-1)) {
        if (escaped) {
            zend_string_efree(escaped);
        }
        php_mysqli_report_error("HY000", CR_UNKNOWN_ERROR, "Cannot escape in this character set");
        RETURN_EMPTY_STRING();
    }
    if (!escaped) {
        RETURN_STRINGL(small, written);
    }
    ZSTR_LEN(escaped) = written;
    ZSTR_VAL(escaped)[written] = '\0';
    RETURN_NEW_STR(zend_string_truncate(escaped, written, 0));
}

PHP_FUNCTION(mysqli_get_warnings) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    rpl_link *mysql = resource->mysql;
    rpl_server *server = mysql->last_used ? mysql->last_used : &mysql->master;
    if (mysql_warning_count(server->mysql) == 0) {
        RETURN_FALSE;
    }
    static const char show[] = "SHOW WARNINGS";
    if (rpl_query(mysql, server, show, sizeof show - 1) != 0) {
        RETURN_FALSE;
    }
    MYSQL_RES *result = rpl_store_result(mysql);
    if (!result) {
        RETURN_FALSE;
    }
    zval rows;
    array_init(&rows);
    // Columns: Level, Code, Message.
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        zval entry;
        array_init(&entry);
        add_next_index_string(&entry, row[2] ? row[2] : "");
        add_next_index_long(&entry, row[1] ? ZEND_STRTOL(row[1], nullptr, 10) : 0);
        add_next_index_zval(&rows, &entry);
    }
    mysql_free_result(result);
    if (zend_hash_num_elements(Z_ARRVAL(rows)) == 0) {
        zval_ptr_dtor(&rows);
        RETURN_FALSE;
    }
    php_mysqli_warning_new(return_value, &rows);
}

PHP_FUNCTION(mysqli_prepare) {
    zval *link;
    char *query;
    size_t length;
    MYSQLI_LINK_PARAMETERS_START(link, 1, 1)
    Z_PARAM_STRING(query, length)
    ZEND_PARSE_PARAMETERS_END();
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    if (!php_mysqli_stmt_prepare_new(return_value, Z_OBJ_P(link), resource, query, length)) {
        RETURN_FALSE;
    }
}
