// Replication functions: callable as mysqli_<name>($link, ...) and as
// $link-><name>(...). Client failures give false (or the library's value);
// none of them consults the report mode.
#include "php_mysqli.h"

// Passes statements, routing switches and probes from PHP to the client library's replication
// calls. The functions go through fetch_link_and_query or fetch_link_only, which parse the
// arguments and rely on php_mysqli_fetch_link_object to turn the PHP object into its
// link_resource. That step warns and gives null when the object holds no resource or its status is
// below MYSQLI_STATUS_VALID. A null handle ends the call with return_value untouched, so PHP sees
// null, while a failed library call gives false.
link_resource *php_mysqli_fetch_link_object(zend_object *object) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    const char *class_name = ZSTR_VAL(object->ce->name);
    auto *resource = static_cast<link_resource *>(record->ptr);
    if (!resource) {
        php_error_docref(nullptr, E_WARNING, "Couldn't fetch %s", class_name);
        return nullptr;
    }
    if (resource->status < MYSQLI_STATUS_VALID) {
        php_error_docref(nullptr, E_WARNING, "invalid object or resource %s\n", class_name);
        return nullptr;
    }
    return resource;
}

link_resource *php_mysqli_fetch_link(zval *object) {
    return php_mysqli_fetch_link_object(Z_OBJ_P(object));
}

namespace {

// The link of a call with the arguments (link, string); null when the
// arguments or the link are not right (the reason has been reported).
rpl_link *fetch_link_and_query(INTERNAL_FUNCTION_PARAMETERS, char **query, size_t *length) {
    zval *link;
    // The "O" format takes the link from $this in a method call and from the first argument in a
    // function call, so one parser serves both forms. query points into PHP's own string and is
    // not copied.
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os", &link,
                                     mysqli_link_class_entry, query, length) == FAILURE)
        return nullptr;
    link_resource *resource = php_mysqli_fetch_link(link);
    (void)return_value;
    return resource ? resource->mysql : nullptr;
}

rpl_link *fetch_link_only(INTERNAL_FUNCTION_PARAMETERS) {
    zval *link;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O", &link,
                                     mysqli_link_class_entry) == FAILURE)
        return nullptr;
    link_resource *resource = php_mysqli_fetch_link(link);
    (void)return_value;
    return resource ? resource->mysql : nullptr;
}

} // namespace

PHP_FUNCTION(mysqli_master_query) {
    char *query;
    size_t length;
    rpl_link *mysql = fetch_link_and_query(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length);
    if (!mysql)
        return;
    // The library returns 0 for success, so the comparison turns 0 into true and any other code
    // into false.
    RETURN_BOOL(mysql_master_query(mysql, query, length) == 0);
}

PHP_FUNCTION(mysqli_slave_query) {
    char *query;
    size_t length;
    rpl_link *mysql = fetch_link_and_query(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length);
    if (!mysql)
        return;
    RETURN_BOOL(mysql_slave_query(mysql, query, length) == 0);
}

PHP_FUNCTION(mysqli_send_query) {
    char *query;
    size_t length;
    rpl_link *mysql = fetch_link_and_query(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length);
    if (!mysql)
        return;
    RETURN_BOOL(rpl_send_query(mysql, query, length) == 0);
}

PHP_FUNCTION(mysqli_rpl_query_type) {
    char *query;
    size_t length;
    // The link is fetched only to check it; the type is worked out from the text alone.
    if (!fetch_link_and_query(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length))
        return;
    // Statements beyond 2 GiB cannot be sent anyway; only the start matters.
    int clamped = length > 0x7fffffff ? 0x7fffffff : static_cast<int>(length);
    // Without the clamp a length of 3000000000 would usually turn negative in the cast to int;
    // with it the library gets 2147483647.
    RETURN_LONG(mysql_rpl_query_type(query, clamped));
}

PHP_FUNCTION(mysqli_rpl_probe) {
    rpl_link *mysql = fetch_link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql)
        return;
    RETURN_BOOL(mysql_rpl_probe(mysql) == 0);
}

PHP_FUNCTION(mysqli_rpl_parse_enabled) {
    rpl_link *mysql = fetch_link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql)
        return;
    // The library's number is passed on as it is, not turned into a bool.
    RETURN_LONG(mysql_rpl_parse_enabled(mysql));
}

PHP_FUNCTION(mysqli_enable_rpl_parse) {
    rpl_link *mysql = fetch_link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql)
        return;
    // The library call returns nothing that is checked here, so true only says that the link was
    // usable.
    mysql_enable_rpl_parse(mysql);
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_disable_rpl_parse) {
    rpl_link *mysql = fetch_link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql)
        return;
    mysql_disable_rpl_parse(mysql);
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_enable_reads_from_master) {
    rpl_link *mysql = fetch_link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql)
        return;
    mysql_enable_reads_from_master(mysql);
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_disable_reads_from_master) {
    rpl_link *mysql = fetch_link_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql)
        return;
    mysql_disable_reads_from_master(mysql);
    RETURN_TRUE;
}
