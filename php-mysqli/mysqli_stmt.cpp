// SPDX-License-Identifier: MIT
// The statement class mysqli_stmt: prepared statements with bound
// parameters (integers, floats, strings, long data, NULL) and results in
// native types, fetched into bound variables or as a mysqli_result.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
}

#include <errmsg.h>

#include <cfloat>
#include <cstdio>

namespace {

// The client library's text for CR_COMMANDS_OUT_OF_SYNC.
constexpr char out_of_sync_text[] = "Commands out of sync; you can't run this command now";

// Room for short string values; longer ones are fetched again at full length.
constexpr unsigned long text_capacity = 256;

// One result column as the client library fills it.
struct column_slot {
    // Only the member that matches the column's buffer_type in bind_columns is meaningful;
    // column_value reads it back by that same type.
    union {
        long long integer;
        double real;
        float single;
    } number;
    // Holds no terminator: a value of exactly 256 bytes fills it, so readers go by length.
    char text[text_capacity];
    // The value's full length, even when text holds only its first 256 bytes. That is how
    // column_value knows it must fetch again.
    unsigned long length;
    my_bool is_null;
    my_bool error;
};

struct stmt_resource {
    MYSQL_STMT *stmt;  // null before prepare and after close
    zend_object *link; // held, so that the connection outlives the statement
    zval *params;      // bind_param's variables (references)
    char *types;       // and their type letters
    uint32_t param_total;
    bool *long_data;   // per parameter: data came through send_long_data
    bool params_bound; // the library has the current parameter binding
    zval *results;     // bind_result's variables (references)
    uint32_t result_total;
    bool stored;         // the rows are held here (store_result), so they can be sought
    MYSQL_RES *fields;   // of the result set; null without
    MYSQL_BIND *columns; // output binding over slots
    column_slot *slots;
    unsigned int column_count;
    zend_string *query;
    // Changes with every prepare, close and bind_param; see stmt_pin.
    uint64_t epoch;
};

// Null as long as no link has been attached to the object, or after its release. Callers that skip
// fetch_stmt must deal with that themselves.
stmt_resource *resource_of(zend_object *object) {
    return static_cast<stmt_resource *>(php_mysqli_fetch_object(object)->ptr);
}

uint64_t next_epoch() {
    static uint64_t last = 0;
    return ++last;
}

// The library closes a statement together with its connection (the link was
// closed, initialised again, logged in as another user or reconnected, or a
// probe replaced the slave it ran on). Calls on it warn with the library's
// reason; only close() and the destructor still work.
void warn_orphan(stmt_resource *s) {
    php_error_docref(nullptr, E_WARNING, "%s",
                     mysql_stmt_errno(s->stmt) ? mysql_stmt_error(s->stmt) : "Lost connection");
}

link_resource *usable_link(stmt_resource *s) {
    return php_mysqli_fetch_link_object(s->link);
}

// A statement that has been prepared; null after the fetch warning.
stmt_resource *fetch_prepared(zval *object) {
    stmt_resource *s = resource_of(Z_OBJ_P(object));
    if (!s) {
        php_mysqli_warn_fetch(Z_OBJ_P(object));
        return nullptr;
    }
    if (!s->stmt) {
        php_error_docref(nullptr, E_WARNING, "invalid object or resource %s\n",
                         ZSTR_VAL(Z_OBJCE_P(object)->name));
        return nullptr;
    }
    return s;
}

// A prepared statement that still has its connection; null after the
// warning of a closed link or of warn_orphan().
stmt_resource *fetch_stmt(zval *object) {
    stmt_resource *s = fetch_prepared(object);
    if (!s || s->stmt->mysql) {
        return s;
    }
    if (usable_link(s)) {
        warn_orphan(s);
    }
    return nullptr;
}

// A statement held across a call into PHP code (a conversion, a destructor,
// an error handler), which may close, prepare or bind it again. The call holds
// the object itself; repin() looks the statement up again.
struct stmt_pin {
    zend_object *object;
    stmt_resource *s;
    uint64_t epoch;
};

stmt_pin pin(zend_object *object, stmt_resource *s) {
    return {object, s, s->epoch};
}

void warn_changed(zend_object *object) {
    php_error_docref(nullptr, E_WARNING, "%s was closed or changed by code run during the call",
                     ZSTR_VAL(object->ce->name));
}

// The pinned statement when it is still the same and usable; null after a warning.
stmt_resource *repin(const stmt_pin &pinned) {
    stmt_resource *s = resource_of(pinned.object);
    if (s != pinned.s || s->epoch != pinned.epoch) {
        warn_changed(pinned.object);
        return nullptr;
    }
    zval object;
    ZVAL_OBJ(&object, pinned.object);
    return fetch_stmt(&object);
}

// Argument parsing for functions that take nothing but the statement. Passing getThis() lets one
// body serve both the method and the procedural form. On null the warning or exception is already
// raised.
stmt_resource *stmt_only(INTERNAL_FUNCTION_PARAMETERS) {
    (void)return_value;
    zval *object;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O", &object,
                                     mysqli_stmt_class_entry) == FAILURE) {
        return nullptr;
    }
    return fetch_stmt(object);
}

// Writes straight into the connection's own error fields, cutting text that does not fit. The
// strings passed in must not lie in those same fields, because snprintf may not copy between
// overlapping buffers.
void set_connection_error(MYSQL *mysql, unsigned int errorno, const char *sqlstate,
                          const char *error) {
    mysql->net.last_errno = errorno;
    snprintf(mysql->net.sqlstate, sizeof mysql->net.sqlstate, "%s", sqlstate);
    snprintf(mysql->net.last_error, sizeof mysql->net.last_error, "%s", error);
}

// A statement's failure is the link's failure too, as the link's error shows.
void report_stmt_error(MYSQL_STMT *stmt) {
    // The library sets a statement's mysql to null when its connection is closed; then there is no
    // link error to update.
    if (stmt->mysql) {
        set_connection_error(stmt->mysql, mysql_stmt_errno(stmt), mysql_stmt_sqlstate(stmt),
                             mysql_stmt_error(stmt));
    }
    // Reporting does not end the call: callers still have to return their own failure value
    // afterwards.
    if (MyG(report_mode) & MYSQLI_REPORT_ERROR) {
        php_mysqli_report_error(mysql_stmt_sqlstate(stmt), static_cast<int>(mysql_stmt_errno(stmt)),
                                mysql_stmt_error(stmt));
    }
}

