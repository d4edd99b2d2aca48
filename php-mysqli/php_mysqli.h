// SPDX-License-Identifier: MIT
// Shared declarations of the mysqli extension.
#pragma once

extern "C" {
#include "php.h"
}

#include "replication_routing.h"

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
    // The mysqli.* settings (see mysqli_ini.cpp).
    char *default_host;
    char *default_user;
    char *default_pw;
    char *default_socket;
    zend_long default_port;
    bool allow_local_infile;
    char *local_infile_directory;
    bool allow_persistent;
    zend_long max_persistent;
    zend_long max_links;
    bool rollback_on_cached_plink;
    // Links of this process: connected ones, persistent ones in use and idle.
    zend_long num_links;
    zend_long num_active_persistent;
    zend_long num_inactive_persistent;
ZEND_END_MODULE_GLOBALS(mysqli)
// clang-format on

ZEND_EXTERN_MODULE_GLOBALS(mysqli)
#define MyG(v) ZEND_MODULE_GLOBALS_ACCESSOR(mysqli, v)

struct mysqli_object;
struct persistent_identity;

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
    // What a persistent link goes back to the pool under; null for others.
    persistent_identity *persistent;
    // Counted among the process's open links (mysqli.max_links).
    bool counted;
    // How reap_async_query() takes the result of a query sent with MYSQLI_ASYNC.
    zend_long async_mode;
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

// The key of one column in the rows fetch_assoc() and its kin give: a
// column named like an integer gets an integer key, as PHP's array syntax
// would give it.
struct column_key {
    zend_string *name; // with its hash computed; null for an integer key
    zend_ulong index;
};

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
    // The keys of the columns, made at the first row that needs them.
    column_key *keys;
    bool keys_distinct; // no two columns share a name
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

// A number as PHP shows it: an integer where zend_long holds it, else its
// decimal text (beyond 2^63 on 64-bit PHP, already beyond 2^31 on 32-bit PHP).
// Every number the extension hands to PHP from the server or the library
// goes through one of these two.
inline void php_mysqli_set_unsigned(zval *target, uint64_t value) {
    if (value > static_cast<uint64_t>(ZEND_LONG_MAX)) {
        ZVAL_STR(target, zend_strpprintf(0, "%llu", static_cast<unsigned long long>(value)));
    } else {
        ZVAL_LONG(target, static_cast<zend_long>(value));
    }
}
inline void php_mysqli_set_signed(zval *target, int64_t value) {
    if (value < ZEND_LONG_MIN || value > ZEND_LONG_MAX) {
        ZVAL_STR(target, zend_strpprintf(0, "%lld", static_cast<long long>(value)));
    } else {
        ZVAL_LONG(target, static_cast<zend_long>(value));
    }
}

// A count of rows as PHP shows it; the library's "no count" value is -1.
inline void php_mysqli_set_count(zval *target, my_ulonglong count) {
    if (count == static_cast<my_ulonglong>(-1)) {
        ZVAL_LONG(target, -1);
    } else {
        php_mysqli_set_unsigned(target, count);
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

// Whether a statement object has a prepared statement to report on, with its connection.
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

// The mysqli.* settings: registered by the module; the defaults of a connect
// fill the arguments left null (host and socket also when empty, the port
// when 0).
void php_mysqli_register_ini(int module_number);
void php_mysqli_unregister_ini(int module_number);
void php_mysqli_connect_defaults(const char **host, const char **user, const char **password,
                                 zend_long *port, const char **socket);
// Whether a new connection may read files for LOAD DATA LOCAL, as the
// settings say: never, within mysqli.local_infile_directory, or anywhere.
void php_mysqli_apply_local_infile(MYSQL *mysql);

// Persistent links and the process's limits on links (mysqli_persistent.cpp).
// "p:host": true when a persistent link is asked for and allowed; host is
// moved past the prefix either way.
bool php_mysqli_persistent_prefix(const char **host);
// Whether mysqli.max_links lets one more link open; warns when not.
[[nodiscard]] bool php_mysqli_links_admit();
enum php_mysqli_persistent_outcome { PERSISTENT_REUSED, PERSISTENT_NEW, PERSISTENT_REFUSED };
// An idle link of the same identity, logged in again and reset, taken over by
// the resource (REUSED); else the identity is kept on the resource for a new
// connection (NEW), or mysqli.max_persistent forbids one (REFUSED, warned).
php_mysqli_persistent_outcome
php_mysqli_persistent_connect(link_resource *resource, const char *host, const char *user,
                              const char *password, const char *database, zend_long port,
                              const char *socket, unsigned long flags);
// After the new connection of a persistent link opened / failed.
void php_mysqli_persistent_connected(link_resource *resource);
void php_mysqli_persistent_abandon(link_resource *resource);
// Ends the resource's use of its connections: a persistent link goes back to
// the pool (closed instead when it still owes answers), others are closed.
void php_mysqli_link_release(link_resource *resource);
// Closes the idle links at the module's end.
void php_mysqli_persistent_shutdown();

// Sends a query with MYSQLI_ASYNC where the routing sends it; the result,
// read later by reap_async_query(), is taken as mode says (store or use).
void php_mysqli_query_async(link_resource *resource, const char *query, size_t length,
                            zend_long mode, zval *return_value);
