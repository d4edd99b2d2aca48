// SPDX-License-Identifier: MIT
// Module registration of the mysqli extension: globals, constants, classes and
// the property machinery that serves handler-backed properties.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_attributes.h"
#include "Zend/zend_exceptions.h"
#include "Zend/zend_interfaces.h"
#include "ext/standard/info.h"
}

// The generated registrations are C: they hand the untyped result of a
// table lookup straight to a typed parameter, which C++ wants spelled out.
namespace {
// Wraps a void pointer that converts itself to whatever object pointer type the context asks for,
// which C does implicitly and C++ does not.
struct untyped_pointer {
    void *pointer;
    template <typename T> operator T *() const {
        return static_cast<T *>(pointer);
    }
};
} // namespace
// The inner call is not expanded again, because a macro is not replaced inside its own expansion,
// so it reaches the engine's real function. The macro is removed right after the generated header,
// and later lookups here return a plain void pointer again.
#define zend_hash_str_find_ptr(...)                                                                \
    untyped_pointer {                                                                              \
        zend_hash_str_find_ptr(__VA_ARGS__)                                                        \
    }
#include "mysqli_arginfo.h"
#undef zend_hash_str_find_ptr
#include "test_hooks.h"

#include <cstring>

ZEND_DECLARE_MODULE_GLOBALS(mysqli)

zend_class_entry *mysqli_link_class_entry;
// The class entries stay null until module startup fills them.
zend_class_entry *mysqli_driver_class_entry;
zend_class_entry *mysqli_result_class_entry;
zend_class_entry *mysqli_stmt_class_entry;
zend_class_entry *mysqli_warning_class_entry;
zend_class_entry *mysqli_exception_class_entry;

namespace {

// Every object keeps a pointer to its class's table, so the tables have static storage. They are
// separate because freeing and debug output differ by class.
zend_object_handlers mysqli_link_handlers;
zend_object_handlers mysqli_driver_handlers;
zend_object_handlers mysqli_result_handlers;
zend_object_handlers mysqli_stmt_handlers;

// Walks a table that ends at an entry with a null name. Lengths are compared before bytes, and the
// match is case-sensitive. A null result sends the caller to the engine's standard handling.
const mysqli_property_entry *find_property(mysqli_object *object, zend_string *name) {
    if (!object->properties) {
        return nullptr;
    }
    for (const mysqli_property_entry *entry = object->properties; entry->pname; entry++) {
        if (ZSTR_LEN(name) == entry->pname_length &&
            memcmp(ZSTR_VAL(name), entry->pname, entry->pname_length) == 0) {
            return entry;
        }
    }
    return nullptr;
}

// A failed read has reported why; the property then reads as null.
zval *mysqli_read_property(zend_object *object, zend_string *name, int type, void **cache_slot,
                           zval *rv) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    const mysqli_property_entry *entry = find_property(record, name);
    if (!entry) {
        return zend_std_read_property(object, name, type, cache_slot, rv);
    }
    // The reader returns 0 once it has filled rv; on any other value rv is set here, so the caller
    // never sees it uninitialised.
    if (entry->r_func(record, rv) != 0) {
        ZVAL_NULL(rv);
    }
    return rv;
}

zval *mysqli_write_property(zend_object *object, zend_string *name, zval *value,
                            void **cache_slot) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    const mysqli_property_entry *entry = find_property(record, name);
    if (!entry) {
        return zend_std_write_property(object, name, value, cache_slot);
    }
    // A table entry without a writer marks the property as read-only.
    if (!entry->w_func) {
        zend_throw_error(nullptr, "Cannot write read-only property %s::$%s",
                         ZSTR_VAL(object->ce->name), ZSTR_VAL(name));
        // The engine's error value tells the caller that the assignment failed, besides the
        // exception already thrown.
        return &EG(error_zval);
    }
    entry->w_func(record, value);
    return value;
}

// Handler-backed properties have no slot; the engine reads and writes them instead.
zval *mysqli_get_property_ptr_ptr(zend_object *object, zend_string *name, int type,
                                  void **cache_slot) {
    if (find_property(php_mysqli_fetch_object(object), name)) {
        // Null makes the engine fall back on a read followed by a write, so $object->name += 1
        // passes through both handlers.
        return nullptr;
    }
    return zend_std_get_property_ptr_ptr(object, name, type, cache_slot);
}