// Closing a statement clears its connection's error, which the link still shows.
void close_keeping_error(MYSQL_STMT *stmt) {
    // Read before the close, because mysql_stmt_close frees stmt.
    MYSQL *mysql = stmt->mysql;
    if (!mysql) {
        mysql_stmt_close(stmt);
        return;
    }
    unsigned int errorno = mysql->net.last_errno;
    // Local copies, since the close may overwrite the originals and set_connection_error needs a
    // source apart from its target.
    char sqlstate[sizeof mysql->net.sqlstate], error[sizeof mysql->net.last_error];
    memcpy(sqlstate, mysql->net.sqlstate, sizeof sqlstate);
    memcpy(error, mysql->net.last_error, sizeof error);
    mysql_stmt_close(stmt);
    set_connection_error(mysql, errorno, sqlstate, error);
}

// Variables a statement kept. Their destructors may run PHP code, so they are
// released only once the statement no longer names them.
struct kept_variables {
    zval *values;
    uint32_t count;
};

kept_variables take_variables(zval **values, uint32_t *count) {
    kept_variables taken{*values, *count};
    *values = nullptr;
    *count = 0;
    return taken;
}

void release_variables(kept_variables taken) {
    for (uint32_t i = 0; i < taken.count; i++) {
        zval_ptr_dtor(&taken.values[i]);
    }
    if (taken.values) {
        efree(taken.values);
    }
}

// The library keeps the slot addresses it got from mysql_stmt_bind_result, so no row may be
// fetched after this until new columns are bound. next_values holds to that by stopping when
// columns is null.
void free_columns(stmt_resource *s) {
    if (s->columns) {
        efree(s->columns);
    }
    if (s->slots) {
        efree(s->slots);
    }
    s->columns = nullptr;
    s->slots = nullptr;
    s->column_count = 0;
    if (s->fields) {
        mysql_free_result(s->fields);
    }
    s->fields = nullptr;
}

// Detaches bind_param's variables; the caller releases them.
kept_variables take_params(stmt_resource *s) {
    if (s->types) {
        efree(s->types);
    }
    if (s->long_data) {
        efree(s->long_data);
    }
    s->types = nullptr;
    s->long_data = nullptr;
    s->params_bound = false;
    s->epoch = next_epoch();
    return take_variables(&s->params, &s->param_total);
}

link_resource *link_of(stmt_resource *s) {
    return static_cast<link_resource *>(php_mysqli_fetch_object(s->link)->ptr);
}

// On the statement only: the connection's error belongs to what holds it,
// which a later read there must not mistake for its own.
void report_out_of_sync(MYSQL_STMT *stmt) {
    stmt->last_errno = CR_COMMANDS_OUT_OF_SYNC;
    snprintf(stmt->sqlstate, sizeof stmt->sqlstate, "%s", "HY000");
    snprintf(stmt->last_error, sizeof stmt->last_error, "%s", out_of_sync_text);
    if (MyG(report_mode) & MYSQLI_REPORT_ERROR) {
        php_mysqli_report_error("HY000", CR_COMMANDS_OUT_OF_SYNC, out_of_sync_text);
    }
}

// Whether the statement's connection is free for it. Another statement whose
// rows are still unread, or a text result streaming from it, holds it. A
// call that starts new work then fails with "Commands out of sync", as a text
// query does; one that ends the statement's work (close, free_result, reset,
// the destructor) must not fail and never waits on the holder: another
// statement's rows are read into memory first, where it can still fetch them,
// and a streaming result is cut off as when its link closes.
bool connection_free(stmt_resource *s, bool ending) {
    link_resource *link = link_of(s);
    MYSQL *mysql = s->stmt->mysql;
    if (!link || !link->mysql || !mysql) {
        return true;
    }
    if (ending) {
        rpl_settle(link->mysql, mysql);
    }
    rpl_server *server = rpl_find(link->mysql, mysql);
    MYSQL_STMT *other = server && server->reader != s->stmt ? server->reader : nullptr;
    bool streaming = php_mysqli_streaming_connection(link) == mysql;
    if (!other && !streaming) {
        return true;
    }
    if (!ending) {
        report_out_of_sync(s->stmt);
        return false;
    }
    if (streaming) {
        php_mysqli_end_streaming(link);
    }
    if (other) {
        if (mysql_stmt_store_result(other) != 0) {
            mysql_stmt_free_result(other);
        }
        server->reader = nullptr;
    }
    return true;
}

// The statement no longer reads rows from its connection.
void reader_done(stmt_resource *s) {
    link_resource *link = link_of(s);
    if (link && link->mysql && s->stmt) {
        rpl_reader_done(link->mysql, s->stmt);
    }
}

// Everything that belongs to one prepared statement. PHP code run by the
// variables' destructors finds the statement closed.
void close_statement(stmt_resource *s) {
    free_columns(s);
    kept_variables params = take_params(s);
    kept_variables results = take_variables(&s->results, &s->result_total);
    if (s->stmt) {
        (void)connection_free(s, true);
        reader_done(s);
        close_keeping_error(s->stmt);
    }
    s->stmt = nullptr;
    if (s->query) {
        zend_string_release(s->query);
    }
    s->query = nullptr;
    release_variables(params);
    release_variables(results);
}

// Makes the statement's connection ready and the one its link reports on;
// false after reporting.
bool take_connection(stmt_resource *s) {
    link_resource *link = link_of(s);
    MYSQL *mysql = s->stmt->mysql;
    if (link && link->mysql && mysql && !rpl_take(link->mysql, mysql)) {
        php_mysqli_report_client_error(mysql);
        return false;
    }
    return true;
}

