// SPDX-License-Identifier: MIT
// The mysqli_warning class: the warnings of the last statement, one at a time.
#include "php_mysqli.h"

namespace {

struct warning_list {
    zval rows; // list of [message, errno]
    // Index in rows of the warning now shown in the object's properties.
    uint32_t at;
};

zend_object_handlers warning_handlers;

// Copies one row into the object's PHP properties. The row must hold both index 0 and index 1; it
// carries no sqlstate, so that is always HY000.
void show(zend_object *object, zval *row) {
    zend_class_entry *ce = mysqli_warning_class_entry;
    zend_update_property(ce, object, "message", sizeof("message") - 1,
                         zend_hash_index_find(Z_ARRVAL_P(row), 0));
    zend_update_property_string(ce, object, "sqlstate", sizeof("sqlstate") - 1, "HY000");
    zend_update_property(ce, object, "errno", sizeof("errno") - 1,
                         zend_hash_index_find(Z_ARRVAL_P(row), 1));
}

void free_warning(zend_object *object) {
    mysqli_object *record = php_mysqli_fetch_object(object);
    // ptr is still null for an object that php_mysqli_warning_new() did not fill.
    if (auto *list = static_cast<warning_list *>(record->ptr)) {
        zval_ptr_dtor(&list->rows);
        efree(list);
        record->ptr = nullptr;
    }
    zend_object_std_dtor(object);
}

} // namespace

zend_object *php_mysqli_warning_create(zend_class_entry *ce) {
    auto *record = static_cast<mysqli_object *>(zend_object_alloc(sizeof(mysqli_object), ce));
    record->ptr = nullptr;
    record->properties = nullptr;
    zend_object_std_init(&record->zo, ce);
    object_properties_init(&record->zo, ce);
    // The static table starts zeroed, so a null free_obj means the first object is being created;
    // later ones reuse the table.
    if (!warning_handlers.free_obj) {
        memcpy(&warning_handlers, zend_get_std_object_handlers(), sizeof warning_handlers);
        // Lets the engine find the start of the allocation, since zo is not at its front.
        warning_handlers.offset = XtOffsetOf(mysqli_object, zo);
        warning_handlers.free_obj = free_warning;
        // Makes the engine refuse clone, so a list has one owner.
        warning_handlers.clone_obj = nullptr;
    }
    record->zo.handlers = &warning_handlers;
    return &record->zo;
}

void php_mysqli_warning_new(zval *target, zval *rows) {
    object_init_ex(target, mysqli_warning_class_entry);
    auto *list = static_cast<warning_list *>(emalloc(sizeof(warning_list)));
    // Takes over the caller's reference without adding one; free_warning() drops it. rows needs an
    // entry at index 0, which is shown at once.
    ZVAL_COPY_VALUE(&list->rows, rows);
    list->at = 0;
    php_mysqli_fetch_object(Z_OBJ_P(target))->ptr = list;
    show(Z_OBJ_P(target), zend_hash_index_find(Z_ARRVAL_P(rows), 0));
}

ZEND_METHOD(mysqli_warning, __construct) {}

// Moves to the next warning; false when there is none.
ZEND_METHOD(mysqli_warning, next) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    auto *list = static_cast<warning_list *>(php_mysqli_fetch_object(Z_OBJ_P(ZEND_THIS))->ptr);
    if (!list) {
        RETURN_FALSE;
    }
    // With two rows, the first call finds index 1 and moves there; the second looks for 2 and
    // returns false, leaving at and the properties on the last warning.
    zval *row = zend_hash_index_find(Z_ARRVAL(list->rows), list->at + 1);
    if (!row) {
        RETURN_FALSE;
    }
    list->at++;
    show(Z_OBJ_P(ZEND_THIS), row);
    RETURN_TRUE;
}
