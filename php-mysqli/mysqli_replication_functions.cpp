// SPDX-License-Identifier: MIT
// Replication functions: callable as mysqli_<name>($link, ...) and as
// $link-><name>(...). Client failures give false (or the library's value);
// none of them consults the report mode.
#include "php_mysqli.h"

namespace {

// The client-library handle of a replication call; null when the arguments or
// the link are not right (the reason has been reported).
rpl_link *fetch_handle(INTERNAL_FUNCTION_PARAMETERS, char **query = nullptr,
                       size_t *length = nullptr) {
    link_resource *resource =
        php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU, query, length);
    return resource ? resource->mysql : nullptr;
}

// A call with the arguments (link, query): true when the library call returned 0.
void query_call(INTERNAL_FUNCTION_PARAMETERS,
                int (*call)(rpl_link *, const char *, unsigned long)) {
    char *query;
    size_t length;
    rpl_link *mysql = fetch_handle(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length);
    if (!mysql) {
        return;
    }
    RETURN_BOOL(call(mysql, query, length) == 0);
}

// A switch of the link's routing: always true once the link is fetched.
void switch_call(INTERNAL_FUNCTION_PARAMETERS, void (*call)(rpl_link *)) {
    rpl_link *mysql = fetch_handle(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql) {
        return;
    }
    call(mysql);
    RETURN_TRUE;
}

} // namespace

PHP_FUNCTION(mysqli_master_query) {
    query_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, mysql_master_query);
}

PHP_FUNCTION(mysqli_slave_query) {
    query_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, mysql_slave_query);
}

PHP_FUNCTION(mysqli_send_query) {
    query_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, rpl_send_query);
}

PHP_FUNCTION(mysqli_rpl_query_type) {
    char *query;
    size_t length;
    if (!fetch_handle(INTERNAL_FUNCTION_PARAM_PASSTHRU, &query, &length)) {
        return;
    }
    // Statements beyond 2 GiB cannot be sent anyway; only the start matters.
    int clamped = length > 0x7fffffff ? 0x7fffffff : static_cast<int>(length);
    RETURN_LONG(mysql_rpl_query_type(query, clamped));
}

// A probe replaces the slave connections, so a result still streaming from
// one of them is ended first.
PHP_FUNCTION(mysqli_rpl_probe) {
    link_resource *resource = php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    php_mysqli_end_streaming(resource);
    char *left_out = nullptr;
    bool probed = mysql_rpl_probe(resource->mysql, &left_out) == 0;
    // Warned once the probe is over: a handler of the warning is PHP code.
    for (char *line = left_out; line && *line;) {
        char *end = strchr(line, '\n');
        if (end) {
            *end = '\0';
        }
        php_error_docref(nullptr, E_WARNING,
                         "Replica left out, it fails the master's TLS settings: %s", line);
        line = end ? end + 1 : nullptr;
    }
    free(left_out);
    RETURN_BOOL(probed);
}

PHP_FUNCTION(mysqli_rpl_parse_enabled) {
    rpl_link *mysql = fetch_handle(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!mysql) {
        return;
    }
    RETURN_LONG(mysql_rpl_parse_enabled(mysql));
}

PHP_FUNCTION(mysqli_enable_rpl_parse) {
    switch_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, mysql_enable_rpl_parse);
}

PHP_FUNCTION(mysqli_disable_rpl_parse) {
    switch_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, mysql_disable_rpl_parse);
}

PHP_FUNCTION(mysqli_enable_reads_from_master) {
    switch_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, mysql_enable_reads_from_master);
}

PHP_FUNCTION(mysqli_disable_reads_from_master) {
    switch_call(INTERNAL_FUNCTION_PARAM_PASSTHRU, mysql_disable_reads_from_master);
}
