// SPDX-License-Identifier: MIT
// The link class mysqli: connecting, link properties, statements over the
// text protocol, escaping and transactions. Every handler serves both the
// method and the mysqli_* function (the stub maps one onto the other).
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
#include "Zend/zend_smart_str.h"
}

#include <errmsg.h>

#include <cstring>

namespace {

MYSQL *last_mysql(link_resource *resource) {
    return rpl_last_mysql(resource->mysql);
}

MYSQL *master_mysql(link_resource *resource) {
    return resource->mysql->master.mysql;
}

// The parsed link of a call whose link is its only argument.
link_resource *link_only(INTERNAL_FUNCTION_PARAMETERS) {
    return php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}

// The resource of a link object whose status is at least least_status; null
// after the fetch warning.
link_resource *fetch_link(zend_object *object, int least_status) {
    auto *resource = static_cast<link_resource *>(php_mysqli_fetch_object(object)->ptr);
    if (!resource) {
        php_mysqli_warn_fetch(object);
        return nullptr;
    }
    if (resource->status < least_status) {
        php_error_docref(nullptr, E_WARNING, "invalid object or resource %s\n",
                         ZSTR_VAL(object->ce->name));
        return nullptr;
    }
    return resource;
}

// The resource of a link that has been initialised but need not be connected
// yet; null after the fetch warning.
link_resource *fetch_initialized_link(zend_object *object) {
    return fetch_link(object, MYSQLI_STATUS_INITIALIZED);
}

// A fresh, unconnected resource for the link object, replacing any old one;
// null after reporting when memory is exhausted.
link_resource *reset_link(zend_object *object) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    php_mysqli_link_free(static_cast<link_resource *>(record->ptr));
    auto *resource = static_cast<link_resource *>(ecalloc(1, sizeof(link_resource)));
    resource->status = MYSQLI_STATUS_INITIALIZED;
    record->ptr = resource;
    resource->mysql = rpl_link_new();
    if (!resource->mysql) {
        resource->status = MYSQLI_STATUS_UNKNOWN;
        php_mysqli_report_error("HY000", CR_OUT_OF_MEMORY, "Out of memory");
        return nullptr;
    }
    php_mysqli_apply_local_infile(master_mysql(resource));
    return resource;
}

void remember_connect_error(unsigned int errorno, const char *error) {
    MyG(connect_errno) = errorno;
    strncpy(MyG(connect_error), error, sizeof MyG(connect_error) - 1);
    MyG(connect_error)[sizeof MyG(connect_error) - 1] = '\0';
}

struct connect_args {
    char *host = nullptr, *user = nullptr, *password = nullptr, *database = nullptr,
         *socket = nullptr;
    size_t host_length = 0, user_length = 0, password_length = 0, database_length = 0,
           socket_length = 0;
    zend_long port = 0;
    bool port_is_null = true;
    zend_long flags = 0;
};

[[nodiscard]] bool valid_port(const connect_args &args, uint32_t argument) {
    if (!args.port_is_null && (args.port < 0 || args.port > 65535)) {
        zend_argument_value_error(argument, "must be between 0 and 65535");
        return false;
    }
    return true;
}