int mysqli_has_property(zend_object *object, zend_string *name, int has_set_exists,
                        void **cache_slot) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    const mysqli_property_entry *entry = find_property(record, name);
    if (!entry) {
        return zend_std_has_property(object, name, has_set_exists, cache_slot);
    }
    // A pure existence test is answered from the table, without running the reader.
    if (has_set_exists == ZEND_PROPERTY_EXISTS) {
        return 1;
    }
    zval value;
    if (entry->r_func(record, &value) != 0) {
        return 0;
    }
    // For the value 0, isset() gives true and empty() also gives true, since the not-empty test
    // yields 0. The answer is worked out before the value is released.
    int result =
        has_set_exists == ZEND_PROPERTY_NOT_EMPTY ? zend_is_true(&value) : Z_TYPE(value) != IS_NULL;
    zval_ptr_dtor(&value);
    return result;
}

void mysqli_unset_property(zend_object *object, zend_string *name, void **cache_slot) {
    if (find_property(php_mysqli_fetch_object(object), name)) {
        zend_throw_error(nullptr, "Cannot unset %s::$%s", ZSTR_VAL(object->ce->name),
                         ZSTR_VAL(name));
        return;
    }
    zend_std_unset_property(object, name, cache_slot);
}

// var_dump and print_r show the handler-backed properties too, when the
// object can be read at all (a read of a closed one would warn).
HashTable *debug_table(zend_object *object, int *is_temp, bool readable) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    // A copy is needed, as the entries added below must not end up among the object's real
    // properties.
    HashTable *table = zend_array_dup(zend_std_get_properties(object));
    for (const mysqli_property_entry *entry = record->properties; readable && entry && entry->pname;
         entry++) {
        zval value;
        if (entry->r_func(record, &value) == 0) {
            // The table takes over the value, so it is not released here.
            zend_hash_str_update(table, entry->pname, entry->pname_length, &value);
        }
    }
    *is_temp = 1;
    return table;
}

HashTable *driver_debug_info(zend_object *object, int *is_temp) {
    return debug_table(object, is_temp, true);
}

// The reader functions run only on a link that has a resource with at least valid status;
// otherwise just the ordinary properties are shown.
HashTable *link_debug_info(zend_object *object, int *is_temp) {
    auto *resource = static_cast<link_resource *>(php_mysqli_fetch_object(object)->ptr);
    return debug_table(object, is_temp, resource && resource->status >= MYSQLI_STATUS_VALID);
}

HashTable *result_debug_info(zend_object *object, int *is_temp) {
    return debug_table(object, is_temp, php_mysqli_fetch_object(object)->ptr != nullptr);
}

HashTable *stmt_debug_info(zend_object *object, int *is_temp) {
    return debug_table(object, is_temp, php_mysqli_stmt_prepared(php_mysqli_fetch_object(object)));
}

zend_object *create_record(zend_class_entry *ce, const zend_object_handlers *handlers,
                           const mysqli_property_entry *properties) {
    // The allocation leaves room for the declared property slots behind the record, which a
    // subclass may have more of; that is why it depends on the class.
    auto *record = static_cast<mysqli_object *>(zend_object_alloc(sizeof(mysqli_object), ce));
    record->ptr = nullptr;
    record->properties = properties;
    zend_object_std_init(&record->zo, ce);
    object_properties_init(&record->zo, ce);
    record->zo.handlers = handlers;
    return &record->zo;
}

zend_object *create_link(zend_class_entry *ce) {
    return create_record(ce, &mysqli_link_handlers, mysqli_link_property_entries);
}

zend_object *create_driver(zend_class_entry *ce) {
    return create_record(ce, &mysqli_driver_handlers, mysqli_driver_property_entries);
}

zend_object *create_result(zend_class_entry *ce) {
    return create_record(ce, &mysqli_result_handlers, mysqli_result_property_entries);
}

zend_object *create_stmt(zend_class_entry *ce) {
    return create_record(ce, &mysqli_stmt_handlers, mysqli_stmt_property_entries);
}

