// Shared declarations of the mysqli extension.
#pragma once

extern "C" {
#include "php.h"
}

#include "replication.h"

#define PHP_MYSQLI_VERSION "1.0.0"

// Report mode bits.
enum : zend_long {
    MYSQLI_REPORT_OFF = 0,
    MYSQLI_REPORT_ERROR = 1,
    MYSQLI_REPORT_STRICT = 2,
    MYSQLI_REPORT_INDEX = 4,
    MYSQLI_REPORT_ALL = 255,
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
ZEND_END_MODULE_GLOBALS(mysqli)
// clang-format on

ZEND_EXTERN_MODULE_GLOBALS(mysqli)
#define MyG(v) ZEND_MODULE_GLOBALS_ACCESSOR(mysqli, v)

// What the extension attaches to a link object.
struct link_resource {
    rpl_link *mysql;
    void *info;
    int status;
};

struct mysqli_property_entry;

// The record behind every object of our classes. The engine wants its own
// part last, so the extension's pointer comes first.
struct mysqli_object {
    void *ptr; // link_resource for links, MYSQL_RES for results, unused for the driver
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

extern zend_class_entry *mysqli_link_class_entry;
extern zend_class_entry *mysqli_driver_class_entry;
extern zend_class_entry *mysqli_result_class_entry;
extern zend_class_entry *mysqli_exception_class_entry;

extern const mysqli_property_entry mysqli_driver_property_entries[];
extern const mysqli_property_entry mysqli_link_property_entries[];
extern const mysqli_property_entry mysqli_result_property_entries[];

extern const zend_function_entry mysqli_exception_methods[];
extern const zend_function_entry mysqli_driver_methods[];
extern const zend_function_entry mysqli_link_methods[];
extern const zend_function_entry mysqli_result_methods[];

// Reporting.
void php_mysqli_throw_sql_exception(const char *sqlstate, int errorno, const char *format, ...)
    ZEND_ATTRIBUTE_FORMAT(printf, 3, 4);
void php_mysqli_report_error(const char *sqlstate, int errorno, const char *error);
void php_mysqli_report_index(const char *query, unsigned int status);

// The usable resource of a link object, or null after the warning
// "Couldn't fetch <class>" (no resource) or "invalid object or resource <class>".
link_resource *php_mysqli_fetch_link_object(zend_object *object);
// The link fetch of a call taking a link (and, when query is given, a query
// string) as function arguments or as a method: null after the parser's or the
// fetch's warning.
link_resource *php_mysqli_fetch_link_arg(INTERNAL_FUNCTION_PARAMETERS, char **query = nullptr,
                                         size_t *length = nullptr);

// Closes the link's connections and frees its resource (null is accepted).
void php_mysqli_link_free(link_resource *resource);

// Wraps a buffered result in a new result object.
void php_mysqli_result_wrap(zval *target, MYSQL_RES *result);

extern "C" {
PHP_FUNCTION(mysqli_report);
PHP_FUNCTION(mysqli_driver_construct);
PHP_FUNCTION(mysqli_embedded_server_start);
PHP_FUNCTION(mysqli_embedded_server_end);
PHP_FUNCTION(mysqli_master_query);
PHP_FUNCTION(mysqli_slave_query);
PHP_FUNCTION(mysqli_send_query);
PHP_FUNCTION(mysqli_rpl_query_type);
PHP_FUNCTION(mysqli_rpl_probe);
PHP_FUNCTION(mysqli_rpl_parse_enabled);
PHP_FUNCTION(mysqli_enable_rpl_parse);
PHP_FUNCTION(mysqli_disable_rpl_parse);
PHP_FUNCTION(mysqli_enable_reads_from_master);
PHP_FUNCTION(mysqli_disable_reads_from_master);
PHP_FUNCTION(mysqli_link_construct);
PHP_FUNCTION(mysqli_close);
PHP_FUNCTION(mysqli_query);
PHP_FUNCTION(mysqli_store_result);
PHP_FUNCTION(mysqli_result_fetch_row);
PHP_FUNCTION(mysqli_result_fetch_assoc);
PHP_FUNCTION(mysqli_result_free);
PHP_FUNCTION(mysqli_test_report_error);
PHP_FUNCTION(mysqli_test_report_index);
}