// Prepares a closed statement on the connection the routing picks for it;
// false after reporting.
bool prepare_statement(stmt_resource *s, link_resource *link, const char *query, size_t length) {
    rpl_server *server = rpl_route(link->mysql, query, length);
    if (!rpl_take(link->mysql, server->mysql)) {
        php_mysqli_report_client_error(server->mysql);
        return false;
    }
    if (server->reader || php_mysqli_streaming_connection(link) == server->mysql) {
        set_connection_error(server->mysql, CR_COMMANDS_OUT_OF_SYNC, "HY000", out_of_sync_text);
        php_mysqli_report_client_error(server->mysql);
        return false;
    }
    s->epoch = next_epoch();
    s->stmt = mysql_stmt_init(server->mysql);
    if (!s->stmt) {
        php_mysqli_report_client_error(server->mysql);
        return false;
    }
    if (mysql_stmt_prepare(s->stmt, query, length) != 0) {
        report_stmt_error(s->stmt);
        close_keeping_error(s->stmt);
        s->stmt = nullptr;
        return false;
    }
    s->query = zend_string_init(query, length, 0);
    return true;
}

stmt_resource *attach_resource(zend_object *statement, zend_object *link) {
    auto *s = static_cast<stmt_resource *>(ecalloc(1, sizeof(stmt_resource)));
    s->epoch = next_epoch();
    GC_ADDREF(link);
    s->link = link;
    php_mysqli_fetch_object(statement)->ptr = s;
    return s;
}

// What bind_param's letters and variables give the library for one execute.
// Strings are kept in texts until the statement has run.
struct param_binding {
    // The four arrays share the parameter's index. Each entry here points into integers, reals or
    // texts, so those must stay in place until mysql_stmt_execute has read them.
    MYSQL_BIND *binds;
    zend_string **texts;
    long long *integers;
    double *reals;
    uint32_t count;
};

// A count of 0 leaves the pointers null, which binding_free accepts. Zeroed entries mean no text
// to release and no optional pointers for the library to follow.
param_binding binding_new(uint32_t count) {
    param_binding b{};
    b.count = count;
    if (count) {
        b.binds = static_cast<MYSQL_BIND *>(ecalloc(count, sizeof(MYSQL_BIND)));
        b.texts = static_cast<zend_string **>(ecalloc(count, sizeof(zend_string *)));
        b.integers = static_cast<long long *>(ecalloc(count, sizeof(long long)));
        b.reals = static_cast<double *>(ecalloc(count, sizeof(double)));
    }
    return b;
}

void binding_free(param_binding *b) {
    // Only string and blob parameters have a text; numbers, NULLs and long data leave the entry
    // null.
    for (uint32_t i = 0; i < b->count; i++) {
        if (b->texts[i]) {
            zend_string_release(b->texts[i]);
        }
    }
    if (b->count) {
        efree(b->binds);
        efree(b->texts);
        efree(b->integers);
        efree(b->reals);
    }
}

// The string is held by reference in texts, so the buffer stays valid even when value was a number
// converted just for this call. Zero bytes in the data are kept, as the length is passed
// explicitly.
void bind_text(param_binding *b, uint32_t i, zval *value, enum_field_types type) {
    b->texts[i] = zval_get_string(value);
    b->binds[i].buffer_type = type;
    b->binds[i].buffer = ZSTR_VAL(b->texts[i]);
    // No length pointer is set, so the library takes this as the length of the data.
    b->binds[i].buffer_length = ZSTR_LEN(b->texts[i]);
}

