// SPDX-License-Identifier: MIT
// The properties of a link of the class mysqli and their function forms.
#include "mysqli_link.h"

namespace {

// Link properties. Those of the connection used last follow the routing.
using link_fill = void (*)(link_resource *, zval *);

// The table below needs plain functions, so the fill and the fetch are template arguments and each
// property gets its own instantiation. The result is 1, with retval left unwritten here, when the
// fetch yields no link, and 0 once the fill has written the value.
template <link_fill fill, link_resource *(*fetch)(zend_object *) = php_mysqli_fetch_link_object>
int link_read(mysqli_object *object, zval *retval) {
    link_resource *resource = fetch(&object->zo);
    if (!resource) {
        return 1;
    }
    fill(resource, retval);
    return 0;
}

// The error of a link, also of one whose connect failed.
template <link_fill fill> int error_read(mysqli_object *object, zval *retval) {
    return link_read<fill, fetch_initialized_link>(object, retval);
}

// Asks the connection used last, as do the other fills built on last_mysql(): the number belongs
// to the statement just run, wherever it ran.
void fill_errno(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_errno(last_mysql(r)));
}
// The client library gives an empty string, not null, when the last call succeeded, so the copy
// needs no null check.
void fill_error(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_error(last_mysql(r)));
}
// Without an error the client library gives the state "00000", so this too is a string in every
// case.
void fill_sqlstate(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_sqlstate(last_mysql(r)));
}
// Number, state and message are taken from one handle fetched once, so an entry cannot mix the
// errors of two connections.
void fill_error_list_of(link_resource *r, zval *v) {
    MYSQL *mysql = last_mysql(r);
    php_mysqli_error_list(v, mysql_errno(mysql), mysql_sqlstate(mysql), mysql_error(mysql));
}
// The count is an unsigned 64-bit number, with all bits set after a failed statement. It need not
// fit a signed zend_long, so the conversion is left to php_mysqli_set_count() instead of a plain
// ZVAL_LONG.
void fill_affected_rows(link_resource *r, zval *v) {
    php_mysqli_set_count(v, mysql_affected_rows(last_mysql(r)));
}
// Zero when the last statement generated no AUTO_INCREMENT value; unsigned 64-bit like the
// affected rows, hence the same conversion.
void fill_insert_id(link_resource *r, zval *v) {
    php_mysqli_set_count(v, mysql_insert_id(last_mysql(r)));
}
void fill_info(link_resource *r, zval *v) {
    const char *info = mysql_info(last_mysql(r));
    // Most kinds of statement leave no info and the library then returns null, which ZVAL_STRING
    // would pass to strlen().
    if (info) {
        ZVAL_STRING(v, info);
    } else {
        ZVAL_NULL(v);
    }
}
// Zero after a statement without a result set; SELECT a, b, c gives 3. The number is known before
// the result is fetched.
void fill_field_count(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_field_count(last_mysql(r)));
}
void fill_warning_count(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_warning_count(last_mysql(r)));
}
// Describes the master, as do the server, protocol and thread fills below, so the value does not
// change with the connection that ran the last statement.
void fill_host_info(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_get_host_info(master_mysql(r)));
}
void fill_server_info(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_get_server_info(master_mysql(r)));
}
// The version is one number, major * 10000 + minor * 100 + patch: 8.0.36 reads as 80036.
void fill_server_version(link_resource *r, zval *v) {
    ZVAL_LONG(v, static_cast<zend_long>(mysql_get_server_version(master_mysql(r))));
}
void fill_protocol_version(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_get_proto_info(master_mysql(r)));
}
// The id is an unsigned long, so it goes through the unsigned conversion and not through
// ZVAL_LONG.
void fill_thread_id(link_resource *r, zval *v) {
    php_mysqli_set_unsigned(v, mysql_thread_id(master_mysql(r)));
}

// These need no connection.
int client_info_read(mysqli_object *, zval *retval) {
    ZVAL_STRING(retval, mysql_get_client_info());
    return 0;
}
int client_version_read(mysqli_object *, zval *retval) {
    ZVAL_LONG(retval, static_cast<zend_long>(mysql_get_client_version()));
    return 0;
}
// Reads the module globals and ignores the object, so every link shows the same number.
int connect_errno_read(mysqli_object *, zval *retval) {
    ZVAL_LONG(retval, MyG(connect_errno));
    return 0;
}
int connect_error_read(mysqli_object *, zval *retval) {
    // The number decides, not the text: the message is copied only when an error number is set,
    // and otherwise the value is null rather than an empty string.
    if (MyG(connect_errno) == 0) {
        ZVAL_NULL(retval);
    } else {
        ZVAL_STRING(retval, MyG(connect_error));
    }
    return 0;
}

