// SPDX-License-Identifier: MIT
// The result class mysqli_result: rows of a text result (buffered or
// streaming) or of a statement, in every fetch form, with field metadata,
// seeking and foreach.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
#include "Zend/zend_interfaces.h"
}

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Reads result sets for PHP from one of two sources: a MYSQL_RES, buffered or streaming, or a
// ready hash of rows from a statement. The wrap functions or the constructor attach a
// result_resource to the PHP object; the fetch functions, fetch_all and foreach then go through
// next_row or next_values, which advance next_row and record current_row for the lengths. The
// value no_row in current_row means that no row is current, before the first fetch and after the
// last. A streaming result and its link point at each other, so php_mysqli_result_release must
// clear the link's side before the memory goes.
constexpr uint64_t no_row = UINT64_MAX;

// Gives null without a warning when the object has no result, either because it was freed or
// because its constructor failed. The foreach code uses this directly to end quietly; the
// functions go through fetch_result, which warns.
result_resource *resource_of(zend_object *object) {
    return static_cast<result_resource *>(php_mysqli_fetch_object(object)->ptr);
}

result_resource *fetch_result(zval *object) {
    result_resource *result = resource_of(Z_OBJ_P(object));
    if (!result) {
        php_mysqli_warn_fetch(Z_OBJ_P(object));
    }
    return result;
}

// The result of a call taking a result object and a number (format "Ol" or
// "O|l"); null after the parser's or the fetch's warning.
result_resource *result_and_number(INTERNAL_FUNCTION_PARAMETERS, const char *format,
                                   zend_long *number) {
    (void)return_value;
    zval *object;
    // In a method call the object comes from $this and the format's "O" uses up no argument. An
    // omitted optional number leaves *number alone, so the caller must set its default first.
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), format, &object,
                                     mysqli_result_class_entry, number) == FAILURE) {
        return nullptr;
    }
    return fetch_result(object);
}

// The result of a call whose result object is its only argument.
result_resource *result_only(INTERNAL_FUNCTION_PARAMETERS) {
    (void)return_value;
    zval *object;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O", &object,
                                     mysqli_result_class_entry) == FAILURE) {
        return nullptr;
    }
    return fetch_result(object);
}

// The link pointer doubles as the streaming flag: attach_text_result sets it only for a streaming
// result, and rows from a statement leave it null.
bool unbuffered(const result_resource *result) {
    return result->streaming_link != nullptr;
}

unsigned int field_count(const result_resource *result) {
    return result->field_count;
}

// Copies text (null as "") into place; the next free byte after it.
char *copy_text(char *place, const char *text, unsigned int length, char **target) {
    // The caller must have reserved length + 1 bytes at place. A null text counts as length 0, so
    // that just the terminating NUL is written and the target still points to a valid empty
    // string.
    if (text) {
        memcpy(place, text, length);
    } else {
        length = 0;
    }
    place[length] = '\0';
    *target = place;
    return place + length + 1;
}

// Copies of a statement's columns, which go when the statement goes: one
// block, the names after the columns, so that a result per execute costs
// one allocation.
MYSQL_FIELD *copy_fields(const MYSQL_FIELD *fields, unsigned int count) {
    // First pass: add up the room for the texts. The 6 is one NUL for each of the six strings, so
    // lengths 2, 2, 1, 1, 4 and 3 need 13 + 6 = 19 bytes. A string added to the copies below must
    // be counted here too, or the second pass writes past the block.
    size_t texts = 0;
    for (unsigned int i = 0; i < count; i++) {
        const MYSQL_FIELD &f = fields[i];
        texts += size_t{f.name_length} + f.org_name_length + f.table_length + f.org_table_length +
                 f.db_length + f.catalog_length + 6;
    }
    // A result without columns still gets room for one, which keeps the block from being empty.
    size_t columns = (count ? count : 1) * sizeof(MYSQL_FIELD);
    auto *copy = static_cast<MYSQL_FIELD *>(safe_emalloc(1, columns, texts));
    char *place = reinterpret_cast<char *>(copy) + columns;
    for (unsigned int i = 0; i < count; i++) {
        const MYSQL_FIELD &f = fields[i];
        MYSQL_FIELD &c = copy[i];
        // The plain copy brings over the numbers and flags; its string pointers still lead into
        // the statement's memory until the lines below redirect them into this block.
        c = f;
        place = copy_text(place, f.name, f.name_length, &c.name);
        place = copy_text(place, f.org_name, f.org_name_length, &c.org_name);
        place = copy_text(place, f.table, f.table_length, &c.table);
        place = copy_text(place, f.org_table, f.org_table_length, &c.org_table);
        place = copy_text(place, f.db, f.db_length, &c.db);
        place = copy_text(place, f.catalog, f.catalog_length, &c.catalog);
        // These two are not copied, so they are cleared rather than left pointing at memory that
        // goes with the statement.
        c.def = nullptr;
        c.extension = nullptr;
    }
    return copy;
}