void bind_value(param_binding *b, uint32_t i, zval *value, char type) {
    // bind_param stores references, and the value behind them is what gets sent. Values from
    // execute's array may be references too.
    ZVAL_DEREF(value);
    MYSQL_BIND &bind = b->binds[i];
    // NULL wins over the type letter: a null variable bound as 'i' is sent as NULL, not as 0.
    if (Z_TYPE_P(value) == IS_NULL) {
        bind.buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    switch (type) {
    case 'i':
        // Converts by PHP's integer rules, so the string "12abc" goes out as 12. The number is
        // stored in the binding because the library keeps only its address.
        b->integers[i] = zval_get_long(value);
        bind.buffer_type = MYSQL_TYPE_LONGLONG;
        bind.buffer = &b->integers[i];
        break;
    case 'd':
        b->reals[i] = zval_get_double(value);
        bind.buffer_type = MYSQL_TYPE_DOUBLE;
        bind.buffer = &b->reals[i];
        break;
    case 'b':
        bind_text(b, i, value, MYSQL_TYPE_LONG_BLOB);
        break;
    default:
        bind_text(b, i, value, MYSQL_TYPE_STRING);
        break;
    }
}

// Converts bind_param's variables as they are now. Conversions may run PHP
// code (__toString, the handler of a conversion warning) that binds, closes
// or prepares the statement again, so they work on copies of the variables.
void convert_variables(stmt_resource *s, param_binding *b) {
    uint32_t count = s->param_total;
    *b = binding_new(count);
    if (count == 0) {
        return;
    }
    auto *values = static_cast<zval *>(safe_emalloc(count, sizeof(zval), 0));
    char *types = estrndup(s->types, count);
    for (uint32_t i = 0; i < count; i++) {
        // Data sent in pieces needs no conversion.
        if (s->long_data[i]) {
            ZVAL_NULL(&values[i]);
        } else {
            ZVAL_COPY(&values[i], &s->params[i]);
        }
    }
    for (uint32_t i = 0; i < count; i++) {
        bind_value(b, i, &values[i], types[i]);
    }
    for (uint32_t i = 0; i < count; i++) {
        zval_ptr_dtor(&values[i]);
    }
    efree(values);
    efree(types);
}

// Converts execute()'s values, every one as a string.
void convert_values(HashTable *values, param_binding *b) {
    *b = binding_new(zend_hash_num_elements(values));
    uint32_t i = 0;
    zval *value;
    ZEND_HASH_FOREACH_VAL(values, value) {
        bind_value(b, i++, value, 's');
    }
    ZEND_HASH_FOREACH_END();
}

// Converts the parameters of the statement an object holds and hands them to
// the library: execute()'s values when given, else bind_param's variables.
// The statement again (it may have changed meanwhile), or null after reporting.
stmt_resource *bind_converted(zend_object *object, stmt_resource *s, HashTable *values,
                              param_binding *b) {
    stmt_pin pinned = pin(object, s);
    if (values) {
        convert_values(values, b);
    } else {
        convert_variables(s, b);
    }
    s = repin(pinned);
    if (!s || b->count == 0) {
        return s;
    }
    // A parameter whose data came in pieces is sent by the library as such.
    for (uint32_t i = 0; !values && i < b->count; i++) {
        if (s->long_data[i]) {
            b->binds[i] = MYSQL_BIND{};
            b->binds[i].buffer_type = MYSQL_TYPE_LONG_BLOB;
        }
    }
    if (mysql_stmt_bind_param(s->stmt, b->binds) != 0) {
        report_stmt_error(s->stmt);
        return nullptr;
    }
    s->params_bound = !values;
    return s;
}

// The output binding of the result set: numbers as numbers, the rest as text.
bool bind_columns(stmt_resource *s) {
    // Runs after each successful execute, replacing the previous metadata and slots.
    free_columns(s);
    s->fields = mysql_stmt_result_metadata(s->stmt);
    if (!s->fields) {
        // No metadata and no error means a statement without rows, such as an INSERT. That is a
        // success: columns stays null and next_values reports the end at once.
        return mysql_stmt_errno(s->stmt) == 0;
    }
    unsigned int count = mysql_num_fields(s->fields);
    // The array belongs to s->fields and is gone once that is freed.
    MYSQL_FIELD *fields = mysql_fetch_fields(s->fields);
    s->column_count = count;
    s->columns = static_cast<MYSQL_BIND *>(ecalloc(count, sizeof(MYSQL_BIND)));
    s->slots = static_cast<column_slot *>(ecalloc(count, sizeof(column_slot)));
    for (unsigned int i = 0; i < count; i++) {
        MYSQL_BIND &bind = s->columns[i];
        column_slot &slot = s->slots[i];
        // Set for every column, whatever its type, so that column_value can test for NULL first
        // and compare the full length of a text with the room it had.
        bind.is_null = &slot.is_null;
        bind.error = &slot.error;
        bind.length = &slot.length;
        if (php_mysqli_integer_type(fields[i].type)) {
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &slot.number.integer;
            // Used twice: the library converts by it, and column_value later decides by it how to
            // read the 64 bits.
            bind.is_unsigned = (fields[i].flags & UNSIGNED_FLAG) != 0;
        } else if (fields[i].type == MYSQL_TYPE_FLOAT) {
            bind.buffer_type = MYSQL_TYPE_FLOAT;
            bind.buffer = &slot.number.single;
        } else if (fields[i].type == MYSQL_TYPE_DOUBLE) {
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &slot.number.real;
        } else {
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = slot.text;
            // The library writes at most this much and puts the full length in slot.length. A
            // 300-byte value thus leaves 256 bytes here and a length of 300.
            bind.buffer_length = text_capacity;
        }
    }
    // From here on each mysql_stmt_fetch writes into the slots, so they must neither move nor be
    // freed before the next binding.
    if (mysql_stmt_bind_result(s->stmt, s->columns) != 0) {
        report_stmt_error(s->stmt);
        return false;
    }
    return true;
}

// A FLOAT shown with the digits it has, not those of its double widening.
double float_value(float value, unsigned int decimals) {
    // Going through decimal text drops the noise of widening: the float nearest 1.1 is about
    // 1.10000002384 as a double. With 2 decimals it prints as "1.10", otherwise with FLT_DIG
    // digits as "1.1", and both parse back to 1.1. The largest floats have 39 digits before the
    // point, so the buffer can only cut off decimals.
    char text[64];
    if (decimals < 31) {
        snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), static_cast<double>(value));
    } else {
        snprintf(text, sizeof text, "%.*g", FLT_DIG, static_cast<double>(value));
    }
    return zend_strtod(text, nullptr);
}

void column_value(stmt_resource *s, unsigned int i, zval *cell) {
    column_slot &slot = s->slots[i];
    MYSQL_BIND &bind = s->columns[i];
    const MYSQL_FIELD *field = mysql_fetch_field_direct(s->fields, i);
    if (slot.is_null) {
        ZVAL_NULL(cell);
        return;
    }
    switch (bind.buffer_type) {
    case MYSQL_TYPE_LONGLONG:
        if (bind.is_unsigned) {
            php_mysqli_set_unsigned(cell, static_cast<uint64_t>(slot.number.integer));
        } else {
            php_mysqli_set_signed(cell, slot.number.integer);
        }
        return;
    case MYSQL_TYPE_FLOAT:
        ZVAL_DOUBLE(cell, float_value(slot.number.single, field->decimals));
        return;
    case MYSQL_TYPE_DOUBLE:
        ZVAL_DOUBLE(cell, slot.number.real);
        return;
    default:
        break;
    }
    if (slot.length <= text_capacity) {
        ZVAL_STRINGL(cell, slot.text, slot.length);
        return;
    }
    zend_string *text = zend_string_alloc(slot.length, 0);
    MYSQL_BIND whole{};
    unsigned long length = 0;
    whole.buffer_type = MYSQL_TYPE_STRING;
    whole.buffer = ZSTR_VAL(text);
    whole.buffer_length = slot.length;
    whole.length = &length;
    if (mysql_stmt_fetch_column(s->stmt, &whole, i, 0) != 0) {
        length = 0;
    }
    ZSTR_LEN(text) = length < slot.length ? length : slot.length;
    ZSTR_VAL(text)[ZSTR_LEN(text)] = '\0';
    ZVAL_STR(cell, text);
}

// The next row as a list of values: 1, 0 at the end, -1 after reporting.
int next_values(stmt_resource *s, zval *values) {
    if (!s->columns) {
        return 0;
    }
    int status = mysql_stmt_fetch(s->stmt);
    if (status == MYSQL_NO_DATA || status == 1) {
        reader_done(s);
    }
    if (status == MYSQL_NO_DATA) {
        return 0;
    }
    if (status == 1) {
        report_stmt_error(s->stmt);
        return -1;
    }
    array_init_size(values, s->column_count);
    for (unsigned int i = 0; i < s->column_count; i++) {
        zval cell;
        column_value(s, i, &cell);
        add_next_index_zval(values, &cell);
    }
    return 1;
}

