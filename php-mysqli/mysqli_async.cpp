// SPDX-License-Identifier: MIT
// Asynchronous queries: query() with MYSQLI_ASYNC sends a statement without
// waiting, mysqli_poll() waits on the sockets of several links at once, and
// reap_async_query() reads the answer.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
}

#include <poll.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The connection of a link whose asynchronous query awaits its answer; null
// when there is none (or the link cannot be used).
rpl_server *awaiting(zval *link) {
    auto *resource = static_cast<link_resource *>(php_mysqli_fetch_object(Z_OBJ_P(link))->ptr);
    if (!resource || resource->status < MYSQLI_STATUS_VALID || !resource->mysql) {
        return nullptr;
    }
    rpl_server *server = resource->mysql->last_used;
    return server && server->pending == RPL_SENT ? server : nullptr;
}

// A link of the arrays, held by a reference of its own (and its key with it),
// since releasing the old arrays may run destructors that change them.
struct polled {
    zend_ulong index;
    zend_string *key;
    zend_object *link;
    bool for_error;
};

polled hold(zend_ulong index, zend_string *key, zval *link, bool for_error) {
    if (key) {
        zend_string_addref(key);
    }
    GC_ADDREF(Z_OBJ_P(link));
    return polled{index, key, Z_OBJ_P(link), for_error};
}

void let_go(std::vector<polled> *links) {
    for (const polled &entry : *links) {
        if (entry.key) {
            zend_string_release(entry.key);
        }
        OBJ_RELEASE(entry.link);
    }
    links->clear();
}

// Collects the links of one array: those awaiting an answer to be polled,
// the others to be rejected; false after the type error.
bool collect(HashTable *links, bool for_error, std::vector<polled> *poll_set,
             std::vector<pollfd> *fds, std::vector<polled> *rejected) {
    zend_ulong index;
    zend_string *key;
    zval *link;
    ZEND_HASH_FOREACH_KEY_VAL(links, index, key, link) {
        ZVAL_DEREF(link);
        if (Z_TYPE_P(link) != IS_OBJECT ||
            !instanceof_function(Z_OBJCE_P(link), mysqli_link_class_entry)) {
            zend_type_error("mysqli_poll(): every element of the arrays must be a mysqli object, "
                            "%s given",
                            zend_zval_type_name(link));
            return false;
        }
        rpl_server *server = awaiting(link);
        if (!server) {
            rejected->push_back(hold(index, key, link, for_error));
            continue;
        }
        poll_set->push_back(hold(index, key, link, for_error));
        short events = for_error ? POLLPRI : POLLIN;
        fds->push_back(pollfd{mysql_get_socket(server->mysql), events, 0});
    }
    ZEND_HASH_FOREACH_END();
    return true;
}

void add_link(HashTable *target, const polled &entry) {
    zval link;
    ZVAL_OBJ_COPY(&link, entry.link);
    if (entry.key) {
        zend_hash_update(target, entry.key, &link);
    } else {
        zend_hash_index_update(target, entry.index, &link);
    }
}

// Puts links in place of what target held (nothing when target is null).
void replace_array(zval *target, HashTable *links) {
    if (!target) {
        zend_array_destroy(links);
        return;
    }
    zval_ptr_dtor(target);
    ZVAL_ARR(target, links);
}

// poll() for the whole wait, also when signals cut it short.
int poll_for(std::vector<pollfd> *fds, zend_long seconds, zend_long microseconds) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    double deadline = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 +
                      static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6;
    for (;;) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        double left =
            deadline - static_cast<double>(now.tv_sec) - static_cast<double>(now.tv_nsec) / 1e9;
        int timeout = left <= 0    ? 0
                      : left > 2e6 ? 2000000000
                                   : static_cast<int>(left * 1000 + 0.999);
        int ready = poll(fds->data(), fds->size(), timeout);
        if (ready >= 0 || errno != EINTR) {
            return ready;
        }
    }
}

} // namespace

