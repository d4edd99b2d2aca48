// SPDX-License-Identifier: MIT
// Shared declarations of the mysqli extension.
#pragma once

extern "C" {
#include "php.h"
}

#include "replication.h"

// Report mode bits.
enum : zend_long {
    MYSQLI_REPORT_OFF = 0,
    MYSQLI_REPORT_ERROR = 1,
    MYSQLI_REPORT_STRICT = 2,
    MYSQLI_REPORT_INDEX = 4,
    MYSQLI_REPORT_ALL = 255,
};

// Result modes of query(), row shapes of the fetch calls.
enum : zend_long {
    MYSQLI_STORE_RESULT = 0,
    MYSQLI_USE_RESULT = 1,
    MYSQLI_ASYNC = 8,
    MYSQLI_STORE_RESULT_COPY_DATA = 16,
};
enum : zend_long { MYSQLI_ASSOC = 1, MYSQLI_NUM = 2, MYSQLI_BOTH = 3 };

// Options and flags PHP knows that the client library has no number for.
enum : zend_long {
    MYSQLI_OPT_INT_AND_FLOAT_NATIVE = 201,
    MYSQLI_CLIENT_SSL_DONT_VERIFY_SERVER_CERT = 64,
};

// Flags of begin_transaction() and of commit()/rollback().
enum : zend_long {
    MYSQLI_TRANS_START_WITH_CONSISTENT_SNAPSHOT = 1,
    MYSQLI_TRANS_START_READ_WRITE = 2,
    MYSQLI_TRANS_START_READ_ONLY = 4,
    MYSQLI_TRANS_COR_AND_CHAIN = 1,
    MYSQLI_TRANS_COR_AND_NO_CHAIN = 2,
    MYSQLI_TRANS_COR_RELEASE = 4,
    MYSQLI_TRANS_COR_NO_RELEASE = 8,
};

// Link status: a link may be used from MYSQLI_STATUS_VALID on.
enum : int {
    MYSQLI_STATUS_UNKNOWN = 0,
    MYSQLI_STATUS_CLEARED = 1,
    MYSQLI_STATUS_INITIALIZED = 2,
    MYSQLI_STATUS_VALID = 3,
};

// clang-format off
ZEND_BEGIN_MODULE_GLOBALS(mysqli)
    zend_long report_mode;
    zend_long reconnect;
    // The outcome of the last connect attempt of this request.
    zend_long connect_errno;
    char connect_error[MYSQL_ERRMSG_SIZE];
ZEND_END_MODULE_GLOBALS(mysqli)
// clang-format on

ZEND_EXTERN_MODULE_GLOBALS(mysqli)
#define MyG(v) ZEND_MODULE_GLOBALS_ACCESSOR(mysqli, v)

struct mysqli_object;

// What the extension attaches to a link object.
struct link_resource {
    rpl_link *mysql;
    void *info;
    int status;
    // An unbuffered result still reading from the link; it is cut off when
    // the link closes, since its rows live in the connection.
    mysqli_object *streaming;
    // Integer and float columns of text results as PHP numbers.
    bool native_types;
};

struct mysqli_property_entry;

// The record behind every object of our classes. The engine wants its own
// part last, so the extension's pointer comes first.
struct mysqli_object {
    void *ptr; // link_resource, result_resource or stmt_resource; unused for the driver
    const mysqli_property_entry *properties;
    zend_object zo;
};

inline mysqli_object *php_mysqli_fetch_object(zend_object *object) {
    return reinterpret_cast<mysqli_object *>(reinterpret_cast<char *>(object) -
                                             XtOffsetOf(mysqli_object, zo));
}

// One property served by handlers instead of the property table. Both
// handlers return 0 on success; a read fills the value it is given.
typedef int (*mysqli_read_t)(mysqli_object *object, zval *retval);
typedef int (*mysqli_write_t)(mysqli_object *object, zval *value);

struct mysqli_property_entry {
    const char *pname;
    size_t pname_length;
    mysqli_read_t r_func;
    mysqli_write_t w_func;
};

#define MYSQLI_PROPERTY(name, read, write)                                                         \
    { name, sizeof(name) - 1, read, write }

// A result set: rows read from a text result (buffered or streaming), or the
// rows of a statement already turned into PHP values.
struct result_resource {
    MYSQL_RES *res;  // the rows of a text result; null for a statement result
    HashTable *rows; // statement result rows (lists of values); null for text results
    // The columns: the text result's own, or a copy that outlives the statement.
    MYSQL_FIELD *fields;
    unsigned int field_count;
    unsigned int field_cursor; // the next column fetch_field() gives
    bool own_fields;
    uint64_t next_row;
    uint64_t current_row;          // the row lengths() describes; UINT64_MAX before the first
    link_resource *streaming_link; // unbuffered: the link the rows come from
    bool native_types;
};

extern zend_class_entry *mysqli_link_class_entry;
extern zend_class_entry *mysqli_driver_class_entry;
extern zend_class_entry *mysqli_result_class_entry;
extern zend_class_entry *mysqli_stmt_class_entry;
extern zend_class_entry *mysqli_warning_class_entry;
extern zend_class_entry *mysqli_exception_class_entry;

