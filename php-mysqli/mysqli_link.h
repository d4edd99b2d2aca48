// SPDX-License-Identifier: MIT
// What the files of the link class mysqli share: the link's connections and
// its fetch. Every handler of the class serves both the method and the
// mysqli_* function (the stub maps one onto the other).
#pragma once

#include "php_mysqli.h"

inline MYSQL *last_mysql(link_resource *resource) {
    return rpl_last_mysql(resource->mysql);
}

inline MYSQL *master_mysql(link_resource *resource) {
    return resource->mysql->master.mysql;
}

// Opens the engine's fast argument parser for a handler that is both a
// method and a function: min and max count the arguments after the link,
// which the function takes first and the method is called on.
#define MYSQLI_LINK_PARAMETERS_START(link, min_num_args, max_num_args)                             \
    (link) = getThis();                                                                            \
    ZEND_PARSE_PARAMETERS_START((min_num_args) + !(link), (max_num_args) + !(link))                \
    if (!(link)) {                                                                                 \
        Z_PARAM_OBJECT_OF_CLASS(link, mysqli_link_class_entry)                                     \
    }

// The parsed link of a call whose link is its only argument.
inline link_resource *link_only(INTERNAL_FUNCTION_PARAMETERS) {
    return php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}

// The resource of a link object whose status is at least least_status; null
// after the fetch warning.
link_resource *fetch_link(zend_object *object, int least_status);

// The resource of a link that has been initialised but need not be connected
// yet; null after the fetch warning.
inline link_resource *fetch_initialized_link(zend_object *object) {
    return fetch_link(object, MYSQLI_STATUS_INITIALIZED);
}

inline void report_failure(link_resource *resource) {
    php_mysqli_report_client_error(last_mysql(resource));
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