// For a streaming result the library only counts the rows read so far, so the number is final only
// after the last row. Callers that need a total check unbuffered first.
uint64_t row_count(const result_resource *result) {
    if (result->rows) {
        return zend_hash_num_elements(result->rows);
    }
    return mysql_num_rows(result->res);
}

// The next row of a text result and its lengths; null after the last, when
// a streaming result that broke off has reported why.
MYSQL_ROW next_text_row(result_resource *result, unsigned long **lengths) {
    MYSQL_ROW row = mysql_fetch_row(result->res);
    if (!row) {
        // With no current row, the lengths are reported as missing rather than taken from the row
        // before.
        result->current_row = no_row;
        if (unbuffered(result)) {
            MYSQL *mysql = rpl_last_mysql(result->streaming_link->mysql);
            // The library returns a null row both at the end and on a broken connection; only the
            // error number tells them apart. A buffered result has its rows in memory already, so
            // it skips this check.
            if (mysql_errno(mysql) != 0) {
                php_mysqli_report_client_error(mysql);
            }
        }
        return nullptr;
    }
    // After the first fetch current_row is 0 and next_row is 1: one names the row just given, the
    // other the row to come.
    result->current_row = result->next_row++;
    *lengths = mysql_fetch_lengths(result->res);
    return row;
}

// The next row as a list of values; false at the end. A streaming result
// that broke off reports why.
bool next_values(result_resource *result, zval *values) {
    if (result->rows) {
        // Rows of a statement are stored under 0, 1, 2 and so on, so a missing index means the
        // end.
        zval *row = zend_hash_index_find(result->rows, static_cast<zend_ulong>(result->next_row));
        if (!row) {
            result->current_row = no_row;
            return false;
        }
        result->current_row = result->next_row++;
        // The row array is shared by reference count, not duplicated. It stays in rows, so a later
        // seek can give it again.
        ZVAL_COPY(values, row);
        return true;
    }
    unsigned long *lengths;
    MYSQL_ROW row = next_text_row(result, &lengths);
    if (!row) {
        return false;
    }
    unsigned int count = field_count(result);
    MYSQL_FIELD *fields = result->fields;
    array_init_size(values, count);
    // The fill macros write straight into the packed storage without growing it, so the array must
    // be sized for count cells and initialised as packed before the loop, and the loop must fill
    // no more than that.
    zend_hash_real_init_packed(Z_ARRVAL_P(values));
    ZEND_HASH_FILL_PACKED(Z_ARRVAL_P(values)) {
        for (unsigned int i = 0; i < count; i++) {
            php_mysqli_text_cell(__fill_val, row[i], lengths[i], &fields[i], result->native_types);
            ZEND_HASH_FILL_NEXT();
        }
    }
    ZEND_HASH_FILL_END();
    return true;
}

// The column keys, made once per result: the names with their hashes.
void make_keys(result_resource *result) {
    unsigned int count = field_count(result);
    result->keys =
        static_cast<column_key *>(safe_emalloc(count ? count : 1, sizeof(column_key), 0));
    // Holds the keys met so far, just to find out whether two columns share one. It has no
    // destructor and is dropped at the end; the names live on in result->keys.
    HashTable seen;
    zend_hash_init(&seen, count, nullptr, nullptr, 0);
    result->keys_distinct = true;
    zval present;
    ZVAL_TRUE(&present);
    for (unsigned int i = 0; i < count; i++) {
        const MYSQL_FIELD &field = result->fields[i];
        column_key &key = result->keys[i];
        key.name = nullptr;
        key.index = 0;
        bool added;
        // PHP arrays treat a key such as "12" as the integer 12. A column of that name is
        // therefore kept as an index with a null name, which is how add_keyed tells the two kinds
        // apart.
        if (ZEND_HANDLE_NUMERIC_STR(field.name, field.name_length, key.index)) {
            added = zend_hash_index_add(&seen, key.index, &present) != nullptr;
        } else {
            key.name = zend_string_init(field.name, field.name_length, 0);
            // Computes the hash now and stores it in the string, so adding a row's cells need not
            // compute it again. It is also required by the append in add_keyed, which reads the
            // stored hash.
            zend_string_hash_val(key.name);
            added = zend_hash_add(&seen, key.name, &present) != nullptr;
        }
        // One duplicate settles it for the whole result: for columns id, name, id the third add
        // fails and keys_distinct stays false from then on.
        result->keys_distinct = result->keys_distinct && added;
    }
    zend_hash_destroy(&seen);
}

// Releases the names by walking field_count entries, so that count must still be the one make_keys
// used. Integer keys have no string to release. Clearing the pointer lets keyed_row build the keys
// anew and makes a second call harmless.
void free_keys(result_resource *result) {
    if (!result->keys) {
        return;
    }
    for (unsigned int i = 0; i < field_count(result); i++) {
        if (result->keys[i].name) {
            zend_string_release(result->keys[i].name);
        }
    }
    efree(result->keys);
    result->keys = nullptr;
}

