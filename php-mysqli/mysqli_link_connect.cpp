// SPDX-License-Identifier: MIT
// Connecting a link of the class mysqli, its options and settings, and the
// commands about the connection itself (ping, stat, kill, close).
#include "mysqli_link.h"

#include <errmsg.h>

#include <cstring>

namespace {

// A fresh, unconnected resource for the link object, replacing any old one;
// null after reporting when memory is exhausted.
link_resource *reset_link(zend_object *object) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    php_mysqli_link_free(static_cast<link_resource *>(record->ptr));
    auto *resource = static_cast<link_resource *>(ecalloc(1, sizeof(link_resource)));
    resource->status = MYSQLI_STATUS_INITIALIZED;
    // The resource is attached before the connections are allocated, so it still belongs to the
    // object if that allocation fails.
    record->ptr = resource;
    resource->mysql = rpl_link_new();
    if (!resource->mysql) {
        // This status makes a later mysqli_real_connect build a new resource instead of using one
        // without connections.
        resource->status = MYSQLI_STATUS_UNKNOWN;
        php_mysqli_report_error("HY000", CR_OUT_OF_MEMORY, "Out of memory");
        return nullptr;
    }
    // Applied before the script can set options, so that a later MYSQL_OPT_LOCAL_INFILE in
    // mysqli_options overrides it.
    php_mysqli_apply_local_infile(master_mysql(resource));
    return resource;
}

void remember_connect_error(unsigned int errorno, const char *error) {
    MyG(connect_errno) = errorno;
    strncpy(MyG(connect_error), error, sizeof MyG(connect_error) - 1);
    // strncpy adds no terminator when the message fills the buffer, so the last byte is set by
    // hand; longer messages are cut.
    MyG(connect_error)[sizeof MyG(connect_error) - 1] = '\0';
}

// Defaults for arguments that were not passed. `port_is_null` separates a missing port from a
// given one for the range check; both a missing port and a given 0 end up as the configured
// default.
struct connect_args {
    char *host = nullptr, *user = nullptr, *password = nullptr, *database = nullptr,
         *socket = nullptr;
    size_t host_length = 0, user_length = 0, password_length = 0, database_length = 0,
           socket_length = 0;
    zend_long port = 0;
    bool port_is_null = true;
    zend_long flags = 0;
};

// `argument` is the port's position in the call, used in the error message. 0 and 65535 pass; -1
// and 65536 raise a ValueError, so the later cast to unsigned int cannot change the number.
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
    // This bit is turned into an option and then removed, so it does not reach the connect call
    // among the client flags. If CLIENT_SSL_VERIFY_SERVER_CERT is given too, its block runs second
    // and verification ends up on.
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
    // Defaults are filled in before the persistent prefix is looked for, so a prefix in
    // mysqli.default_host counts as well. The prefix check gets the address of `host` and can
    // change what is connected to.
    php_mysqli_connect_defaults(&host, &user, &password, &port, &socket);
    bool persistent = php_mysqli_persistent_prefix(&host);
    if (!php_mysqli_links_admit()) {
        return false;
    }
    // Starting from PERSISTENT_NEW lets plain links and persistent ones that need a new connection
    // share the connect below. Any outcome other than this and PERSISTENT_REFUSED skips
    // rpl_connect.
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
        // Runs for plain links as well, since the outcome alone does not tell them from persistent
        // ones; the same goes for php_mysqli_persistent_connected after a success.
        php_mysqli_persistent_abandon(resource);
        MYSQL *mysql = master_mysql(resource);
        // A failed connect that left no error number in the client handle is treated as running
        // out of memory, so the script never sees a failure with error 0.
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
    // A success wipes the error of an earlier attempt, because these globals are shared by all
    // links and describe the latest connect.
    MyG(connect_errno) = 0;
    MyG(connect_error)[0] = '\0';
    resource->status = MYSQLI_STATUS_VALID;
    // The mark records that this link is included in num_links; keep it and the increment
    // together, or the count used for limits drifts.
    resource->counted = true;
    MyG(num_links)++;
    return true;
}

