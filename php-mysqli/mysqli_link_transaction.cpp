// SPDX-License-Identifier: MIT
// Transactions and savepoints on a link of the class mysqli.
#include "mysqli_link.h"

extern "C" {
#include "Zend/zend_smart_str.h"
}

namespace {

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
    // No name and an empty name both leave the statement without a comment.
    if (!name || length == 0) {
        return;
    }
    smart_str_appends(sql, " /*");
    smart_str_appendl(sql, name, length);
    smart_str_appends(sql, "*/");
}

// Runs one statement of our own making on the master; reports failures.
void master_statement(link_resource *resource, smart_str *sql, zval *return_value) {
    // Terminates the buffer, whose string exists only once something was appended; every caller
    // appends its verb first.
    smart_str_0(sql);
    // Names the master outright instead of asking the routing, so the statements that open, mark
    // and end a transaction all meet on one connection.
    int failed =
        rpl_query(resource->mysql, &resource->mysql->master, ZSTR_VAL(sql->s), ZSTR_LEN(sql->s));
    // Freed before the outcome is looked at, so both returns leave nothing behind; callers must
    // not use the buffer afterwards.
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
    // Borrowed from the argument of the call, so it is not freed here; null when the name is
    // omitted or passed as null.
    char *name = nullptr;
    size_t name_length = 0;
};

// Parses them; false (with the error or warning raised) when there is no link to use.
[[nodiscard]] bool parse_transaction_arguments(zend_execute_data *execute_data,
                                               transaction_arguments &arguments) {
    zval *link;
    // The optional arguments are written straight into the struct, so omitted ones keep its
    // defaults. The _EX ending is needed because a parse failure has to return false from this
    // bool function.
    MYSQLI_LINK_PARAMETERS_START(link, 0, 2)
    Z_PARAM_OPTIONAL
    Z_PARAM_LONG(arguments.flags)
    Z_PARAM_STRING_OR_NULL(arguments.name, arguments.name_length)
    ZEND_PARSE_PARAMETERS_END_EX(return false);
    arguments.resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    return arguments.resource != nullptr;
}

void end_transaction(INTERNAL_FUNCTION_PARAMETERS, const char *verb) {
    transaction_arguments arguments;
    // Parsing comes first, as the name is only meaningful once it succeeded. The name is argument
    // 2 of the method and 3 of the function, where the link counts as the first.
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
    char *name;
    size_t name_length;
    link_resource *resource =
        php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAM_PASSTHRU, &name, &name_length);
    if (!resource) {
        return;
    }
    uint32_t argument = getThis() ? 1 : 2;
    // Checked apart because valid_name() accepts an empty name, which would give an empty quoted
    // identifier.
    if (name_length == 0) {
        zend_argument_value_error(argument, "cannot be empty");
        return;
    }
    if (!valid_name(name, name_length, argument)) {
        return;
    }
    smart_str sql = {};
    smart_str_appends(&sql, verb);
    // The name sp-1 gives "SAVEPOINT `sp-1`". The quotes are needed for the dash and the dot,
    // which valid_name() allows but a bare identifier does not.
    smart_str_appends(&sql, " `");
    smart_str_appendl(&sql, name, name_length);
    smart_str_appendc(&sql, '`');
    master_statement(resource, &sql, return_value);
}

} // namespace

PHP_FUNCTION(mysqli_autocommit) {
    zval *link;
    bool enable;
    MYSQLI_LINK_PARAMETERS_START(link, 1, 1)
    Z_PARAM_BOOL(enable)
    ZEND_PARSE_PARAMETERS_END();
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    // mysql_autocommit() returns nonzero on failure; the lambda hands that on as the int 1 or 0.
    master_call(resource, return_value,
                [&](MYSQL *mysql) { return mysql_autocommit(mysql, enable) ? 1 : 0; });
}

PHP_FUNCTION(mysqli_begin_transaction) {
    transaction_arguments arguments;
    if (!parse_transaction_arguments(execute_data, arguments)) {
        return;
    }
    // The position of the flags, 1 for the method and 2 for the function; the name follows at
    // first + 1.
    uint32_t first = getThis() ? 1 : 2;
    if (arguments.flags < 0 ||
        (arguments.flags & ~(MYSQLI_TRANS_START_WITH_CONSISTENT_SNAPSHOT |
                             MYSQLI_TRANS_START_READ_WRITE | MYSQLI_TRANS_START_READ_ONLY))) {
        zend_argument_value_error(first, "must be one of the MYSQLI_TRANS_* constants");
        return;
    }
    // Refused here because the else-if below would otherwise drop READ ONLY silently.
    if ((arguments.flags & MYSQLI_TRANS_START_READ_WRITE) &&
        (arguments.flags & MYSQLI_TRANS_START_READ_ONLY)) {
        zend_argument_value_error(first, "cannot be both read-write and read-only");
        return;
    }
    // The last check before the buffer is built, so none of the early returns has anything to
    // free.
    if (arguments.name && !valid_name(arguments.name, arguments.name_length, first + 1)) {
        return;
    }
    smart_str sql = {};
    smart_str_appends(&sql, "START TRANSACTION");
    append_name_comment(&sql, arguments.name, arguments.name_length);
    // The first characteristic follows a space, a second one a comma: READ_ONLY alone gives "START
    // TRANSACTION READ ONLY", with the snapshot "START TRANSACTION WITH CONSISTENT SNAPSHOT, READ
    // ONLY".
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

// The server fails this for a savepoint that does not exist, and the call then reports the error
// and returns false.
PHP_FUNCTION(mysqli_release_savepoint) {
    savepoint_statement(INTERNAL_FUNCTION_PARAM_PASSTHRU, "RELEASE SAVEPOINT");
}