// Adds a cell (taken over) under a column's key to a hash made for the row.
inline void add_keyed(HashTable *row, const column_key &key, bool distinct, zval *cell) {
    if (!key.name) {
        // An update rather than an append: in MYSQLI_BOTH a column named "0" shares its key with a
        // numbered cell, and the later write replaces the earlier one.
        zend_hash_index_update(row, key.index, cell);
    } else if (distinct) {
        // Appends without looking for an equal key or checking for room, which is right only
        // because make_keys found the names distinct and keyed_row sized the table.
        _zend_hash_append(row, key.name, cell);
    } else {
        // With repeated names the last column wins but keeps the first one's place: id=1, name=x,
        // id=2 gives id=2, name=x.
        zend_hash_update(row, key.name, cell);
    }
}

// A hash sized for the row of a mode, ready for add_keyed.
HashTable *keyed_row(result_resource *result, zend_long mode, zval *target) {
    if (!result->keys) {
        make_keys(result);
    }
    unsigned int count = field_count(result);
    // MYSQLI_BOTH stores a cell under its number and under its name, so 3 columns need room for 6
    // entries. The mixed layout has to be set up here, since the append in add_keyed expects a
    // ready hash.
    array_init_size(target, mode == MYSQLI_BOTH ? count * 2 : count);
    zend_hash_real_init_mixed(Z_ARRVAL_P(target));
    return Z_ARRVAL_P(target);
}

// A row list in the shape a fetch mode asks for; values is taken over.
void shape_row(result_resource *result, zval *values, zend_long mode, zval *target) {
    if (mode == MYSQLI_NUM) {
        // The list already has the numeric shape, so the caller's reference simply moves to target
        // and must not be released again.
        ZVAL_COPY_VALUE(target, values);
        return;
    }
    HashTable *row = keyed_row(result, mode, target);
    unsigned int count = field_count(result);
    for (unsigned int i = 0; i < count; i++) {
        zval *cell = zend_hash_index_find(Z_ARRVAL_P(values), i);
        if (mode == MYSQLI_BOTH) {
            // The list still owns the cell, so each place in the new row takes its own reference.
            // Releasing the list at the end then leaves the row's cells alive.
            Z_TRY_ADDREF_P(cell);
            zend_hash_index_update(row, i, cell);
        }
        Z_TRY_ADDREF_P(cell);
        add_keyed(row, result->keys[i], result->keys_distinct, cell);
    }
    zval_ptr_dtor(values);
}

// The next row in the shape of a mode; false at the end (as next_values).
// A text result's row goes straight into its shape, without a list first.
bool next_row(result_resource *result, zend_long mode, zval *target) {
    // Statement rows exist only as lists, and MYSQLI_NUM wants a list, so both take the route
    // through next_values. The rest builds the keyed row directly from the text.
    if (mode == MYSQLI_NUM || result->rows) {
        zval values;
        if (!next_values(result, &values)) {
            return false;
        }
        shape_row(result, &values, mode, target);
        return true;
    }
    unsigned long *lengths;
    MYSQL_ROW data = next_text_row(result, &lengths);
    if (!data) {
        return false;
    }
    HashTable *row = keyed_row(result, mode, target);
    unsigned int count = field_count(result);
    for (unsigned int i = 0; i < count; i++) {
        zval cell;
        php_mysqli_text_cell(&cell, data[i], lengths[i], &result->fields[i], result->native_types);
        if (mode == MYSQLI_BOTH) {
            // The new cell brings one reference, which add_keyed takes over; the numbered entry
            // needs a second one, or the value would be freed while still in use.
            Z_TRY_ADDREF(cell);
            zend_hash_index_update(row, i, &cell);
        }
        add_keyed(row, result->keys[i], result->keys_distinct, &cell);
    }
    return true;
}

// Throws a ValueError for other modes. argument is the position to name in the message, which
// differs between the function and the method form.
bool valid_mode(zend_long mode, uint32_t argument) {
    if (mode == MYSQLI_NUM || mode == MYSQLI_ASSOC || mode == MYSQLI_BOTH) {
        return true;
    }
    zend_argument_value_error(argument, "must be one of MYSQLI_NUM, MYSQLI_ASSOC, or MYSQLI_BOTH");
    return false;
}

// fetch_row / fetch_assoc / fetch_array: the row, or null after the last.
void fetch_shaped(result_resource *result, zend_long mode, zval *return_value) {
    // On a false return no row has been written to return_value, so null can be set without
    // freeing anything.
    if (!next_row(result, mode, return_value)) {
        RETURN_NULL();
    }
}

// Describes one column as a plain object. The strings are added with their lengths, and def,
// catalog and max_length are fixed values that do not depend on the column.
void field_object(const MYSQL_FIELD *field, zval *target) {
    object_init(target);
    add_property_stringl(target, "name", field->name, field->name_length);
    add_property_stringl(target, "orgname", field->org_name, field->org_name_length);
    add_property_stringl(target, "table", field->table, field->table_length);
    add_property_stringl(target, "orgtable", field->org_table, field->org_table_length);
    add_property_string(target, "def", "");
    add_property_stringl(target, "db", field->db, field->db_length);
    add_property_string(target, "catalog", "def");
    add_property_long(target, "max_length", 0);
    zval length;
    php_mysqli_set_unsigned(&length, field->length);
    add_property_zval(target, "length", &length);
    zval_ptr_dtor(&length);
    add_property_long(target, "charsetnr", field->charsetnr);
    add_property_long(target, "flags", field->flags);
    add_property_long(target, "type", field->type);
    add_property_long(target, "decimals", field->decimals);
}