// Connects an initialised link. A failure is always reported, as a warning or
// thrown in strict mode, whatever the error bit of the report mode says; the
// password never appears in it.
bool connect_link(link_resource *resource, const connect_args &args) {
    unsigned long flags = static_cast<unsigned long>(args.flags);
    if (flags & MYSQLI_CLIENT_SSL_DONT_VERIFY_SERVER_CERT) {
        my_bool off = 0;
        mysql_optionsv(master_mysql(resource), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &off);
        flags &= ~static_cast<unsigned long>(MYSQLI_CLIENT_SSL_DONT_VERIFY_SERVER_CERT);
    }
    if (flags & CLIENT_SSL_VERIFY_SERVER_CERT) {
        my_bool on = 1;
        mysql_optionsv(master_mysql(resource), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    }
    // The flag alone would only announce TLS and break the handshake: it asks for TLS.
    if (flags & CLIENT_SSL) {
        my_bool on = 1;
        mysql_optionsv(master_mysql(resource), MYSQL_OPT_SSL_ENFORCE, &on);
    }
    const char *host = args.host, *user = args.user, *password = args.password,
               *socket = args.socket;
    zend_long port = args.port;
    php_mysqli_connect_defaults(&host, &user, &password, &port, &socket);
    bool persistent = php_mysqli_persistent_prefix(&host);
    if (!php_mysqli_links_admit()) {
        return false;
    }
    php_mysqli_persistent_outcome outcome = PERSISTENT_NEW;
    if (persistent) {
        outcome = php_mysqli_persistent_connect(resource, host, user, password, args.database, port,
                                                socket, flags);
        if (outcome == PERSISTENT_REFUSED) {
            return false;
        }
    }
    if (outcome == PERSISTENT_NEW &&
        !rpl_connect(resource->mysql, host, user, password, args.database,
                     static_cast<unsigned int>(port), socket, flags, MyG(reconnect) != 0)) {
        php_mysqli_persistent_abandon(resource);
        MYSQL *mysql = master_mysql(resource);
        if (mysql_errno(mysql) == 0) {
            remember_connect_error(CR_OUT_OF_MEMORY, "Out of memory");
            php_mysqli_report_error("HY000", CR_OUT_OF_MEMORY, "Out of memory");
        } else {
            remember_connect_error(mysql_errno(mysql), mysql_error(mysql));
            php_mysqli_report_error(mysql_sqlstate(mysql), static_cast<int>(mysql_errno(mysql)),
                                    mysql_error(mysql));
        }
        return false;
    }
    if (outcome == PERSISTENT_NEW) {
        php_mysqli_persistent_connected(resource);
    }
    MyG(connect_errno) = 0;
    MyG(connect_error)[0] = '\0';
    resource->status = MYSQLI_STATUS_VALID;
    resource->counted = true;
    MyG(num_links)++;
    return true;
}

[[nodiscard]] zend_result parse_connect(uint32_t count, connect_args *a) {
    return zend_parse_parameters(count, "|s!s!s!s!l!s!", &a->host, &a->host_length, &a->user,
                                 &a->user_length, &a->password, &a->password_length, &a->database,
                                 &a->database_length, &a->port, &a->port_is_null, &a->socket,
                                 &a->socket_length);
}

// A fresh connection on a link object; false after reporting.
bool construct_link(zend_object *object, const connect_args &args) {
    link_resource *resource = reset_link(object);
    return resource && connect_link(resource, args);
}

void report_failure(link_resource *resource) {
    php_mysqli_report_client_error(last_mysql(resource));
}

// Link properties. Those of the connection used last follow the routing.
using link_fill = void (*)(link_resource *, zval *);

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

void fill_errno(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_errno(last_mysql(r)));
}
void fill_error(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_error(last_mysql(r)));
}
void fill_sqlstate(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_sqlstate(last_mysql(r)));
}
void fill_error_list_of(link_resource *r, zval *v) {
    MYSQL *mysql = last_mysql(r);
    php_mysqli_error_list(v, mysql_errno(mysql), mysql_sqlstate(mysql), mysql_error(mysql));
}
void fill_affected_rows(link_resource *r, zval *v) {
    php_mysqli_set_count(v, mysql_affected_rows(last_mysql(r)));
}
void fill_insert_id(link_resource *r, zval *v) {
    php_mysqli_set_count(v, mysql_insert_id(last_mysql(r)));
}
void fill_info(link_resource *r, zval *v) {
    const char *info = mysql_info(last_mysql(r));
    if (info) {
        ZVAL_STRING(v, info);
    } else {
        ZVAL_NULL(v);
    }
}
void fill_field_count(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_field_count(last_mysql(r)));
}
void fill_warning_count(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_warning_count(last_mysql(r)));
}
void fill_host_info(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_get_host_info(master_mysql(r)));
}
void fill_server_info(link_resource *r, zval *v) {
    ZVAL_STRING(v, mysql_get_server_info(master_mysql(r)));
}
void fill_server_version(link_resource *r, zval *v) {
    ZVAL_LONG(v, static_cast<zend_long>(mysql_get_server_version(master_mysql(r))));
}
void fill_protocol_version(link_resource *r, zval *v) {
    ZVAL_LONG(v, mysql_get_proto_info(master_mysql(r)));
}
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
int connect_errno_read(mysqli_object *, zval *retval) {
    ZVAL_LONG(retval, MyG(connect_errno));
    return 0;
}
int connect_error_read(mysqli_object *, zval *retval) {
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
    if (!resource) {
        return;
    }
    fill(resource, return_value);
}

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

