// The link class mysqli (connect, query, close) and the buffered result class
// mysqli_result.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
}

#include <errmsg.h>

namespace {

void report_client_error(MYSQL *mysql) {
    php_mysqli_report_error(mysql_sqlstate(mysql), static_cast<int>(mysql_errno(mysql)),
                            mysql_error(mysql));
}

unsigned int server_status(MYSQL *mysql) {
    unsigned int status = 0;
    if (mariadb_get_infov(mysql, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return 0;
    return status;
}

MYSQL_RES *fetch_result(zval *this_object) {
    mysqli_object *record = php_mysqli_fetch_object(Z_OBJ_P(this_object));
    if (!record->ptr) {
        php_error_docref(nullptr, E_WARNING, "Couldn't fetch %s",
                         ZSTR_VAL(Z_OBJCE_P(this_object)->name));
        return nullptr;
    }
    return static_cast<MYSQL_RES *>(record->ptr);
}

void fetch_into_array(INTERNAL_FUNCTION_PARAMETERS, bool by_name) {
    if (zend_parse_parameters_none() == FAILURE)
        return;
    MYSQL_RES *result = fetch_result(ZEND_THIS);
    if (!result)
        return;
    MYSQL_ROW row = mysql_fetch_row(result);
    if (!row)
        RETURN_NULL();
    unsigned long *lengths = mysql_fetch_lengths(result);
    unsigned int count = mysql_num_fields(result);
    MYSQL_FIELD *fields = mysql_fetch_fields(result);
    array_init_size(return_value, count);
    for (unsigned int i = 0; i < count; i++) {
        zval cell;
        if (row[i])
            ZVAL_STRINGL(&cell, row[i], lengths[i]);
        else
            ZVAL_NULL(&cell);
        if (by_name)
            zend_symtable_str_update(Z_ARRVAL_P(return_value), fields[i].name,
                                     fields[i].name_length, &cell);
        else
            add_next_index_zval(return_value, &cell);
    }
}

// A property of the connection the link used last; fails after the link
// fetch warning.
template <void (*fill)(MYSQL *, zval *)> int link_state_read(mysqli_object *object, zval *retval) {
    link_resource *resource = php_mysqli_fetch_link_object(&object->zo);
    if (!resource)
        return 1;
    fill(rpl_last_mysql(resource->mysql), retval);
    return 0;
}

void fill_errno(MYSQL *mysql, zval *retval) {
    ZVAL_LONG(retval, mysql_errno(mysql));
}

void fill_error(MYSQL *mysql, zval *retval) {
    ZVAL_STRING(retval, mysql_error(mysql));
}

void fill_sqlstate(MYSQL *mysql, zval *retval) {
    ZVAL_STRING(retval, mysql_sqlstate(mysql));
}

int result_num_rows_read(mysqli_object *object, zval *retval) {
    if (!object->ptr) {
        php_error_docref(nullptr, E_WARNING, "Couldn't fetch %s", ZSTR_VAL(object->zo.ce->name));
        return 1;
    }
    ZVAL_LONG(retval,
              static_cast<zend_long>(mysql_num_rows(static_cast<MYSQL_RES *>(object->ptr))));
    return 0;
}

} // namespace

const mysqli_property_entry mysqli_link_property_entries[] = {
    MYSQLI_PROPERTY("errno", link_state_read<fill_errno>, nullptr),
    MYSQLI_PROPERTY("error", link_state_read<fill_error>, nullptr),
    MYSQLI_PROPERTY("sqlstate", link_state_read<fill_sqlstate>, nullptr),
    {nullptr, 0, nullptr, nullptr},
};

const mysqli_property_entry mysqli_result_property_entries[] = {
    MYSQLI_PROPERTY("num_rows", result_num_rows_read, nullptr),
    {nullptr, 0, nullptr, nullptr},
};

void php_mysqli_link_free(link_resource *resource) {
    if (!resource)
        return;
    rpl_link_free(resource->mysql);
    efree(resource);
}

void php_mysqli_result_wrap(zval *target, MYSQL_RES *result) {
    object_init_ex(target, mysqli_result_class_entry);
    php_mysqli_fetch_object(Z_OBJ_P(target))->ptr = result;
}

// A connect failure is always reported: as a warning, or thrown in strict mode.
PHP_FUNCTION(mysqli_link_construct) {
    char *host = nullptr, *user = nullptr, *password = nullptr, *database = nullptr,
         *socket = nullptr;
    size_t host_length = 0, user_length = 0, password_length = 0, database_length = 0,
           socket_length = 0;
    zend_long port = 0;
    bool port_is_null = true;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "|s!s!s!s!l!s!", &host, &host_length, &user,
                              &user_length, &password, &password_length, &database,
                              &database_length, &port, &port_is_null, &socket,
                              &socket_length) == FAILURE)
        return;
    if (!port_is_null && (port < 0 || port > 65535)) {
        zend_argument_value_error(5, "must be between 0 and 65535");
        return;
    }