// Reads and drops the result sets a CALL still owes, so that the statement
// can run again.
void drop_result_sets(MYSQL_STMT *stmt) {
    mysql_stmt_free_result(stmt);
    while (mysql_stmt_more_results(stmt) && mysql_stmt_next_result(stmt) == 0) {
        mysql_stmt_free_result(stmt);
    }
}

// Rows left on the connection keep it busy until they are read; once none
// are left, the statement no longer holds it.
void mark_reader(stmt_resource *s) {
    MYSQL *mysql = s->stmt->mysql;
    link_resource *link = link_of(s);
    if (!mysql || !link || !link->mysql) {
        return;
    }
    if (mysql->status == MYSQL_STATUS_READY) {
        reader_done(s);
    } else if (rpl_server *server = rpl_find(link->mysql, mysql)) {
        server->reader = s->stmt;
    }
}

// Runs the statement an object holds with execute()'s values, or with
// bind_param's variables when there are none; false after reporting.
bool run(zend_object *object, stmt_resource *s, HashTable *values) {
    if (!usable_link(s)) {
        return false;
    }
    param_binding b{};
    s = bind_converted(object, s, values, &b);
    if (!s || !connection_free(s, false)) {
        binding_free(&b);
        return false;
    }
    if (!take_connection(s)) {
        binding_free(&b);
        return false;
    }
    drop_result_sets(s->stmt);
    reader_done(s);
    s->stored = false;
    int failed = mysql_stmt_execute(s->stmt);
    binding_free(&b);
    if (s->long_data) {
        memset(s->long_data, 0, s->param_total * sizeof(bool));
    }
    if (failed) {
        report_stmt_error(s->stmt);
        return false;
    }
    if (!bind_columns(s)) {
        return false;
    }
    mark_reader(s);
    MYSQL *mysql = s->stmt->mysql;
    if (mysql) {
        php_mysqli_report_statement_index(mysql, ZSTR_VAL(s->query));
    }
    return !EG(exception);
}

// execute()'s array: a list with one value for each parameter.
bool valid_values(stmt_resource *s, HashTable *values, uint32_t argument) {
    if (!values) {
        return true;
    }
    // Elements are bound by position, so keys must run 0, 1, 2 in order; gaps or names are refused
    // instead of being ignored.
    if (!zend_array_is_list(values)) {
        zend_argument_value_error(argument, "must be a list array");
        return false;
    }
    // Needs a prepared statement: callers check that before they come here. The argument number
    // serves only the error messages.
    uint32_t wanted = static_cast<uint32_t>(mysql_stmt_param_count(s->stmt));
    if (zend_hash_num_elements(values) != wanted) {
        zend_argument_value_error(argument, "must consist of exactly %u elements, %u present",
                                  wanted, zend_hash_num_elements(values));
        return false;
    }
    return true;
}

// References to the variables of a by-reference variadic argument list.
void keep_variables(zval *arguments, uint32_t count, zval **target, uint32_t *target_count) {
    *target = count ? static_cast<zval *>(safe_emalloc(count, sizeof(zval), 0)) : nullptr;
    for (uint32_t i = 0; i < count; i++) {
        // Copies the reference itself and adds to its count, so the entry and the caller's
        // variable share one value. That lets execute see later changes and lets fetch write back.
        // free_variables undoes it.
        ZVAL_COPY(&(*target)[i], &arguments[i]);
    }
    *target_count = count;
}

// Reads the rows that are still left, so rows already taken by fetch are missing from the result.
// Memory grows with the number of rows, as they are collected before the result object is made.
void rows_result(stmt_resource *s, zval *return_value) {
    // No metadata means that the statement has not been executed or gives no rows.
    if (!s->fields) {
        RETURN_FALSE;
    }
    HashTable *rows = zend_new_array(0);
    zval values;
    int status;
    while ((status = next_values(s, &values)) == 1) {
        zend_hash_next_index_insert_new(rows, &values);
    }
    // A failure midway drops the rows read so far; a partial result is not returned.
    if (status < 0) {
        zend_array_destroy(rows);
        RETURN_FALSE;
    }
    // The statement keeps s->fields and frees it in free_columns, while rows is handed over and
    // not freed here.
    php_mysqli_result_wrap_rows(return_value, s->fields, rows);
}

// Adapts a fill function to a property read handler: 0 when v has been set, 1 when the statement
// was not usable and v is untouched.
template <void (*fill)(stmt_resource *, zval *)> int stmt_read(mysqli_object *object, zval *v) {
    zval self;
    // A borrowed zval that takes no reference on the object, hence no destructor call for it.
    ZVAL_OBJ(&self, &object->zo);
    stmt_resource *s = fetch_stmt(&self);
    if (!s) {
        return 1;
    }
    fill(s, v);
    return 0;
}

void fill_num_rows(stmt_resource *s, zval *v) {
    php_mysqli_set_count(v, mysql_stmt_num_rows(s->stmt));
}
void fill_affected_rows(stmt_resource *s, zval *v) {
    php_mysqli_set_count(v, mysql_stmt_affected_rows(s->stmt));
}
void fill_insert_id(stmt_resource *s, zval *v) {
    php_mysqli_set_count(v, mysql_stmt_insert_id(s->stmt));
}
void fill_param_count(stmt_resource *s, zval *v) {
    ZVAL_LONG(v, static_cast<zend_long>(mysql_stmt_param_count(s->stmt)));
}
void fill_field_count(stmt_resource *s, zval *v) {
    ZVAL_LONG(v, mysql_stmt_field_count(s->stmt));
}
void fill_errno(stmt_resource *s, zval *v) {
    ZVAL_LONG(v, mysql_stmt_errno(s->stmt));
}
void fill_error(stmt_resource *s, zval *v) {
    ZVAL_STRING(v, mysql_stmt_error(s->stmt));
}
void fill_sqlstate(stmt_resource *s, zval *v) {
    ZVAL_STRING(v, mysql_stmt_sqlstate(s->stmt));
}
void fill_error_list(stmt_resource *s, zval *v) {
    php_mysqli_error_list(v, mysql_stmt_errno(s->stmt), mysql_stmt_sqlstate(s->stmt),
                          mysql_stmt_error(s->stmt));
}
void fill_id(stmt_resource *s, zval *v) {
    php_mysqli_set_unsigned(v, s->stmt->stmt_id);
}