// Names of transactions go into a comment, savepoints into a quoted name:
// only plain characters, so that neither can end what holds it.
bool valid_name(const char *name, size_t length, uint32_t argument) {
    for (size_t i = 0; i < length; i++) {
        char c = name[i];
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '$' || c == '-' || c == '.';
        if (!plain) {
            zend_argument_value_error(argument, "must contain only letters, digits and \"_$-.\"");
            return false;
        }
    }
    return true;
}

// A transaction's name, checked by valid_name(), as a comment.
void append_name_comment(smart_str *sql, const char *name, size_t length) {
    if (!name || length == 0) {
        return;
    }
    smart_str_appends(sql, " /*");
    smart_str_appendl(sql, name, length);
    smart_str_appends(sql, "*/");
}

// Runs one statement of our own making on the master; reports failures.
void master_statement(link_resource *resource, smart_str *sql, zval *return_value) {
    smart_str_0(sql);
    int failed =
        rpl_query(resource->mysql, &resource->mysql->master, ZSTR_VAL(sql->s), ZSTR_LEN(sql->s));
    smart_str_free(sql);
    if (failed) {
        report_failure(resource);
        RETURN_FALSE;
    }
    RETURN_TRUE;
}

// The arguments of the transaction calls: a link, flags and an optional name.
struct transaction_arguments {
    link_resource *resource = nullptr;
    zend_long flags = 0;
    char *name = nullptr;
    size_t name_length = 0;
};

// Parses them; false (with the error or warning raised) when there is no link to use.
[[nodiscard]] bool parse_transaction_arguments(zend_execute_data *execute_data,
                                               transaction_arguments &arguments) {
    zval *link;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O|ls!", &link,
                                     mysqli_link_class_entry, &arguments.flags, &arguments.name,
                                     &arguments.name_length) == FAILURE) {
        return false;
    }
    arguments.resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    return arguments.resource != nullptr;
}

void end_transaction(INTERNAL_FUNCTION_PARAMETERS, const char *verb) {
    transaction_arguments arguments;
    if (!parse_transaction_arguments(execute_data, arguments) ||
        (arguments.name && !valid_name(arguments.name, arguments.name_length, getThis() ? 2 : 3))) {
        return;
    }
    smart_str sql = {};
    smart_str_appends(&sql, verb);
    append_name_comment(&sql, arguments.name, arguments.name_length);
    if (arguments.flags & MYSQLI_TRANS_COR_AND_CHAIN) {
        smart_str_appends(&sql, " AND CHAIN");
    } else if (arguments.flags & MYSQLI_TRANS_COR_AND_NO_CHAIN) {
        smart_str_appends(&sql, " AND NO CHAIN");
    }
    if (arguments.flags & MYSQLI_TRANS_COR_RELEASE) {
        smart_str_appends(&sql, " RELEASE");
    } else if (arguments.flags & MYSQLI_TRANS_COR_NO_RELEASE) {
        smart_str_appends(&sql, " NO RELEASE");
    }
    master_statement(arguments.resource, &sql, return_value);
}

void savepoint_statement(INTERNAL_FUNCTION_PARAMETERS, const char *verb) {
    zval *link;
    char *name;
    size_t name_length;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os", &link,
                                     mysqli_link_class_entry, &name, &name_length) == FAILURE) {
        return;
    }
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    uint32_t argument = getThis() ? 1 : 2;
    if (name_length == 0) {
        zend_argument_value_error(argument, "cannot be empty");
        return;
    }
    if (!valid_name(name, name_length, argument)) {
        return;
    }
    smart_str sql = {};
    smart_str_appends(&sql, verb);
    smart_str_appends(&sql, " `");
    smart_str_appendl(&sql, name, name_length);
    smart_str_appendc(&sql, '`');
    master_statement(resource, &sql, return_value);
}