// The byte length of each value of the current row.
bool current_lengths(result_resource *result, zval *target) {
    // Returns before target is touched, so the callers can put their own value there: null for the
    // property, false for the function.
    if (result->current_row == no_row) {
        return false;
    }
    unsigned int count = field_count(result);
    array_init_size(target, count);
    if (!result->rows) {
        unsigned long *lengths = mysql_fetch_lengths(result->res);
        for (unsigned int i = 0; i < count; i++) {
            zval length;
            // The library may have no lengths to give, for instance when a seek has moved it off
            // the fetched row; zeros are reported then.
            php_mysqli_set_unsigned(&length, lengths ? lengths[i] : 0);
            add_next_index_zval(target, &length);
        }
        return true;
    }
    zval *row = zend_hash_index_find(result->rows, static_cast<zend_ulong>(result->current_row));
    zval *cell;
    ZEND_HASH_FOREACH_VAL(Z_ARRVAL_P(row), cell) {
        if (Z_TYPE_P(cell) == IS_NULL) {
            add_next_index_long(target, 0);
        } else {
            // A typed value is measured by its text form, so the integer 1234 has length 4. The
            // temporary string is released once its length has been taken.
            zend_string *text = zval_get_string(cell);
            zval length;
            php_mysqli_set_unsigned(&length, ZSTR_LEN(text));
            add_next_index_zval(target, &length);
            zend_string_release(text);
        }
    }
    ZEND_HASH_FOREACH_END();
    return true;
}

bool seek_row(result_resource *result, uint64_t offset) {
    // The streaming test comes first, since such a result has no usable total. Valid offsets run
    // from 0 to the row count less one: with 5 rows, 4 is accepted and 5 is refused, as is 0 on an
    // empty result.
    if (unbuffered(result) || offset >= row_count(result)) {
        return false;
    }
    if (!result->rows) {
        // Only a text result has a position inside the library; rows of a statement are found
        // through next_row alone.
        mysql_data_seek(result->res, offset);
    }
    // Set for both kinds, as next_row also numbers the text rows and tells fetch_all how many are
    // left.
    result->next_row = offset;
    return true;
}

// Properties.
template <void (*fill)(result_resource *, zval *)> int result_read(mysqli_object *object, zval *v) {
    // One wrapper for the read-only properties: it checks that the result is still there and then
    // lets fill write the value. A return of 1 means nothing was written to v.
    auto *result = static_cast<result_resource *>(object->ptr);
    if (!result) {
        php_mysqli_warn_fetch(&object->zo);
        return 1;
    }
    fill(result, v);
    return 0;
}

void fill_num_rows(result_resource *r, zval *v) {
    php_mysqli_set_unsigned(v, row_count(r));
}
void fill_field_count(result_resource *r, zval *v) {
    ZVAL_LONG(v, field_count(r));
}
void fill_current_field(result_resource *r, zval *v) {
    ZVAL_LONG(v, r->field_cursor);
}
void fill_lengths(result_resource *r, zval *v) {
    if (!current_lengths(r, v)) {
        ZVAL_NULL(v);
    }
}
void fill_type(result_resource *r, zval *v) {
    ZVAL_LONG(v, unbuffered(r) ? MYSQLI_USE_RESULT : MYSQLI_STORE_RESULT);
}

// foreach: the rows as fetch_assoc gives them, keyed 0, 1, ...
struct result_iterator {
    // Must remain the first member: the engine hands back a pointer to it, and the functions below
    // cast that to a result_iterator.
    zend_object_iterator it;
    zval current;
    zend_long key;
};

// Drops the current row and the reference to the result object taken when the iterator was made.
// The iterator's own memory is not freed here, as the engine does that.
void iterator_dtor(zend_object_iterator *it) {
    auto *iterator = reinterpret_cast<result_iterator *>(it);
    zval_ptr_dtor(&iterator->current);
    zval_ptr_dtor(&it->data);
}

// A fetched row is always an array, and iterator_step leaves current undefined when there is none,
// so the type alone tells whether the loop goes on.
int iterator_valid(zend_object_iterator *it) {
    return Z_TYPE(reinterpret_cast<result_iterator *>(it)->current) == IS_ARRAY ? SUCCESS : FAILURE;
}

// Lends out the stored row; it remains the iterator's and is released by the next step.
zval *iterator_current(zend_object_iterator *it) {
    return &reinterpret_cast<result_iterator *>(it)->current;
}

void iterator_key(zend_object_iterator *it, zval *key) {
    ZVAL_LONG(key, reinterpret_cast<result_iterator *>(it)->key);
}