// Adapts the same fill functions to PHP functions, so a property and the function of the same name
// agree. If the statement is not usable, the return value stays null.
template <void (*fill)(stmt_resource *, zval *)> void stmt_function(INTERNAL_FUNCTION_PARAMETERS) {
    if (stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        fill(s, return_value);
    }
}

} // namespace

// Every entry has a reader and a null in the writer's place; the entry with the null name ends the
// table.
const mysqli_property_entry mysqli_stmt_property_entries[] = {
    MYSQLI_PROPERTY("affected_rows", stmt_read<fill_affected_rows>, nullptr),
    MYSQLI_PROPERTY("insert_id", stmt_read<fill_insert_id>, nullptr),
    MYSQLI_PROPERTY("num_rows", stmt_read<fill_num_rows>, nullptr),
    MYSQLI_PROPERTY("param_count", stmt_read<fill_param_count>, nullptr),
    MYSQLI_PROPERTY("field_count", stmt_read<fill_field_count>, nullptr),
    MYSQLI_PROPERTY("errno", stmt_read<fill_errno>, nullptr),
    MYSQLI_PROPERTY("error", stmt_read<fill_error>, nullptr),
    MYSQLI_PROPERTY("error_list", stmt_read<fill_error_list>, nullptr),
    MYSQLI_PROPERTY("sqlstate", stmt_read<fill_sqlstate>, nullptr),
    MYSQLI_PROPERTY("id", stmt_read<fill_id>, nullptr),
    {nullptr, 0, nullptr, nullptr},
};

bool php_mysqli_stmt_prepared(mysqli_object *record) {
    auto *s = static_cast<stmt_resource *>(record->ptr);
    return s && s->stmt && s->stmt->mysql;
}

void php_mysqli_stmt_release(mysqli_object *record) {
    auto *s = static_cast<stmt_resource *>(record->ptr);
    if (!s) {
        return;
    }
    record->ptr = nullptr;
    close_statement(s);
    zend_object *link = s->link;
    efree(s);
    OBJ_RELEASE(link);
}

// On success target owns the new statement. On failure the half-made object is destroyed and
// target is left undefined, so the caller has nothing to free.
bool php_mysqli_stmt_prepare_new(zval *target, zend_object *link_object, link_resource *resource,
                                 const char *query, size_t length) {
    object_init_ex(target, mysqli_stmt_class_entry);
    stmt_resource *s = attach_resource(Z_OBJ_P(target), link_object);
    if (!prepare_statement(s, resource, query, length)) {
        zval_ptr_dtor(target);
        ZVAL_UNDEF(target);
        return false;
    }
    return true;
}

bool php_mysqli_stmt_execute_values(zend_object *statement, HashTable *values, uint32_t argument) {
    stmt_resource *s = resource_of(statement);
    return valid_values(s, values, argument) && run(statement, s, values);
}

void php_mysqli_stmt_result(zend_object *statement, zval *return_value) {
    zval object;
    ZVAL_OBJ(&object, statement);
    stmt_resource *s = fetch_stmt(&object);
    if (!s) {
        RETURN_FALSE;
    }
    if (mysql_stmt_field_count(s->stmt) == 0) {
        RETURN_TRUE;
    }
    rows_result(s, return_value);
}

ZEND_METHOD(mysqli_stmt, __construct) {
    zval *link;
    char *query = nullptr;
    size_t length = 0;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "O|s!", &link, mysqli_link_class_entry, &query,
                              &length) == FAILURE) {
        return;
    }
    if (!php_mysqli_fetch_link_object(Z_OBJ_P(link))) {
        return;
    }
    // What the object held goes first: its variables' destructors may run
    // PHP code, even code that closes the link.
    php_mysqli_stmt_release(php_mysqli_fetch_object(Z_OBJ_P(ZEND_THIS)));
    if (php_mysqli_fetch_object(Z_OBJ_P(ZEND_THIS))->ptr) {
        warn_changed(Z_OBJ_P(ZEND_THIS));
        return;
    }
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    stmt_resource *s = attach_resource(Z_OBJ_P(ZEND_THIS), Z_OBJ_P(link));
    if (query) {
        (void)prepare_statement(s, resource, query, length);
    }
}

PHP_FUNCTION(mysqli_stmt_init) {
    zval *link;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O", &link,
                                     mysqli_link_class_entry) == FAILURE) {
        return;
    }
    if (!php_mysqli_fetch_link_object(Z_OBJ_P(link))) {
        return;
    }
    // The result has a link but no prepared statement, so apart from prepare its functions warn
    // until a query is given.
    object_init_ex(return_value, mysqli_stmt_class_entry);
    attach_resource(Z_OBJ_P(return_value), Z_OBJ_P(link));
}

PHP_FUNCTION(mysqli_stmt_prepare) {
    zval *object;
    char *query;
    size_t length;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os", &object,
                                     mysqli_stmt_class_entry, &query, &length) == FAILURE) {
        return;
    }
    stmt_resource *s = resource_of(Z_OBJ_P(object));
    if (!s) {
        php_mysqli_warn_fetch(Z_OBJ_P(object));
        return;
    }
    if (!usable_link(s)) {
        return;
    }
    // Closing runs the old variables' destructors, which may run PHP code:
    // the statement and its link are looked up again afterwards.
    close_statement(s);
    s = resource_of(Z_OBJ_P(object));
    if (!s) {
        php_mysqli_warn_fetch(Z_OBJ_P(object));
        return;
    }
    if (s->stmt) {
        warn_changed(Z_OBJ_P(object));
        RETURN_FALSE;
    }
    link_resource *link = usable_link(s);
    if (!link) {
        return;
    }
    RETURN_BOOL(prepare_statement(s, link, query, length));
}