// A call on the master, made ready for it, that gives 0 on success; false
// after reporting.
template <typename Call> void master_call(link_resource *resource, zval *return_value, Call call) {
    rpl_take(resource->mysql, master_mysql(resource));
    if (call(master_mysql(resource)) != 0) {
        report_failure(resource);
        RETURN_FALSE;
    }
    RETURN_TRUE;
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

void php_mysqli_report_client_error(MYSQL *mysql) {
    if (MyG(report_mode) & MYSQLI_REPORT_ERROR) {
        php_mysqli_report_error(mysql_sqlstate(mysql), static_cast<int>(mysql_errno(mysql)),
                                mysql_error(mysql));
    }
}

unsigned int php_mysqli_server_status(MYSQL *mysql) {
    unsigned int status = 0;
    if (mariadb_get_infov(mysql, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0) {
        return 0;
    }
    return status;
}

void php_mysqli_report_statement_index(MYSQL *mysql, const char *query) {
    if (MyG(report_mode) & MYSQLI_REPORT_INDEX) {
        php_mysqli_report_index(query, php_mysqli_server_status(mysql));
    }
}

void php_mysqli_error_list(zval *target, unsigned int errorno, const char *sqlstate,
                           const char *error) {
    array_init(target);
    if (errorno == 0) {
        return;
    }
    zval entry;
    array_init(&entry);
    add_assoc_long(&entry, "errno", errorno);
    add_assoc_string(&entry, "sqlstate", sqlstate);
    add_assoc_string(&entry, "error", error);
    add_next_index_zval(target, &entry);
}

void php_mysqli_warn_fetch(zend_object *object) {
    php_error_docref(nullptr, E_WARNING, "Couldn't fetch %s", ZSTR_VAL(object->ce->name));
}

link_resource *php_mysqli_fetch_link_object(zend_object *object) {
    return fetch_link(object, MYSQLI_STATUS_VALID);
}

void php_mysqli_link_free(link_resource *resource) {
    if (!resource) {
        return;
    }
    php_mysqli_end_streaming(resource);
    php_mysqli_link_release(resource);
    efree(resource);
}

// Without arguments the link is only initialised, as mysqli_init() does.
ZEND_METHOD(mysqli, __construct) {
    connect_args args;
    if (parse_connect(ZEND_NUM_ARGS(), &args) == FAILURE || !valid_port(args, 5)) {
        return;
    }
    if (ZEND_NUM_ARGS() == 0) {
        (void)reset_link(Z_OBJ_P(ZEND_THIS));
    } else {
        construct_link(Z_OBJ_P(ZEND_THIS), args);
    }
}

PHP_FUNCTION(mysqli_connect) {
    connect_args args;
    if (parse_connect(ZEND_NUM_ARGS(), &args) == FAILURE || !valid_port(args, 5)) {
        return;
    }
    object_init_ex(return_value, mysqli_link_class_entry);
    if (!construct_link(Z_OBJ_P(return_value), args)) {
        zval_ptr_dtor(return_value);
        RETURN_FALSE;
    }
}

PHP_FUNCTION(mysqli_init) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    object_init_ex(return_value, mysqli_link_class_entry);
    if (!reset_link(Z_OBJ_P(return_value))) {
        zval_ptr_dtor(return_value);
        RETURN_FALSE;
    }
}

ZEND_METHOD(mysqli, init) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    RETURN_BOOL(reset_link(Z_OBJ_P(ZEND_THIS)) != nullptr);
}