// The old row is released and marked undefined before the fetch, so a result freed inside the loop
// body ends the loop and leaves no stale row to be released twice.
void iterator_step(result_iterator *iterator) {
    zval_ptr_dtor(&iterator->current);
    ZVAL_UNDEF(&iterator->current);
    result_resource *result = resource_of(Z_OBJ(iterator->it.data));
    if (result && !next_row(result, MYSQLI_ASSOC, &iterator->current)) {
        ZVAL_UNDEF(&iterator->current);
    }
}

void iterator_forward(zend_object_iterator *it) {
    auto *iterator = reinterpret_cast<result_iterator *>(it);
    iterator_step(iterator);
    // The key counts the steps of this loop, not the position in the result: a streaming result
    // with two rows already read starts at key 0 with its third row.
    iterator->key++;
}

// A buffered result starts again from its first row; a streaming one can
// only go on.
void iterator_rewind(zend_object_iterator *it) {
    auto *iterator = reinterpret_cast<result_iterator *>(it);
    result_resource *result = resource_of(Z_OBJ(it->data));
    // The buffered case moves back to row 0, so a second foreach gives the same rows again. A
    // streaming result keeps its place, and a loop after its end finds nothing.
    if (result && !unbuffered(result) && row_count(result) > 0) {
        seek_row(result, 0);
    }
    iterator->key = 0;
    // Fetches the first row at once, because the engine asks whether the position is valid before
    // it ever moves forward.
    iterator_step(iterator);
}

const zend_object_iterator_funcs iterator_funcs = {
    iterator_dtor,    iterator_valid,  iterator_current, iterator_key,
    iterator_forward, iterator_rewind, nullptr,          nullptr,
};

} // namespace

// The properties are read through result_read, so one asked of a freed result warns instead of
// reading released memory. The entry of nulls closes the table; new ones belong above it.
const mysqli_property_entry mysqli_result_property_entries[] = {
    MYSQLI_PROPERTY("current_field", result_read<fill_current_field>, nullptr),
    MYSQLI_PROPERTY("field_count", result_read<fill_field_count>, nullptr),
    MYSQLI_PROPERTY("lengths", result_read<fill_lengths>, nullptr),
    MYSQLI_PROPERTY("num_rows", result_read<fill_num_rows>, nullptr),
    MYSQLI_PROPERTY("type", result_read<fill_type>, nullptr),
    {nullptr, 0, nullptr, nullptr},
};

// Turns one text value into a PHP value: null data becomes null, and with native_types integer and
// floating columns become numbers. Other values stay strings, which keeps the exact digits of a
// DECIMAL.
void php_mysqli_text_cell(zval *cell, const char *data, unsigned long length,
                          const MYSQL_FIELD *field, bool native_types) {
    if (!data) {
        ZVAL_NULL(cell);
        return;
    }
    if (native_types && php_mysqli_integer_type(field->type)) {
        zend_long number;
        // "42" parses as a long and becomes 42. On a 64-bit build "18446744073709551615" parses as
        // a double instead, so the test fails and the text goes on to the string case below with
        // its digits intact.
        double ignored;
        // An unsigned BIGINT beyond PHP's range stays a string.
        if (is_numeric_string(data, length, &number, &ignored, false) == IS_LONG) {
            ZVAL_LONG(cell, number);
            return;
        }
    } else if (native_types &&
               (field->type == MYSQL_TYPE_FLOAT || field->type == MYSQL_TYPE_DOUBLE)) {
        // The conversion takes no length and stops at the first byte that is not part of a number,
        // so it relies on the NUL the client library puts after each value.
        ZVAL_DOUBLE(cell, zend_strtod(data, nullptr));
        return;
    }
    // The length is passed along, so binary values with zero bytes inside are kept whole.
    ZVAL_STRINGL_FAST(cell, data, length);
}

namespace {

// Makes a result object read a text result.
void attach_text_result(mysqli_object *record, MYSQL_RES *res, bool native_types,
                        link_resource *streaming_link) {
    // The zeroed memory gives the starting state: next_row and field_cursor at 0, no keys, no rows
    // and own_fields false.
    auto *result = static_cast<result_resource *>(ecalloc(1, sizeof(result_resource)));
    result->res = res;
    // The columns belong to the MYSQL_RES and are freed along with it, hence own_fields stays
    // false.
    result->fields = mysql_fetch_fields(res);
    result->field_count = mysql_num_fields(res);
    result->current_row = no_row;
    result->native_types = native_types;
    result->streaming_link = streaming_link;
    record->ptr = result;
    if (streaming_link) {
        // Only one result can stream from a connection; an older one is done.
        php_mysqli_end_streaming(streaming_link);
        // Set only after the older result has been ended, as the release would otherwise hit the
        // new one. The link keeps the PHP object's record, not the resource, so that ending the
        // stream also empties that object.
        streaming_link->streaming = record;
    }
}

} // namespace

