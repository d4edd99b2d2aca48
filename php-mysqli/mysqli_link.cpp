// SPDX-License-Identifier: MIT
// The fetch of a link object and its arguments, and the reporting the
// extension's classes share.
#include "mysqli_link.h"

// A missing resource and one that is not far enough along give different warnings. The comparison
// relies on the MYSQLI_STATUS_ constants being ordered, so a new status must be placed with this
// test in mind.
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

// A null result covers both failed parsing and a failed fetch; either has already been reported,
// so callers just return. `length` is written only when `query` is given.
link_resource *php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAMETERS, char **query,
                                         size_t *length) {
    (void)return_value;
    zval *link;
    // Used as both minimum and maximum, so the call must have exactly one text argument or none
    // besides the link.
    uint32_t count = query ? 1 : 0;
    MYSQLI_LINK_PARAMETERS_START(link, count, count)
    if (query) {
        Z_PARAM_STRING(*query, *length)
    }
    ZEND_PARSE_PARAMETERS_END_EX(return nullptr);
    return php_mysqli_fetch_link_object(Z_OBJ_P(link));
}

void php_mysqli_report_client_error(MYSQL *mysql) {
    // Without the error bit the failure is silent here, and the script learns of it from the
    // return value.
    if (MyG(report_mode) & MYSQLI_REPORT_ERROR) {
        php_mysqli_report_error(mysql_sqlstate(mysql), static_cast<int>(mysql_errno(mysql)),
                                mysql_error(mysql));
    }
}

// A failed lookup gives 0, which has no index bits set, so php_mysqli_report_index then stays
// quiet.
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

// The target always becomes an array: empty for error number 0, otherwise holding a single entry.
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
    // The entry's reference moves into the target, so it is not released here.
    add_next_index_zval(target, &entry);
}

void php_mysqli_warn_fetch(zend_object *object) {
    php_error_docref(nullptr, E_WARNING, "Couldn't fetch %s", ZSTR_VAL(object->ce->name));
}

link_resource *php_mysqli_fetch_link_object(zend_object *object) {
    return fetch_link(object, MYSQLI_STATUS_VALID);
}

// Null is accepted, so reset_link can call this for an object that has no resource yet. Streaming
// results and the connection are dealt with first because both calls still use the resource that
// efree destroys.
void php_mysqli_link_free(link_resource *resource) {
    if (!resource) {
        return;
    }
    php_mysqli_end_streaming(resource);
    php_mysqli_link_release(resource);
    efree(resource);
}