// On a link object without resource (a subclass that skipped the
// constructor) this initialises the link first.
PHP_FUNCTION(mysqli_real_connect) {
    zval *link;
    connect_args a;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O|s!s!s!s!l!s!l", &link,
                                     mysqli_link_class_entry, &a.host, &a.host_length, &a.user,
                                     &a.user_length, &a.password, &a.password_length, &a.database,
                                     &a.database_length, &a.port, &a.port_is_null, &a.socket,
                                     &a.socket_length, &a.flags) == FAILURE ||
        !valid_port(a, getThis() ? 5 : 6)) {
        return;
    }
    auto *resource = static_cast<link_resource *>(php_mysqli_fetch_object(Z_OBJ_P(link))->ptr);
    if (!resource || resource->status != MYSQLI_STATUS_INITIALIZED) {
        resource = reset_link(Z_OBJ_P(link));
    }
    RETURN_BOOL(resource && connect_link(resource, a));
}

PHP_FUNCTION(mysqli_connect_errno) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    RETURN_LONG(MyG(connect_errno));
}

PHP_FUNCTION(mysqli_connect_error) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    connect_error_read(nullptr, return_value);
}

// Options are set before connecting. MYSQLI_OPT_INT_AND_FLOAT_NATIVE is ours;
// the others go to the client library as integers or texts.
PHP_FUNCTION(mysqli_options) {
    zval *link, *value;
    zend_long option;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Olz", &link,
                                     mysqli_link_class_entry, &option, &value) == FAILURE) {
        return;
    }
    // The value is converted before the link is looked up: a conversion may
    // run PHP code (__toString, a warning's handler) that closes the link.
    zend_string *text = nullptr;
    zend_long number = 0;
    switch (option) {
    case MYSQL_INIT_COMMAND:
    case MYSQL_READ_DEFAULT_FILE:
    case MYSQL_READ_DEFAULT_GROUP:
    case MYSQL_SET_CHARSET_NAME:
    case MYSQL_SET_CHARSET_DIR:
        text = zval_get_string(value);
        break;
    default:
        number = zval_get_long(value);
        break;
    }
    link_resource *resource = EG(exception) ? nullptr : fetch_initialized_link(Z_OBJ_P(link));
    if (!resource) {
        if (text) {
            zend_string_release(text);
        }
        return;
    }
    if (option == MYSQLI_OPT_INT_AND_FLOAT_NATIVE) {
        resource->native_types = number != 0;
        RETURN_TRUE;
    }
    MYSQL *mysql = master_mysql(resource);
    auto library_option = static_cast<mysql_option>(option);
    int failed;
    switch (option) {
    case MYSQL_SET_CHARSET_NAME:
        // Every connection of the link, so that a reconnect keeps them alike.
        failed = rpl_set_charset_option(resource->mysql, ZSTR_VAL(text));
        zend_string_release(text);
        break;
    case MYSQL_INIT_COMMAND:
    case MYSQL_READ_DEFAULT_FILE:
    case MYSQL_READ_DEFAULT_GROUP:
    case MYSQL_SET_CHARSET_DIR:
        failed = mysql_optionsv(mysql, library_option, ZSTR_VAL(text));
        zend_string_release(text);
        break;
    case MYSQL_OPT_LOCAL_INFILE:
        // A choice of the script's own replaces the settings' directory rule.
        mysql_set_local_infile_default(mysql);
        [[fallthrough]];
    case MYSQL_OPT_CONNECT_TIMEOUT:
    case MYSQL_OPT_READ_TIMEOUT:
    case MYSQL_OPT_WRITE_TIMEOUT: {
        unsigned int unsigned_number = static_cast<unsigned int>(number);
        failed = mysql_optionsv(mysql, library_option, &unsigned_number);
        break;
    }
    case MYSQL_OPT_SSL_VERIFY_SERVER_CERT: {
        my_bool flag = number != 0;
        failed = mysql_optionsv(mysql, library_option, &flag);
        break;
    }
    default:
        failed = 1;
        break;
    }
    RETURN_BOOL(failed == 0);
}