extern const mysqli_property_entry mysqli_driver_property_entries[];
extern const mysqli_property_entry mysqli_link_property_entries[];
extern const mysqli_property_entry mysqli_result_property_entries[];
extern const mysqli_property_entry mysqli_stmt_property_entries[];

extern const zend_function_entry mysqli_exception_methods[];
extern const zend_function_entry mysqli_driver_methods[];

// The driver constructor, bound by the module beside the driver's methods.
PHP_FUNCTION(mysqli_driver_construct);

// The number of an argument in the PHP call: methods lack the object argument.
inline uint32_t php_mysqli_argument_number(const zval *this_object, uint32_t method_number) {
    return this_object ? method_number : method_number + 1;
}

// Column types whose values are PHP integers in native form.
inline bool php_mysqli_integer_type(enum_field_types type) {
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return true;
    default:
        return false;
    }
}

// A count of rows as PHP shows it: an integer, or a string beyond its range;
// the library's "no count" value is -1.
inline void php_mysqli_set_count(zval *target, my_ulonglong count) {
    if (count == static_cast<my_ulonglong>(-1)) {
        ZVAL_LONG(target, -1);
    } else if (count > static_cast<my_ulonglong>(ZEND_LONG_MAX)) {
        ZVAL_STR(target, zend_strpprintf(0, "%llu", static_cast<unsigned long long>(count)));
    } else {
        ZVAL_LONG(target, static_cast<zend_long>(count));
    }
}

// Reporting.
void php_mysqli_throw_sql_exception(const char *sqlstate, int errorno, const char *format, ...)
    ZEND_ATTRIBUTE_FORMAT(printf, 3, 4);
void php_mysqli_report_error(const char *sqlstate, int errorno, const char *error);
void php_mysqli_report_index(const char *query, unsigned int status);
// The connection's last error, when the report mode asks for errors.
void php_mysqli_report_client_error(MYSQL *mysql);
// The server status word the connection's last answer carried; 0 without one.
unsigned int php_mysqli_server_status(MYSQL *mysql);
// The index report of a statement just run, when the report mode asks for it.
void php_mysqli_report_statement_index(MYSQL *mysql, const char *query);

// The usable resource of a link object, or null after the warning
// "Couldn't fetch <class>" (no resource) or "invalid object or resource <class>".
link_resource *php_mysqli_fetch_link_object(zend_object *object);
// The link fetch of a call taking a link (and, when query is given, a query
// string) as function arguments or as a method: null after the parser's or the
// fetch's warning.
link_resource *php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAMETERS, char **query = nullptr,
                                         size_t *length = nullptr);
// error_list: empty, or the one error as errno, sqlstate and error.
void php_mysqli_error_list(zval *target, unsigned int errorno, const char *sqlstate,
                           const char *error);
// "Couldn't fetch <class>" for an object whose resource is gone.
void php_mysqli_warn_fetch(zend_object *object);

// Closes the link's connections and frees its resource (null is accepted).
void php_mysqli_link_free(link_resource *resource);

// Wraps a text result in a new result object; a streaming result names the
// link it reads from.
void php_mysqli_result_wrap(zval *target, MYSQL_RES *result, bool native_types,
                            link_resource *streaming_link);
// Wraps the rows of a statement (taken over) and a copy of its fields in a
// new result object.
void php_mysqli_result_wrap_rows(zval *target, MYSQL_RES *fields, HashTable *rows);
// Frees what a result object holds (its link forgets it as streaming).
void php_mysqli_result_release(mysqli_object *record);
// Ends the result still streaming from a link, if there is one.
void php_mysqli_end_streaming(link_resource *link);
// The connection a link's result is streaming from; null when none is.
MYSQL *php_mysqli_streaming_connection(link_resource *link);

// One column value of a text row: a string, or with native types a PHP
// integer or float for the numeric column types.
void php_mysqli_text_cell(zval *cell, const char *data, unsigned long length,
                          const MYSQL_FIELD *field, bool native_types);

// Whether a statement object has a prepared statement to report on.
bool php_mysqli_stmt_prepared(mysqli_object *record);
// Frees what a statement object holds.
void php_mysqli_stmt_release(mysqli_object *record);
// A prepared statement on the connection the routing picks, as a new
// statement object in target; false after reporting.
[[nodiscard]] bool php_mysqli_stmt_prepare_new(zval *target, zend_object *link_object,
                                               link_resource *resource, const char *query,
                                               size_t length);
// Runs the statement object with every parameter a string (or NULL); false
// after reporting. argument numbers the values for a wrong count.
[[nodiscard]] bool php_mysqli_stmt_execute_values(zend_object *statement, HashTable *values,
                                                  uint32_t argument);
// The result of an executed statement object: a result object, or true for a
// statement without result set; false after reporting.
void php_mysqli_stmt_result(zend_object *statement, zval *return_value);

// Creates mysqli_warning objects.
zend_object *php_mysqli_warning_create(zend_class_entry *ce);
// A new mysqli_warning object over rows of [message, errno] (taken over).
void php_mysqli_warning_new(zval *target, zval *rows);

// The foreach iterator of result objects.
zend_object_iterator *php_mysqli_result_iterator(zend_class_entry *ce, zval *object, int by_ref);