void php_mysqli_query_async(link_resource *resource, const char *query, size_t length,
                            zend_long mode, zval *return_value) {
    rpl_link *mysql = resource->mysql;
    rpl_server *server = rpl_route(mysql, query, length);
    if (rpl_send(mysql, server, query, length) != 0) {
        php_mysqli_report_client_error(server->mysql);
        RETURN_FALSE;
    }
    resource->async_mode = mode;
    RETURN_TRUE;
}

// Links of read whose answer has come stay in read, those of error with an
// exceptional condition in error; links without a query awaiting its answer
// go to reject. The number of links ready, or false when none could be waited on.
PHP_FUNCTION(mysqli_poll) {
    zval *read = nullptr, *error = nullptr, *reject;
    zend_long seconds, microseconds = 0;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "a!/a!/a/l|l", &read, &error, &reject, &seconds,
                              &microseconds) == FAILURE) {
        return;
    }
    if (seconds < 0) {
        zend_argument_value_error(4, "must be greater than or equal to 0");
        return;
    }
    if (microseconds < 0) {
        zend_argument_value_error(5, "must be greater than or equal to 0");
        return;
    }
    if (!read && !error) {
        zend_value_error("No stream arrays were passed");
        return;
    }
    std::vector<polled> poll_set, rejected;
    std::vector<pollfd> fds;
    if ((read && !collect(Z_ARRVAL_P(read), false, &poll_set, &fds, &rejected)) ||
        (error && !collect(Z_ARRVAL_P(error), true, &poll_set, &fds, &rejected))) {
        let_go(&poll_set);
        let_go(&rejected);
        return;
    }
    int ready = 0;
    if (fds.empty()) {
        php_error_docref(nullptr, E_WARNING, "%s",
                         rejected.empty() ? "No stream arrays were passed"
                                          : "All arrays passed are clear");
        ready = -1;
    } else if ((ready = poll_for(&fds, seconds, microseconds)) < 0) {
        php_error_docref(nullptr, E_WARNING, "Unable to poll: %s", strerror(errno));
    }
    // The arrays are replaced only now: what their old contents' destructors do
    // can no longer touch the links being waited on.
    HashTable *rejects = zend_new_array(static_cast<uint32_t>(rejected.size()));
    for (const polled &entry : rejected) {
        add_link(rejects, entry);
    }
    if (ready >= 0) {
        HashTable *readable = zend_new_array(0), *failed = zend_new_array(0);
        for (size_t i = 0; i < fds.size(); i++) {
            if (fds[i].revents != 0) {
                add_link(poll_set[i].for_error ? failed : readable, poll_set[i]);
            }
        }
        replace_array(read, readable);
        replace_array(error, failed);
    }
    replace_array(reject, rejects);
    let_go(&poll_set);
    let_go(&rejected);
    if (ready < 0) {
        RETURN_FALSE;
    }
    RETURN_LONG(ready);
}

// The result of the query sent with MYSQLI_ASYNC: a result object, true for
// a statement without result set, false on failure (reported) or when no
// query awaits its answer.
PHP_FUNCTION(mysqli_reap_async_query) {
    link_resource *resource = php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!resource) {
        return;
    }
    rpl_link *mysql = resource->mysql;
    rpl_server *server = mysql->last_used;
    if (!server || server->pending != RPL_SENT) {
        RETURN_FALSE;
    }
    bool streaming = resource->async_mode == MYSQLI_USE_RESULT;
    MYSQL_RES *result = streaming ? rpl_use_result(mysql) : rpl_store_result(mysql);
    if (!result) {
        if (mysql_errno(server->mysql) != 0) {
            php_mysqli_report_client_error(server->mysql);
            RETURN_FALSE;
        }
        RETURN_TRUE;
    }
    php_mysqli_result_wrap(return_value, result, resource->native_types,
                           streaming ? resource : nullptr);
}