void free_link(zend_object *object) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    // A link that never got a resource still has the null pointer set by create_record. The native
    // side goes first, while the object is still whole.
    php_mysqli_link_free(static_cast<link_resource *>(record->ptr));
    record->ptr = nullptr;
    zend_object_std_dtor(object);
}

void free_result(zend_object *object) {
    php_mysqli_result_release(php_mysqli_fetch_object(object));
    zend_object_std_dtor(object);
}

void free_stmt(zend_object *object) {
    php_mysqli_stmt_release(php_mysqli_fetch_object(object));
    zend_object_std_dtor(object);
}

void init_handlers(zend_object_handlers *handlers, zend_object_free_obj_t free_obj,
                   zend_object_get_debug_info_t debug_info) {
    memcpy(handlers, zend_get_std_object_handlers(), sizeof *handlers);
    // The engine holds a pointer to the embedded object only; with this offset it finds the start
    // of the record when it frees the memory.
    handlers->offset = XtOffsetOf(mysqli_object, zo);
    handlers->free_obj = free_obj;
    handlers->get_debug_info = debug_info;
    // With no clone handler, cloning throws, so two objects never share one native pointer.
    handlers->clone_obj = nullptr;
    handlers->read_property = mysqli_read_property;
    handlers->write_property = mysqli_write_property;
    handlers->get_property_ptr_ptr = mysqli_get_property_ptr_ptr;
    handlers->has_property = mysqli_has_property;
    handlers->unset_property = mysqli_unset_property;
}

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_mysqli_driver___construct, 0, 0, 0)
ZEND_END_ARG_INFO()

// The driver class: the driver's method table and its empty constructor.
zend_function_entry driver_class_methods[8];

// clang-format off
const zend_function_entry driver_constructor[] = {
    ZEND_ME_MAPPING(__construct, mysqli_driver_construct, arginfo_class_mysqli_driver___construct, ZEND_ACC_PUBLIC)
    PHP_FE_END,
};
// clang-format on

void build_driver_class_methods() {
    // The array has 8 places: the constructor, at most 6 driver methods and the end marker. A
    // longer method table needs a larger array.
    size_t count = 0;
    driver_class_methods[count++] = driver_constructor[0];
    for (const zend_function_entry *entry = mysqli_driver_methods; entry->fname; entry++) {
        driver_class_methods[count++] = *entry;
    }
    driver_class_methods[count] = driver_constructor[1];
}

zend_class_entry *register_class(const char *name, size_t name_length,
                                 const zend_function_entry *methods, zend_class_entry *parent,
                                 zend_object *(*create)(zend_class_entry *)) {
    zend_class_entry ce;
    memset(&ce, 0, sizeof ce);
    INIT_CLASS_ENTRY_EX(ce, name, name_length, methods);
    zend_class_entry *registered = zend_register_internal_class_ex(&ce, parent);
    if (create) {
        registered->create_object = create;
    }
    return registered;
}

// Shared by the start of the globals' life and by the start of each request, so both begin with
// the same values.
void set_defaults(zend_mysqli_globals *globals) {
    globals->report_mode = MYSQLI_REPORT_ERROR;
    globals->reconnect = 0;
    globals->connect_errno = 0;
    globals->connect_error[0] = '\0';
}

PHP_GINIT_FUNCTION(mysqli) {
#if defined(COMPILE_DL_MYSQLI) && defined(ZTS)
    ZEND_TSRMLS_CACHE_UPDATE();
#endif
    set_defaults(mysqli_globals);
}