// A function form of a link property: the same value, from the same fetch.
template <link_fill fill> void property_function(INTERNAL_FUNCTION_PARAMETERS) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    // Without a link no fill runs, as the fills use the resource unchecked.
    if (!resource) {
        return;
    }
    fill(resource, return_value);
}

} // namespace

// The errno, error, error_list and sqlstate entries go through error_read, which keeps them
// readable after a failed connect; the client and connect entries touch no link at all. A new link
// property needs a fill and a row here, above the closing row of nulls.
const mysqli_property_entry mysqli_link_property_entries[] = {
    MYSQLI_PROPERTY("affected_rows", link_read<fill_affected_rows>, nullptr),
    MYSQLI_PROPERTY("client_info", client_info_read, nullptr),
    MYSQLI_PROPERTY("client_version", client_version_read, nullptr),
    MYSQLI_PROPERTY("connect_errno", connect_errno_read, nullptr),
    MYSQLI_PROPERTY("connect_error", connect_error_read, nullptr),
    MYSQLI_PROPERTY("errno", error_read<fill_errno>, nullptr),
    MYSQLI_PROPERTY("error", error_read<fill_error>, nullptr),
    MYSQLI_PROPERTY("error_list", error_read<fill_error_list_of>, nullptr),
    MYSQLI_PROPERTY("field_count", link_read<fill_field_count>, nullptr),
    MYSQLI_PROPERTY("host_info", link_read<fill_host_info>, nullptr),
    MYSQLI_PROPERTY("info", link_read<fill_info>, nullptr),
    MYSQLI_PROPERTY("insert_id", link_read<fill_insert_id>, nullptr),
    MYSQLI_PROPERTY("server_info", link_read<fill_server_info>, nullptr),
    MYSQLI_PROPERTY("server_version", link_read<fill_server_version>, nullptr),
    MYSQLI_PROPERTY("sqlstate", error_read<fill_sqlstate>, nullptr),
    MYSQLI_PROPERTY("protocol_version", link_read<fill_protocol_version>, nullptr),
    MYSQLI_PROPERTY("thread_id", link_read<fill_thread_id>, nullptr),
    MYSQLI_PROPERTY("warning_count", link_read<fill_warning_count>, nullptr),
    {nullptr, 0, nullptr, nullptr},
};

PHP_FUNCTION(mysqli_connect_errno) {
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_LONG(MyG(connect_errno));
}

PHP_FUNCTION(mysqli_connect_error) {
    ZEND_PARSE_PARAMETERS_NONE();
    // A null object is fine because this reader never looks at it; its status is always 0 and can
    // be dropped.
    connect_error_read(nullptr, return_value);
}

PHP_FUNCTION(mysqli_thread_safe) {
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_BOOL(mysql_thread_safe() != 0);
}

PHP_FUNCTION(mysqli_get_client_info) {
    zval *link = nullptr;
    ZEND_PARSE_PARAMETERS_START(0, 1)
    Z_PARAM_OPTIONAL
    Z_PARAM_OBJECT_OF_CLASS_OR_NULL(link, mysqli_link_class_entry)
    ZEND_PARSE_PARAMETERS_END();
    // The link argument is only checked for its type: the text describes the client library, not a
    // connection.
    RETURN_STRING(mysql_get_client_info());
}

PHP_FUNCTION(mysqli_get_client_version) {
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_LONG(static_cast<zend_long>(mysql_get_client_version()));
}

// From here down each function pairs a name with the fill that also serves a property, so a change
// to a fill shows in both forms.
PHP_FUNCTION(mysqli_get_server_info) {
    property_function<fill_server_info>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_get_server_version) {
    property_function<fill_server_version>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_get_host_info) {
    property_function<fill_host_info>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_get_proto_info) {
    property_function<fill_protocol_version>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_thread_id) {
    property_function<fill_thread_id>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_affected_rows) {
    property_function<fill_affected_rows>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_insert_id) {
    property_function<fill_insert_id>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_info) {
    property_function<fill_info>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_field_count) {
    property_function<fill_field_count>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_warning_count) {
    property_function<fill_warning_count>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_errno) {
    property_function<fill_errno>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_error) {
    property_function<fill_error>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_sqlstate) {
    property_function<fill_sqlstate>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_error_list) {
    property_function<fill_error_list_of>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