// The arguments of the constructor and of mysqli_connect(), all optional.
[[nodiscard]] bool parse_connect(zend_execute_data *execute_data, connect_args *a) {
    // Takes up to six arguments and no flags, so `flags` stays 0 for the constructor and
    // mysqli_connect(); only mysqli_real_connect accepts them.
    ZEND_PARSE_PARAMETERS_START(0, 6)
    Z_PARAM_OPTIONAL
    Z_PARAM_STRING_OR_NULL(a->host, a->host_length)
    Z_PARAM_STRING_OR_NULL(a->user, a->user_length)
    Z_PARAM_STRING_OR_NULL(a->password, a->password_length)
    Z_PARAM_STRING_OR_NULL(a->database, a->database_length)
    Z_PARAM_LONG_OR_NULL(a->port, a->port_is_null)
    Z_PARAM_STRING_OR_NULL(a->socket, a->socket_length)
    ZEND_PARSE_PARAMETERS_END_EX(return false);
    return true;
}

// A fresh connection on a link object; false after reporting.
bool construct_link(zend_object *object, const connect_args &args) {
    // If reset_link fails there is nothing to connect, and the error has already been reported.
    link_resource *resource = reset_link(object);
    return resource && connect_link(resource, args);
}

} // namespace

// Without arguments the link is only initialised, as mysqli_init() does.
ZEND_METHOD(mysqli, __construct) {
    connect_args args;
    // Arguments are checked before the link is touched, so calling the constructor again with a
    // bad port leaves the existing connection as it was.
    if (!parse_connect(execute_data, &args) || !valid_port(args, 5)) {
        return;
    }
    // The number of arguments decides, not their values: new mysqli(null) passes one argument and
    // therefore connects with the defaults.
    if (ZEND_NUM_ARGS() == 0) {
        (void)reset_link(Z_OBJ_P(ZEND_THIS));
    } else {
        construct_link(Z_OBJ_P(ZEND_THIS), args);
    }
}

PHP_FUNCTION(mysqli_connect) {
    connect_args args;
    if (!parse_connect(execute_data, &args) || !valid_port(args, 5)) {
        return;
    }
    object_init_ex(return_value, mysqli_link_class_entry);
    if (!construct_link(Z_OBJ_P(return_value), args)) {
        // Releases the half-built object along with its resource before false overwrites the
        // return value; otherwise both would leak.
        zval_ptr_dtor(return_value);
        RETURN_FALSE;
    }
}

PHP_FUNCTION(mysqli_init) {
    ZEND_PARSE_PARAMETERS_NONE();
    object_init_ex(return_value, mysqli_link_class_entry);
    if (!reset_link(Z_OBJ_P(return_value))) {
        zval_ptr_dtor(return_value);
        RETURN_FALSE;
    }
}

ZEND_METHOD(mysqli, init) {
    ZEND_PARSE_PARAMETERS_NONE();
    // Called on a link already in use, this frees the old resource and leaves the object
    // unconnected.
    RETURN_BOOL(reset_link(Z_OBJ_P(ZEND_THIS)) != nullptr);
}

// On a link object without resource (a subclass that skipped the
// constructor) this initialises the link first.
PHP_FUNCTION(mysqli_real_connect) {
    zval *link;
    connect_args a;
    MYSQLI_LINK_PARAMETERS_START(link, 0, 7)
    Z_PARAM_OPTIONAL
    Z_PARAM_STRING_OR_NULL(a.host, a.host_length)
    Z_PARAM_STRING_OR_NULL(a.user, a.user_length)
    Z_PARAM_STRING_OR_NULL(a.password, a.password_length)
    Z_PARAM_STRING_OR_NULL(a.database, a.database_length)
    Z_PARAM_LONG_OR_NULL(a.port, a.port_is_null)
    Z_PARAM_STRING_OR_NULL(a.socket, a.socket_length)
    Z_PARAM_LONG(a.flags)
    ZEND_PARSE_PARAMETERS_END();
    // The method does not count the link as an argument, so the port is number 5 there and 6 in
    // the function.
    if (!valid_port(a, getThis() ? 5 : 6)) {
        return;
    }
    auto *resource = static_cast<link_resource *>(php_mysqli_fetch_object(Z_OBJ_P(link))->ptr);
    // An initialised link is used as it is, which keeps the options and TLS settings made on it. A
    // failed connect leaves that status unchanged, so a retry keeps them too. Any other status,
    // including connected or closed, starts from a fresh resource without them.
    if (!resource || resource->status != MYSQLI_STATUS_INITIALIZED) {
        resource = reset_link(Z_OBJ_P(link));
    }
    RETURN_BOOL(resource && connect_link(resource, a));
}