PHP_MINIT_FUNCTION(mysqli) {
    // Class names are keyed in lower case, and 16 is the length without the terminator. The
    // dependency on spl below makes sure the class is registered first.
    zend_class_entry *runtime_exception = static_cast<zend_class_entry *>(
        zend_hash_str_find_ptr(CG(class_table), "runtimeexception", 16));
    if (!runtime_exception) {
        return FAILURE;
    }

    init_handlers(&mysqli_link_handlers, free_link, link_debug_info);
    init_handlers(&mysqli_driver_handlers, zend_object_std_dtor, driver_debug_info);
    init_handlers(&mysqli_result_handlers, free_result, result_debug_info);
    init_handlers(&mysqli_stmt_handlers, free_stmt, stmt_debug_info);

    mysqli_exception_class_entry = register_class_mysqli_sql_exception(runtime_exception);

    // Must run before the class is registered, because registration reads the finished method
    // table.
    build_driver_class_methods();
    mysqli_driver_class_entry = register_class("mysqli_driver", sizeof("mysqli_driver") - 1,
                                               driver_class_methods, nullptr, create_driver);

    mysqli_link_class_entry = register_class_mysqli();
    mysqli_link_class_entry->create_object = create_link;
    mysqli_link_class_entry->ce_flags |= ZEND_ACC_NOT_SERIALIZABLE;

    mysqli_result_class_entry = register_class_mysqli_result(zend_ce_aggregate);
    mysqli_result_class_entry->create_object = create_result;
    // Set after registration, since attaching IteratorAggregate installs an iterator function of
    // its own. This one makes foreach use the extension's iterator directly.
    mysqli_result_class_entry->get_iterator = php_mysqli_result_iterator;
    mysqli_result_class_entry->ce_flags |= ZEND_ACC_NOT_SERIALIZABLE;

    mysqli_stmt_class_entry = register_class_mysqli_stmt();
    mysqli_stmt_class_entry->create_object = create_stmt;
    mysqli_stmt_class_entry->ce_flags |= ZEND_ACC_NOT_SERIALIZABLE;

    mysqli_warning_class_entry = register_class_mysqli_warning();
    mysqli_warning_class_entry->create_object = php_mysqli_warning_create;
    mysqli_warning_class_entry->ce_flags |= ZEND_ACC_NOT_SERIALIZABLE;

    // Creates the constants and also marks password parameters, for which the module's functions
    // must already be in the function table; the engine adds them before this startup step.
    register_mysqli_symbols(module_number);
#ifdef MYSQLI_TEST_HOOKS
    if (zend_register_functions(nullptr, mysqli_test_functions, nullptr, MODULE_PERSISTENT) !=
        SUCCESS) {
        return FAILURE;
    }
#endif

    php_mysqli_register_ini(module_number);
    if (mysql_library_init(0, nullptr, nullptr) != 0) {
        return FAILURE;
    }
    return SUCCESS;
}

PHP_MSHUTDOWN_FUNCTION(mysqli) {
    // Persistent connections still need the client library, so they are closed before it is shut
    // down.
    php_mysqli_persistent_shutdown();
    php_mysqli_unregister_ini(module_number);
    mysql_library_end();
    return SUCCESS;
}

// Each request starts with the default settings.
PHP_RINIT_FUNCTION(mysqli) {
    // Undoes whatever an earlier request in the same process changed, such as the report mode or
    // the last connect error.
    set_defaults(ZEND_MODULE_GLOBALS_BULK(mysqli));
    return SUCCESS;
}

PHP_MINFO_FUNCTION(mysqli) {
    php_info_print_table_start();
    php_info_print_table_row(2, "MysqlI Support", "enabled");
    php_info_print_table_row(2, "Extension version", VARDEL_VERSION);
    php_info_print_table_row(2, "Client API library version", mysql_get_client_info());
    php_info_print_table_row(2, "Replication", "master and slaves found through the master");
    php_info_print_table_end();
}

// clang-format off
const zend_module_dep mysqli_deps[] = {
    ZEND_MOD_REQUIRED("spl")
    ZEND_MOD_END
};
// clang-format on

} // namespace

extern "C" {

// The engine reads this by position, so a null keeps the place of an unused hook, such as the one
// for the end of a request.
zend_module_entry mysqli_module_entry = {
    STANDARD_MODULE_HEADER_EX,
    nullptr,
    mysqli_deps,
    "mysqli",
    ext_functions,
    PHP_MINIT(mysqli),
    PHP_MSHUTDOWN(mysqli),
    PHP_RINIT(mysqli),
    nullptr,
    PHP_MINFO(mysqli),
    VARDEL_VERSION,
    PHP_MODULE_GLOBALS(mysqli),
    PHP_GINIT(mysqli),
    nullptr,
    nullptr,
    STANDARD_MODULE_PROPERTIES_EX,
};

ZEND_GET_MODULE(mysqli)
}