// Makes a new result object that takes over res and frees it on release. A null streaming_link
// marks the result as buffered.
void php_mysqli_result_wrap(zval *target, MYSQL_RES *res, bool native_types,
                            link_resource *streaming_link) {
    object_init_ex(target, mysqli_result_class_entry);
    attach_text_result(php_mysqli_fetch_object(Z_OBJ_P(target)), res, native_types, streaming_link);
}

// Wraps rows already fetched from a statement. The hash is taken over, whereas fields is only
// read: its columns are copied, so the caller still owns it and may free it afterwards.
void php_mysqli_result_wrap_rows(zval *target, MYSQL_RES *fields, HashTable *rows) {
    object_init_ex(target, mysqli_result_class_entry);
    auto *result = static_cast<result_resource *>(ecalloc(1, sizeof(result_resource)));
    result->field_count = mysql_num_fields(fields);
    result->fields = copy_fields(mysql_fetch_fields(fields), result->field_count);
    result->own_fields = true;
    result->rows = rows;
    result->current_row = no_row;
    php_mysqli_fetch_object(Z_OBJ_P(target))->ptr = result;
}

// Frees whatever the result owns and leaves the object empty. It may be called more than once,
// since an object without a result returns at once.
void php_mysqli_result_release(mysqli_object *record) {
    auto *result = static_cast<result_resource *>(record->ptr);
    if (!result) {
        return;
    }
    // Detached before anything is freed, so the object never points at a half-released result.
    record->ptr = nullptr;
    // The link may already stream another result by now; only an entry that still names this
    // record is cleared.
    if (result->streaming_link && result->streaming_link->streaming == record) {
        result->streaming_link->streaming = nullptr;
    }
    if (result->res) {
        // For a streaming result the library reads and drops the rows still unread, which makes
        // the connection ready for the next command.
        mysql_free_result(result->res);
    }
    free_keys(result);
    // Only the block made by copy_fields is freed here. The columns and their names are one
    // allocation, so a single call covers both.
    if (result->own_fields) {
        efree(result->fields);
    }
    if (result->rows) {
        // Destroys the table outright rather than dropping a reference, so the table must belong
        // to this result alone. Rows handed out earlier survive through their own references.
        zend_array_destroy(result->rows);
    }
    efree(result);
}

// Ends the open stream, if there is one, by releasing its result. The PHP object remains but is
// empty, so a later fetch from it warns.
void php_mysqli_end_streaming(link_resource *link) {
    if (link->streaming) {
        php_mysqli_result_release(link->streaming);
    }
}

// Gives the connection that the open result is reading from, or null when nothing streams. The
// library clears handle once the last row has been read, so a finished result gives null as well.
MYSQL *php_mysqli_streaming_connection(link_resource *link) {
    if (!link->streaming) {
        return nullptr;
    }
    auto *result = static_cast<result_resource *>(link->streaming->ptr);
    return result && result->res ? result->res->handle : nullptr;
}

zend_object_iterator *php_mysqli_result_iterator(zend_class_entry *, zval *object, int by_ref) {
    if (by_ref) {
        zend_throw_error(nullptr, "An iterator cannot be used with foreach by reference");
        return nullptr;
    }
    auto *iterator = static_cast<result_iterator *>(emalloc(sizeof(result_iterator)));
    zend_iterator_init(&iterator->it);
    // Holds a reference to the result object for the length of the loop, so it outlives a variable
    // that is unset or reassigned in the body.
    ZVAL_OBJ_COPY(&iterator->it.data, Z_OBJ_P(object));
    iterator->it.funcs = &iterator_funcs;
    // No row is read yet; the first one comes with the rewind that begins the loop.
    ZVAL_UNDEF(&iterator->current);
    iterator->key = 0;
    return &iterator->it;
}

ZEND_METHOD(mysqli_result, getIterator) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    // Wraps the same iterator that foreach uses in an object, so stepping by hand and looping
    // share one position in the result.
    zend_create_internal_iterator_zval(return_value, ZEND_THIS);
}

ZEND_METHOD(mysqli_result, __construct) {
    zval *link;
    zend_long mode = MYSQLI_STORE_RESULT;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "O|l", &link, mysqli_link_class_entry, &mode) ==
        FAILURE) {
        return;
    }
    if (mode != MYSQLI_STORE_RESULT && mode != MYSQLI_USE_RESULT) {
        zend_argument_value_error(2, "must be either MYSQLI_STORE_RESULT or MYSQLI_USE_RESULT");
        return;
    }
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    // MYSQLI_USE_RESULT leaves the rows on the connection to be read one by one, while the other
    // mode reads them all into memory first.
    MYSQL_RES *res = mode == MYSQLI_USE_RESULT ? rpl_use_result(resource->mysql)
                                               : rpl_store_result(resource->mysql);
    if (!res) {
        php_mysqli_report_client_error(rpl_last_mysql(resource->mysql));
        return;
    }
    mysqli_object *record = php_mysqli_fetch_object(Z_OBJ_P(ZEND_THIS));
    // A constructor can be called again on a live object; the result it held is freed here, as
    // attaching the new one would overwrite the pointer.
    php_mysqli_result_release(record);
    attach_text_result(record, res, resource->native_types,
                       mode == MYSQLI_USE_RESULT ? resource : nullptr);
}