// Options are set before connecting. MYSQLI_OPT_INT_AND_FLOAT_NATIVE is ours;
// the others go to the client library as integers or texts.
PHP_FUNCTION(mysqli_options) {
    zval *link, *value;
    zend_long option;
    MYSQLI_LINK_PARAMETERS_START(link, 2, 2)
    Z_PARAM_LONG(option)
    Z_PARAM_ZVAL(value)
    ZEND_PARSE_PARAMETERS_END();
    // The value is converted before the link is looked up: a conversion may
    // run PHP code (__toString, a warning's handler) that closes the link.
    zend_string *text = nullptr;
    zend_long number = 0;
    // Only the kind of value is settled here: text for these five options, an integer for the
    // rest, including unknown ones. The text is owned by this function and has to be released on
    // every path below.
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
    // If the conversion threw, the link is not looked up, so no fetch warning is added to the
    // pending exception. The text is released in either case.
    link_resource *resource = EG(exception) ? nullptr : fetch_initialized_link(Z_OBJ_P(link));
    if (!resource) {
        if (text) {
            zend_string_release(text);
        }
        return;
    }
    // Handled before the cast to mysql_option, since this number belongs to the extension and must
    // not reach the library.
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
        // The library reads these options through a pointer to unsigned int, so it gets a variable
        // of that type and not the wider zend_long.
        unsigned int unsigned_number = static_cast<unsigned int>(number);
        failed = mysql_optionsv(mysql, library_option, &unsigned_number);
        break;
    }
    case MYSQL_OPT_SSL_VERIFY_SERVER_CERT: {
        my_bool flag = number != 0;
        failed = mysql_optionsv(mysql, library_option, &flag);
        break;
    }
    // Unknown options give false without a report. No text can be pending here, because every
    // option that produced one has its own case above that releases it.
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
    MYSQLI_LINK_PARAMETERS_START(link, 5, 5)
    Z_PARAM_STRING_OR_NULL(key, key_length)
    Z_PARAM_STRING_OR_NULL(cert, cert_length)
    Z_PARAM_STRING_OR_NULL(ca, ca_length)
    Z_PARAM_STRING_OR_NULL(capath, capath_length)
    Z_PARAM_STRING_OR_NULL(cipher, cipher_length)
    ZEND_PARSE_PARAMETERS_END();
    link_resource *resource = fetch_initialized_link(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    // An empty text is passed on as null, so "" and null both mean that this TLS setting is not
    // given.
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
    MYSQLI_LINK_PARAMETERS_START(link, 3, 3)
    Z_PARAM_STRING(user, user_length)
    Z_PARAM_STRING(password, password_length)
    Z_PARAM_STRING_OR_NULL(database, database_length)
    ZEND_PARSE_PARAMETERS_END();
    // Needs a connected link, unlike the option and TLS calls, which accept one that is only
    // initialised.
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    // The database may be null here, while user and password must be texts.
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
    // `change` follows the client library's convention of 0 for success. On failure the error is
    // taken from the link's last used connection, so a new setter must leave its error there.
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
    // RETURN_STRING copies the name, so the result does not depend on the connection staying open.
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
    // The library may leave these names null, and add_property_string needs a real string, so they
    // become "".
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
    // mysql_ping returns 0 on success, which is what master_call expects; it also sets the return
    // value and reports a failure.
    master_call(resource, return_value, mysql_ping);
}

PHP_FUNCTION(mysqli_close) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    // Streaming results are ended while the connection still exists, and only then is it released.
    php_mysqli_end_streaming(resource);
    php_mysqli_link_release(resource);
    // The resource itself stays attached and is freed with the object or by reset_link. A later
    // mysqli_real_connect on this object finds a status other than initialised and starts afresh.
    resource->status = MYSQLI_STATUS_CLEARED;
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stat) {
    link_resource *resource = link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    // Does by hand what master_call does, because mysql_stat returns a text or null and not a 0
    // for success.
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
    MYSQLI_LINK_PARAMETERS_START(link, 1, 1)
    Z_PARAM_LONG(id)
    ZEND_PARSE_PARAMETERS_END();
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    // Checked before the cast to unsigned long below, which would turn -1 into the largest
    // possible id. The id is argument 1 of the method but 2 of the function.
    if (id <= 0) {
        zend_argument_value_error(getThis() ? 1 : 2, "must be greater than 0");
        return;
    }
    // The lambda adapts mysql_kill to the one-argument call that master_call makes; capturing `id`
    // by reference is fine because it runs before this function returns.
    master_call(resource, return_value,
                [&](MYSQL *mysql) { return mysql_kill(mysql, static_cast<unsigned long>(id)); });
}