PHP_FUNCTION(mysqli_stmt_bind_param) {
    zval *object, *variables = nullptr;
    char *types;
    size_t types_length;
    uint32_t count = 0;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Os*", &object,
                                     mysqli_stmt_class_entry, &types, &types_length, &variables,
                                     &count) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_stmt(object);
    if (!s) {
        return;
    }
    uint32_t types_argument = php_mysqli_argument_number(getThis(), 1);
    if (types_length == 0) {
        zend_argument_value_error(types_argument, "cannot be empty");
        return;
    }
    if (types_length != count) {
        zend_argument_count_error("The number of elements in the type definition string must "
                                  "match the number of bind variables");
        return;
    }
    if (count != mysql_stmt_param_count(s->stmt)) {
        zend_argument_count_error("The number of variables must match the number of parameters "
                                  "in the prepared statement");
        return;
    }
    for (size_t i = 0; i < types_length; i++) {
        if (types[i] != 'i' && types[i] != 'd' && types[i] != 's' && types[i] != 'b') {
            zend_argument_value_error(types_argument,
                                      "must only contain the \"b\", \"d\", \"i\", \"s\" type "
                                      "specifiers");
            return;
        }
    }
    kept_variables old = take_params(s);
    keep_variables(variables, count, &s->params, &s->param_total);
    s->types = static_cast<char *>(emalloc(count + 1));
    memcpy(s->types, types, count + 1);
    s->long_data = static_cast<bool *>(ecalloc(count + 1, sizeof(bool)));
    release_variables(old);
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_execute) {
    zval *object;
    HashTable *values = nullptr;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O|h!", &object,
                                     mysqli_stmt_class_entry, &values) == FAILURE) {
        return;
    }
    // A statement of a closed link gives false, from run().
    stmt_resource *s = fetch_prepared(object);
    if (!s || !valid_values(s, values, php_mysqli_argument_number(getThis(), 1))) {
        return;
    }
    RETURN_BOOL(run(Z_OBJ_P(object), s, values));
}

// Sends a parameter's data in pieces; the parameters are bound first if
// execute() has not bound them yet.
PHP_FUNCTION(mysqli_stmt_send_long_data) {
    zval *object;
    zend_long number;
    char *data;
    size_t length;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Ols", &object,
                                     mysqli_stmt_class_entry, &number, &data, &length) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_stmt(object);
    if (!s) {
        return;
    }
    if (number < 0 || static_cast<zend_ulong>(number) >= s->param_total) {
        zend_argument_value_error(php_mysqli_argument_number(getThis(), 1),
                                  "must be greater than or equal to 0 and less than the number "
                                  "of bound parameters");
        return;
    }
    if (!s->params_bound) {
        param_binding b{};
        s = bind_converted(Z_OBJ_P(object), s, nullptr, &b);
        binding_free(&b);
        if (!s) {
            RETURN_FALSE;
        }
    }
    if (!connection_free(s, false)) {
        RETURN_FALSE;
    }
    if (mysql_stmt_send_long_data(s->stmt, static_cast<unsigned int>(number), data, length) != 0) {
        report_stmt_error(s->stmt);
        RETURN_FALSE;
    }
    s->long_data[number] = true;
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_bind_result) {
    zval *object, *variables = nullptr;
    uint32_t count = 0;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O*", &object,
                                     mysqli_stmt_class_entry, &variables, &count) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_stmt(object);
    if (!s) {
        return;
    }
    if (count != mysql_stmt_field_count(s->stmt)) {
        zend_argument_count_error("Number of bind variables doesn't match number of fields in "
                                  "prepared statement");
        return;
    }
    kept_variables old = take_variables(&s->results, &s->result_total);
    keep_variables(variables, count, &s->results, &s->result_total);
    release_variables(old);
    RETURN_TRUE;
}

// Fills the bound variables with the next row: true, null after the last
// row, false on failure.
PHP_FUNCTION(mysqli_stmt_fetch) {
    stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!s) {
        return;
    }
    zval values;
    int status = next_values(s, &values);
    if (status == 0) {
        RETURN_NULL();
    }
    if (status < 0) {
        RETURN_FALSE;
    }
    // The old values' destructors may run PHP code that closes or binds the
    // statement again, so the assignments go through copies of the variables.
    uint32_t count = s->result_total;
    zval *targets = count ? static_cast<zval *>(safe_emalloc(count, sizeof(zval), 0)) : nullptr;
    for (uint32_t i = 0; i < count; i++) {
        ZVAL_COPY(&targets[i], &s->results[i]);
    }
    for (uint32_t i = 0; i < count && !EG(exception); i++) {
        zval *cell = zend_hash_index_find(Z_ARRVAL(values), i);
        if (!cell) {
            break;
        }
        Z_TRY_ADDREF_P(cell);
        ZEND_TRY_ASSIGN_REF_VALUE(&targets[i], cell);
    }
    release_variables({targets, count});
    zval_ptr_dtor(&values);
    if (EG(exception)) {
        return;
    }
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_get_result) {
    if (stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        rows_result(s, return_value);
    }
}

PHP_FUNCTION(mysqli_stmt_store_result) {
    stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!s) {
        return;
    }
    if (mysql_stmt_store_result(s->stmt) != 0) {
        report_stmt_error(s->stmt);
        RETURN_FALSE;
    }
    reader_done(s);
    s->stored = true;
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_result_metadata) {
    stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!s) {
        return;
    }
    // A metadata set of its own, apart from s->fields, so it works before execute and can be freed
    // here without disturbing fetch.
    MYSQL_RES *fields = mysql_stmt_result_metadata(s->stmt);
    if (!fields) {
        // Null without an error just means that the query gives no rows; that returns false
        // without a report.
        if (mysql_stmt_errno(s->stmt) != 0) {
            report_stmt_error(s->stmt);
        }
        RETURN_FALSE;
    }
    // The result object has columns but no rows.
    php_mysqli_result_wrap_rows(return_value, fields, zend_new_array(0));
    mysql_free_result(fields);
}