PHP_FUNCTION(mysqli_fetch_row) {
    if (result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        fetch_shaped(result, MYSQLI_NUM, return_value);
    }
}

PHP_FUNCTION(mysqli_fetch_assoc) {
    if (result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        fetch_shaped(result, MYSQLI_ASSOC, return_value);
    }
}

PHP_FUNCTION(mysqli_fetch_array) {
    zend_long mode = MYSQLI_BOTH;
    result_resource *result = result_and_number(INTERNAL_FUNCTION_PARAM_PASSTHRU, "O|l", &mode);
    // The result is tested first: without one an error has already been reported, and the mode may
    // still be the default.
    if (result && valid_mode(mode, php_mysqli_argument_number(getThis(), 1))) {
        fetch_shaped(result, mode, return_value);
    }
}

PHP_FUNCTION(mysqli_fetch_all) {
    zend_long mode = MYSQLI_NUM;
    result_resource *result = result_and_number(INTERNAL_FUNCTION_PARAM_PASSTHRU, "O|l", &mode);
    if (!result || !valid_mode(mode, php_mysqli_argument_number(getThis(), 1))) {
        return;
    }
    // A buffered result knows how many rows are left: room for them at once.
    uint64_t left = unbuffered(result) ? 0 : row_count(result) - result->next_row;
    // With 10 rows of which 3 were fetched, room is made for 7. A streaming result starts with 0
    // and grows as rows arrive. The cap at 2^30 keeps the number within uint32_t; it limits only
    // the room made ahead, not the rows.
    array_init_size(return_value, static_cast<uint32_t>(left < (1u << 30) ? left : 1u << 30));
    zval row;
    // Starts at the current position, so rows fetched before are not included. add_next_index_zval
    // takes over the row, hence no release in the loop.
    while (next_row(result, mode, &row)) {
        add_next_index_zval(return_value, &row);
    }
}

PHP_FUNCTION(mysqli_fetch_column) {
    zend_long column = 0;
    result_resource *result = result_and_number(INTERNAL_FUNCTION_PARAM_PASSTHRU, "O|l", &column);
    if (!result) {
        return;
    }
    uint32_t argument = php_mysqli_argument_number(getThis(), 1);
    // Both range checks come before the fetch, so a wrong column number does not use up a row.
    if (column < 0) {
        zend_argument_value_error(argument, "must be greater than or equal to 0");
        return;
    }
    if (column >= static_cast<zend_long>(field_count(result))) {
        zend_argument_value_error(argument,
                                  "must be less than the number of fields for this result set");
        return;
    }
    zval values;
    if (!next_values(result, &values)) {
        // The end is false here, not null as in fetch_row, because null is what a NULL column
        // gives.
        RETURN_FALSE;
    }
    // The value takes its own reference before the list is released; the other way round it could
    // be freed first.
    RETVAL_COPY(zend_hash_index_find(Z_ARRVAL(values), static_cast<zend_ulong>(column)));
    zval_ptr_dtor(&values);
}

// A row as an object of the given class: the columns become its properties
// before its constructor runs with the given arguments.
PHP_FUNCTION(mysqli_fetch_object) {
    zval *object;
    zend_string *class_name = nullptr;
    HashTable *arguments = nullptr;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O|Sh", &object,
                                     mysqli_result_class_entry, &class_name,
                                     &arguments) == FAILURE) {
        return;
    }
    // The class first: an autoloader is PHP code that may free the result.
    zend_class_entry *ce = class_name ? zend_lookup_class(class_name) : zend_standard_class_def;
    // The autoloader may have thrown; its exception is left to reach the caller rather than being
    // covered by an error about the class.
    if (EG(exception)) {
        return;
    }
    // Only now is the result looked up, and from here to the fetch no PHP code runs that could
    // free it.
    result_resource *result = fetch_result(object);
    if (!result) {
        return;
    }
    if (!ce) {
        zend_argument_type_error(php_mysqli_argument_number(getThis(), 1),
                                 "must be a valid class name, %s given", ZSTR_VAL(class_name));
        return;
    }
    // Refused before the fetch, so the row is still there for a later call with a usable class.
    if (ce->ce_flags & (ZEND_ACC_INTERFACE | ZEND_ACC_TRAIT | ZEND_ACC_IMPLICIT_ABSTRACT_CLASS |
                        ZEND_ACC_EXPLICIT_ABSTRACT_CLASS | ZEND_ACC_ENUM)) {
        zend_throw_error(nullptr, "Class %s cannot be instantiated", ZSTR_VAL(ce->name));
        return;
    }
    zval row;
    if (!next_row(result, MYSQLI_ASSOC, &row)) {
        RETURN_NULL();
    }
    // The row has been read by now, so a failure here uses it up; the array is released and the
    // position is not moved back.
    if (object_init_ex(return_value, ce) != SUCCESS) {
        zval_ptr_dtor(&row);
        return;
    }
    // The object takes its own references to the values, so the row array is still ours to
    // release.
    zend_merge_properties(return_value, Z_ARRVAL(row));
    zval_ptr_dtor(&row);
    if (ce->constructor) {
        // The array is passed as call_user_func_array() would: keys name arguments.
        zend_call_known_function(ce->constructor, Z_OBJ_P(return_value), ce, nullptr, 0, nullptr,
                                 arguments);
    } else if (arguments && zend_hash_num_elements(arguments) > 0) {
        // An empty argument array is accepted for a class without a constructor; only actual
        // arguments raise this.
        zend_throw_exception_ex(zend_ce_exception, 0,
                                "Class %s does not have a constructor, hence you cannot use "
                                "ctor_params",
                                ZSTR_VAL(ce->name));
    }
    // Covers an exception from setting a property, from the constructor or from the branch above:
    // the half-made object is dropped instead of being returned.
    if (EG(exception)) {
        zval_ptr_dtor(return_value);
        ZVAL_UNDEF(return_value);
    }
}