    mysqli_object *record = php_mysqli_fetch_object(Z_OBJ_P(ZEND_THIS));
    php_mysqli_link_free(static_cast<link_resource *>(record->ptr));
    auto *resource = static_cast<link_resource *>(ecalloc(1, sizeof(link_resource)));
    resource->status = MYSQLI_STATUS_INITIALIZED;
    record->ptr = resource;
    resource->mysql = rpl_link_new();
    if (!resource->mysql) {
        php_mysqli_report_error("HY000", CR_OUT_OF_MEMORY, "Out of memory");
        return;
    }
    if (!rpl_connect(resource->mysql, host, user, password, database,
                     static_cast<unsigned int>(port), socket, MyG(reconnect) != 0)) {
        MYSQL *mysql = resource->mysql->master.mysql;
        if (mysql_errno(mysql) == 0)
            php_mysqli_report_error("HY000", CR_OUT_OF_MEMORY, "Out of memory");
        else
            report_client_error(mysql);
        return;
    }
    resource->status = MYSQLI_STATUS_VALID;
}

PHP_FUNCTION(mysqli_close) {
    link_resource *resource = php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource)
        return;
    rpl_link_free(resource->mysql);
    resource->mysql = nullptr;
    resource->status = MYSQLI_STATUS_CLEARED;
    RETURN_TRUE;
}

// Runs a statement where the routing sends it. Returns a result object for a
// result set, true for other statements, false on failure (reported when the
// report mode asks for errors). A statement that used no good index is
// reported when the report mode asks for index reports.
PHP_FUNCTION(mysqli_query) {
    char *query;
    size_t length;
    link_resource *resource =
        php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length);
    if (!resource)
        return;
    rpl_link *mysql = resource->mysql;
    rpl_server *server = rpl_route(mysql, query, length);
    if (rpl_query(mysql, server, query, length) != 0) {
        if (MyG(report_mode) & MYSQLI_REPORT_ERROR)
            report_client_error(server->mysql);
        RETURN_FALSE;
    }
    MYSQL_RES *result = nullptr;
    if (mysql_field_count(server->mysql) > 0) {
        result = rpl_store_result(mysql);
        if (!result) {
            if (MyG(report_mode) & MYSQLI_REPORT_ERROR)
                report_client_error(server->mysql);
            RETURN_FALSE;
        }
    }
    if (MyG(report_mode) & MYSQLI_REPORT_INDEX) {
        php_mysqli_report_index(query, server_status(server->mysql));
        if (EG(exception)) {
            if (result)
                mysql_free_result(result);
            return;
        }
    }
    if (!result)
        RETURN_TRUE;
    php_mysqli_result_wrap(return_value, result);
}

// The result set of the last statement run through the replication functions.
PHP_FUNCTION(mysqli_store_result) {
    link_resource *resource = php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource)
        return;
    MYSQL_RES *result = rpl_store_result(resource->mysql);
    if (!result) {
        MYSQL *last = rpl_last_mysql(resource->mysql);
        if (mysql_errno(last) != 0 && (MyG(report_mode) & MYSQLI_REPORT_ERROR))
            report_client_error(last);
        RETURN_FALSE;
    }
    php_mysqli_result_wrap(return_value, result);
}

PHP_FUNCTION(mysqli_result_fetch_row) {
    fetch_into_array(INTERNAL_FUNCTION_PARAM_PASSTHRU, false);
}

PHP_FUNCTION(mysqli_result_fetch_assoc) {
    fetch_into_array(INTERNAL_FUNCTION_PARAM_PASSTHRU, true);
}

PHP_FUNCTION(mysqli_result_free) {
    if (zend_parse_parameters_none() == FAILURE)
        return;
    MYSQL_RES *result = fetch_result(ZEND_THIS);
    if (!result)
        return;
    mysql_free_result(result);
    php_mysqli_fetch_object(Z_OBJ_P(ZEND_THIS))->ptr = nullptr;
}