PHP_FUNCTION(mysqli_ssl_set) {
    zval *link;
    char *key, *cert, *ca, *capath, *cipher;
    size_t key_length, cert_length, ca_length, capath_length, cipher_length;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os!s!s!s!s!", &link,
                                     mysqli_link_class_entry, &key, &key_length, &cert,
                                     &cert_length, &ca, &ca_length, &capath, &capath_length,
                                     &cipher, &cipher_length) == FAILURE) {
        return;
    }
    link_resource *resource = fetch_initialized_link(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    auto empty_is_null = [](char *text) { return text && *text ? text : nullptr; };
    if (!rpl_set_tls(resource->mysql, empty_is_null(key), empty_is_null(cert), empty_is_null(ca),
                     empty_is_null(capath), empty_is_null(cipher))) {
        php_mysqli_report_error("HY000", CR_OUT_OF_MEMORY, "Out of memory");
        RETURN_FALSE;
    }
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_change_user) {
    zval *link;
    char *user, *password, *database;
    size_t user_length, password_length, database_length;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Osss!", &link,
                                     mysqli_link_class_entry, &user, &user_length, &password,
                                     &password_length, &database, &database_length) == FAILURE) {
        return;
    }
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    if (rpl_change_user(resource->mysql, user, password, database) != 0) {
        report_failure(resource);
        RETURN_FALSE;
    }
    RETURN_TRUE;
}

namespace {

// A setting of every connection of the link, given as the call's text.
void setting_call(INTERNAL_FUNCTION_PARAMETERS, int (*change)(rpl_link *, const char *)) {
    char *value;
    size_t length;
    link_resource *resource =
        php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU, &value, &length);
    if (!resource) {
        return;
    }
    if (change(resource->mysql, value) != 0) {
        report_failure(resource);
        RETURN_FALSE;
    }
    RETURN_TRUE;
}

} // namespace

PHP_FUNCTION(mysqli_select_db) {
    setting_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, rpl_select_db);
}

// The character set of every connection of the link; escaping follows it.
PHP_FUNCTION(mysqli_set_charset) {
    setting_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, rpl_set_charset);
}

PHP_FUNCTION(mysqli_character_set_name) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    RETURN_STRING(mysql_character_set_name(master_mysql(resource)));
}

PHP_FUNCTION(mysqli_get_charset) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    MY_CHARSET_INFO info;
    mysql_get_character_set_info(master_mysql(resource), &info);
    object_init(return_value);
    add_property_string(return_value, "charset", info.csname ? info.csname : "");
    add_property_string(return_value, "collation", info.name ? info.name : "");
    add_property_string(return_value, "dir", info.dir ? info.dir : "");
    add_property_long(return_value, "min_length", info.mbminlen);
    add_property_long(return_value, "max_length", info.mbmaxlen);
    add_property_long(return_value, "number", info.number);
    add_property_long(return_value, "state", info.state);
    add_property_string(return_value, "comment", info.comment ? info.comment : "");
}

PHP_FUNCTION(mysqli_ping) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    master_call(resource, return_value, mysql_ping);
}

PHP_FUNCTION(mysqli_close) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    php_mysqli_end_streaming(resource);
    php_mysqli_link_release(resource);
    resource->status = MYSQLI_STATUS_CLEARED;
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stat) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    rpl_take(resource->mysql, master_mysql(resource));
    const char *status = mysql_stat(master_mysql(resource));
    if (!status) {
        report_failure(resource);
        RETURN_FALSE;
    }
    RETURN_STRING(status);
}

PHP_FUNCTION(mysqli_kill) {
    zval *link;
    zend_long id;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Ol", &link,
                                     mysqli_link_class_entry, &id) == FAILURE) {
        return;
    }
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    if (id <= 0) {
        zend_argument_value_error(getThis() ? 1 : 2, "must be greater than 0");
        return;
    }
    master_call(resource, return_value,
                [&](MYSQL *mysql) { return mysql_kill(mysql, static_cast<unsigned long>(id)); });
}

PHP_FUNCTION(mysqli_thread_safe) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    RETURN_BOOL(mysql_thread_safe() != 0);
}

PHP_FUNCTION(mysqli_get_client_info) {
    zval *link = nullptr;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "|O!", &link, mysqli_link_class_entry) == FAILURE) {
        return;
    }
    RETURN_STRING(mysql_get_client_info());
}