PHP_FUNCTION(mysqli_fetch_field) {
    result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!result) {
        return;
    }
    // Past the last column the cursor stays at field_count, so further calls keep giving false
    // until field_seek moves it back.
    if (result->field_cursor >= field_count(result)) {
        RETURN_FALSE;
    }
    field_object(&result->fields[result->field_cursor++], return_value);
}

PHP_FUNCTION(mysqli_fetch_fields) {
    result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!result) {
        return;
    }
    unsigned int count = field_count(result);
    array_init_size(return_value, count);
    for (unsigned int i = 0; i < count; i++) {
        zval field;
        field_object(&result->fields[i], &field);
        add_next_index_zval(return_value, &field);
    }
}

// A field index argument of fetch_field_direct and field_seek.
bool valid_field_index(result_resource *result, zend_long index, uint32_t argument) {
    // With 3 columns 0 to 2 are valid. The cursor position 3 that field_tell gives after the last
    // column is therefore refused by field_seek.
    if (index < 0 || index >= static_cast<zend_long>(field_count(result))) {
        zend_argument_value_error(
            argument, "must be greater than or equal to 0 and less than the number of fields");
        return false;
    }
    return true;
}

PHP_FUNCTION(mysqli_fetch_field_direct) {
    zend_long index;
    result_resource *result = result_and_number(INTERNAL_FUNCTION_PARAM_PASSTHRU, "Ol", &index);
    if (!result || !valid_field_index(result, index, php_mysqli_argument_number(getThis(), 1))) {
        return;
    }
    field_object(&result->fields[index], return_value);
}

PHP_FUNCTION(mysqli_field_seek) {
    zend_long index;
    result_resource *result = result_and_number(INTERNAL_FUNCTION_PARAM_PASSTHRU, "Ol", &index);
    if (!result || !valid_field_index(result, index, php_mysqli_argument_number(getThis(), 1))) {
        return;
    }
    // The range check has made the narrowing cast exact. Only the column cursor moves; the rows
    // are not affected.
    result->field_cursor = static_cast<unsigned int>(index);
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_field_tell) {
    if (result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        RETURN_LONG(result->field_cursor);
    }
}

PHP_FUNCTION(mysqli_fetch_lengths) {
    result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    // False means that no row is current: nothing has been fetched yet, or the last fetch found
    // the end.
    if (result && !current_lengths(result, return_value)) {
        RETURN_FALSE;
    }
}

// Rows of a streaming result cannot be sought: false, as for an offset
// beyond the last row.
PHP_FUNCTION(mysqli_data_seek) {
    zend_long offset;
    result_resource *result = result_and_number(INTERNAL_FUNCTION_PARAM_PASSTHRU, "Ol", &offset);
    if (!result) {
        return;
    }
    // Must come before the cast below, which would turn -1 into a huge offset and give a plain
    // false instead of an error.
    if (offset < 0) {
        zend_argument_value_error(php_mysqli_argument_number(getThis(), 1),
                                  "must be greater than or equal to 0");
        return;
    }
    RETURN_BOOL(seek_row(result, static_cast<uint64_t>(offset)));
}

PHP_FUNCTION(mysqli_num_rows) {
    if (result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        // Shares the property's code, so the function and $result->num_rows give the same number.
        fill_num_rows(result, return_value);
    }
}

PHP_FUNCTION(mysqli_num_fields) {
    if (result_resource *result = result_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        RETURN_LONG(field_count(result));
    }
}

PHP_FUNCTION(mysqli_free_result) {
    zval *object;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O", &object,
                                     mysqli_result_class_entry) == FAILURE) {
        return;
    }
    if (!fetch_result(object)) {
        return;
    }
    // The release works on the object's record rather than the resource, because it also has to
    // empty the object and clear the link's entry. The next call on this object then warns in
    // fetch_result.
    php_mysqli_result_release(php_mysqli_fetch_object(Z_OBJ_P(object)));
}