PHP_FUNCTION(mysqli_stmt_data_seek) {
    zval *object;
    zend_long offset;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Ol", &object,
                                     mysqli_stmt_class_entry, &offset) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_stmt(object);
    if (!s) {
        return;
    }
    if (offset < 0) {
        zend_argument_value_error(php_mysqli_argument_number(getThis(), 1),
                                  "must be greater than or equal to 0");
        return;
    }
    // Rows that are not held here cannot be sought; the library would lose
    // its way on the next execute.
    if (s->stored) {
        mysql_stmt_data_seek(s->stmt, static_cast<my_ulonglong>(offset));
    }
}

PHP_FUNCTION(mysqli_stmt_attr_get) {
    zval *object;
    zend_long attribute;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Ol", &object,
                                     mysqli_stmt_class_entry, &attribute) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_stmt(object);
    if (!s) {
        return;
    }
    unsigned long value = 0;
    // For this attribute the library writes a my_bool, for the other two an unsigned long, so each
    // needs a variable of its own size.
    if (attribute == STMT_ATTR_UPDATE_MAX_LENGTH) {
        my_bool flag = 0;
        if (mysql_stmt_attr_get(s->stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &flag) == 0) {
            value = flag;
        }
    } else if (attribute == STMT_ATTR_CURSOR_TYPE || attribute == STMT_ATTR_PREFETCH_ROWS) {
        mysql_stmt_attr_get(s->stmt, static_cast<enum_stmt_attr_type>(attribute), &value);
    } else {
        zend_argument_value_error(php_mysqli_argument_number(getThis(), 1),
                                  "must be one of the MYSQLI_STMT_ATTR_* constants");
        return;
    }
    RETURN_LONG(static_cast<zend_long>(value));
}

PHP_FUNCTION(mysqli_stmt_attr_set) {
    zval *object;
    zend_long attribute, value;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "Oll", &object,
                                     mysqli_stmt_class_entry, &attribute, &value) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_stmt(object);
    if (!s) {
        return;
    }
    uint32_t value_argument = php_mysqli_argument_number(getThis(), 2);
    my_bool failed;
    if (attribute == STMT_ATTR_UPDATE_MAX_LENGTH) {
        // As in attr_get, the library reads a my_bool here; any nonzero value turns the option on.
        my_bool flag = value != 0;
        failed = mysql_stmt_attr_set(s->stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &flag);
    } else if (attribute == STMT_ATTR_CURSOR_TYPE || attribute == STMT_ATTR_PREFETCH_ROWS) {
        // The library takes an unsigned number, and a negative one would turn into a huge count:
        // -1 becomes the largest unsigned long.
        if (value < 0) {
            zend_argument_value_error(value_argument, "must be greater than or equal to 0");
            return;
        }
        unsigned long number = static_cast<unsigned long>(value);
        failed = mysql_stmt_attr_set(s->stmt, static_cast<enum_stmt_attr_type>(attribute), &number);
    } else {
        // The attribute is the argument just before the value.
        zend_argument_value_error(value_argument - 1,
                                  "must be one of the MYSQLI_STMT_ATTR_* constants");
        return;
    }
    // The library returns nonzero on failure, hence the negation.
    RETURN_BOOL(!failed);
}

PHP_FUNCTION(mysqli_stmt_reset) {
    stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!s) {
        return;
    }
    if (s->long_data) {
        memset(s->long_data, 0, s->param_total * sizeof(bool));
    }
    s->stored = false;
    (void)connection_free(s, true);
    reader_done(s);
    if (mysql_stmt_reset(s->stmt) != 0) {
        report_stmt_error(s->stmt);
        RETURN_FALSE;
    }
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_free_result) {
    if (stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        (void)connection_free(s, true);
        reader_done(s);
        mysql_stmt_free_result(s->stmt);
        s->stored = false;
    }
}

// Closing needs no connection: a statement whose link went away closes too.
PHP_FUNCTION(mysqli_stmt_close) {
    zval *object;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O", &object,
                                     mysqli_stmt_class_entry) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_prepared(object);
    if (!s) {
        return;
    }
    close_statement(s);
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_num_rows) {
    stmt_function<fill_num_rows>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_affected_rows) {
    stmt_function<fill_affected_rows>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_insert_id) {
    stmt_function<fill_insert_id>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_param_count) {
    stmt_function<fill_param_count>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_field_count) {
    stmt_function<fill_field_count>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_errno) {
    stmt_function<fill_errno>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_error) {
    stmt_function<fill_error>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_sqlstate) {
    stmt_function<fill_sqlstate>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}
PHP_FUNCTION(mysqli_stmt_error_list) {
    stmt_function<fill_error_list>(INTERNAL_FUNCTION_PARAM_PASSTHRU);
}

// Result sets after the first, as a CALL of a stored procedure gives them
// (its last one is the call's own status, without columns).
PHP_FUNCTION(mysqli_stmt_more_results) {
    if (stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        RETURN_BOOL(mysql_stmt_more_results(s->stmt));
    }
}

// Moves to the next result set; the variables of bind_result() are let go,
// since the next set may have other columns. False, with nothing changed,
// when there is none; false after reporting on failure.
PHP_FUNCTION(mysqli_stmt_next_result) {
    stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!s || !usable_link(s)) {
        return;
    }
    if (!mysql_stmt_more_results(s->stmt)) {
        RETURN_FALSE;
    }
    if (!connection_free(s, false)) {
        RETURN_FALSE;
    }
    // Released last: their destructors may run PHP code that closes the statement.
    kept_variables old = take_variables(&s->results, &s->result_total);
    s->stored = false;
    bool moved = mysql_stmt_next_result(s->stmt) == 0;
    if (moved) {
        mark_reader(s);
        moved = bind_columns(s);
    } else {
        reader_done(s);
        free_columns(s);
        report_stmt_error(s->stmt);
    }
    release_variables(old);
    RETURN_BOOL(moved);
}