PHP_FUNCTION(mysqli_get_client_version) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    RETURN_LONG(static_cast<zend_long>(mysql_get_client_version()));
}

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
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os|l", &link,
                                     mysqli_link_class_entry, &query, &length, &mode) == FAILURE) {
        return;
    }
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
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os|h!", &link,
                                     mysqli_link_class_entry, &query, &length,
                                     &params) == FAILURE) {
        return;
    }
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
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O|l", &link,
                                     mysqli_link_class_entry, &mode) == FAILURE) {
        return;
    }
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
    zval *link = getThis();
    char *text;
    size_t length;
    if (link) {
        ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STRING(text, length)
        ZEND_PARSE_PARAMETERS_END();
    } else {
        ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_OBJECT_OF_CLASS(link, mysqli_link_class_entry)
        Z_PARAM_STRING(text, length)
        ZEND_PARSE_PARAMETERS_END();
    }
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

PHP_FUNCTION(mysqli_autocommit) {
    zval *link;
    bool enable;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Ob", &link,
                                     mysqli_link_class_entry, &enable) == FAILURE) {
        return;
    }
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    master_call(resource, return_value,
                [&](MYSQL *mysql) { return mysql_autocommit(mysql, enable) ? 1 : 0; });
}

PHP_FUNCTION(mysqli_begin_transaction) {
    transaction_arguments arguments;
    if (!parse_transaction_arguments(execute_data, arguments)) {
        return;
    }
    uint32_t first = getThis() ? 1 : 2;
    if (arguments.flags < 0 ||
        (arguments.flags & ~(MYSQLI_TRANS_START_WITH_CONSISTENT_SNAPSHOT |
                             MYSQLI_TRANS_START_READ_WRITE | MYSQLI_TRANS_START_READ_ONLY))) {
        zend_argument_value_error(first, "must be one of the MYSQLI_TRANS_* constants");
        return;
    }
    if ((arguments.flags & MYSQLI_TRANS_START_READ_WRITE) &&
        (arguments.flags & MYSQLI_TRANS_START_READ_ONLY)) {
        zend_argument_value_error(first, "cannot be both read-write and read-only");
        return;
    }
    if (arguments.name && !valid_name(arguments.name, arguments.name_length, first + 1)) {
        return;
    }
    smart_str sql = {};
    smart_str_appends(&sql, "START TRANSACTION");
    append_name_comment(&sql, arguments.name, arguments.name_length);
    const char *separator = " ";
    if (arguments.flags & MYSQLI_TRANS_START_WITH_CONSISTENT_SNAPSHOT) {
        smart_str_appends(&sql, " WITH CONSISTENT SNAPSHOT");
        separator = ", ";
    }
    if (arguments.flags & MYSQLI_TRANS_START_READ_WRITE) {
        smart_str_appends(&sql, separator);
        smart_str_appends(&sql, "READ WRITE");
    } else if (arguments.flags & MYSQLI_TRANS_START_READ_ONLY) {
        smart_str_appends(&sql, separator);
        smart_str_appends(&sql, "READ ONLY");
    }
    master_statement(arguments.resource, &sql, return_value);
}

PHP_FUNCTION(mysqli_commit) {
    end_transaction(INTERNAL_FUNCTION_PARAM_PASSTHRU, "COMMIT");
}

PHP_FUNCTION(mysqli_rollback) {
    end_transaction(INTERNAL_FUNCTION_PARAM_PASSTHRU, "ROLLBACK");
}

PHP_FUNCTION(mysqli_savepoint) {
    savepoint_statement(INTERNAL_FUNCTION_PARAM_PASSTHRU, "SAVEPOINT");
}

PHP_FUNCTION(mysqli_release_savepoint) {
    savepoint_statement(INTERNAL_FUNCTION_PARAM_PASSTHRU, "RELEASE SAVEPOINT");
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
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os", &link,
                                     mysqli_link_class_entry, &query, &length) == FAILURE) {
        return;
    }
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    if (!php_mysqli_stmt_prepare_new(return_value, Z_OBJ_P(link), resource, query, length)) {
        RETURN_FALSE;
    }
}
