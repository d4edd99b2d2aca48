// SPDX-License-Identifier: MIT
// The statement class mysqli_stmt: prepared statements with bound
// parameters (integers, floats, strings, long data, NULL) and results in
// native types, fetched into bound variables or as a mysqli_result.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_exceptions.h"
}

#include <cfloat>
#include <cstdio>

namespace {

// Room for short string values; longer ones are fetched again at full length.
constexpr unsigned long text_capacity = 256;

// One result column as the client library fills it.
struct column_slot {
    union {
        long long integer;
        double real;
        float single;
    } number;
    char text[text_capacity];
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
};

stmt_resource *resource_of(zend_object *object) {
    return static_cast<stmt_resource *>(php_mysqli_fetch_object(object)->ptr);
}

// A statement that has been prepared; null after the fetch warning.
stmt_resource *fetch_stmt(zval *object) {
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

stmt_resource *stmt_only(INTERNAL_FUNCTION_PARAMETERS) {
    (void)return_value;
    zval *object;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O", &object,
                                     mysqli_stmt_class_entry) == FAILURE) {
        return nullptr;
    }
    return fetch_stmt(object);
}

void set_connection_error(MYSQL *mysql, unsigned int errorno, const char *sqlstate,
                          const char *error) {
    mysql->net.last_errno = errorno;
    snprintf(mysql->net.sqlstate, sizeof mysql->net.sqlstate, "%s", sqlstate);
    snprintf(mysql->net.last_error, sizeof mysql->net.last_error, "%s", error);
}

// A statement's failure is the link's failure too, as the link's error shows.
void report_stmt_error(MYSQL_STMT *stmt) {
    if (stmt->mysql) {
        set_connection_error(stmt->mysql, mysql_stmt_errno(stmt), mysql_stmt_sqlstate(stmt),
                             mysql_stmt_error(stmt));
    }
    if (MyG(report_mode) & MYSQLI_REPORT_ERROR) {
        php_mysqli_report_error(mysql_stmt_sqlstate(stmt), static_cast<int>(mysql_stmt_errno(stmt)),
                                mysql_stmt_error(stmt));
    }
}

// Closing a statement clears its connection's error, which the link still shows.
void close_keeping_error(MYSQL_STMT *stmt) {
    MYSQL *mysql = stmt->mysql;
    if (!mysql) {
        mysql_stmt_close(stmt);
        return;
    }
    unsigned int errorno = mysql->net.last_errno;
    char sqlstate[sizeof mysql->net.sqlstate], error[sizeof mysql->net.last_error];
    memcpy(sqlstate, mysql->net.sqlstate, sizeof sqlstate);
    memcpy(error, mysql->net.last_error, sizeof error);
    mysql_stmt_close(stmt);
    set_connection_error(mysql, errorno, sqlstate, error);
}

void free_variables(zval **variables, uint32_t *count) {
    for (uint32_t i = 0; i < *count; i++) {
        zval_ptr_dtor(&(*variables)[i]);
    }
    if (*variables) {
        efree(*variables);
    }
    *variables = nullptr;
    *count = 0;
}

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

void free_params(stmt_resource *s) {
    free_variables(&s->params, &s->param_total);
    if (s->types) {
        efree(s->types);
    }
    if (s->long_data) {
        efree(s->long_data);
    }
    s->types = nullptr;
    s->long_data = nullptr;
    s->params_bound = false;
}

// Everything that belongs to one prepared statement.
void close_statement(stmt_resource *s) {
    free_columns(s);
    free_params(s);
    free_variables(&s->results, &s->result_total);
    if (s->stmt) {
        close_keeping_error(s->stmt);
    }
    s->stmt = nullptr;
    if (s->query) {
        zend_string_release(s->query);
    }
    s->query = nullptr;
}

link_resource *usable_link(stmt_resource *s) {
    return php_mysqli_fetch_link_object(s->link);
}

// Makes the statement's connection ready and the one its link reports on.
void take_connection(stmt_resource *s) {
    link_resource *link = static_cast<link_resource *>(php_mysqli_fetch_object(s->link)->ptr);
    if (link && link->mysql && s->stmt->mysql) {
        rpl_take(link->mysql, s->stmt->mysql);
    }
}

// Prepares on the connection the routing picks for the statement; false
// after reporting.
bool prepare_statement(stmt_resource *s, link_resource *link, const char *query, size_t length) {
    close_statement(s);
    rpl_server *server = rpl_route(link->mysql, query, length);
    rpl_take(link->mysql, server->mysql);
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
    GC_ADDREF(link);
    s->link = link;
    php_mysqli_fetch_object(statement)->ptr = s;
    return s;
}

// What bind_param's letters and variables give the library for one execute.
// Strings are kept in texts until the statement has run.
struct param_binding {
    MYSQL_BIND *binds;
    zend_string **texts;
    long long *integers;
    double *reals;
    uint32_t count;
};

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

void bind_text(param_binding *b, uint32_t i, zval *value, enum_field_types type) {
    b->texts[i] = zval_get_string(value);
    b->binds[i].buffer_type = type;
    b->binds[i].buffer = ZSTR_VAL(b->texts[i]);
    b->binds[i].buffer_length = ZSTR_LEN(b->texts[i]);
}

void bind_value(param_binding *b, uint32_t i, zval *value, char type) {
    ZVAL_DEREF(value);
    MYSQL_BIND &bind = b->binds[i];
    if (Z_TYPE_P(value) == IS_NULL) {
        bind.buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    switch (type) {
    case 'i':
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

// Hands bind_param's variables, as they are now, to the library.
bool bind_params(stmt_resource *s, param_binding *b) {
    *b = binding_new(s->param_total);
    for (uint32_t i = 0; i < s->param_total; i++) {
        // A parameter whose data came in pieces is sent by the library as such.
        if (s->long_data[i]) {
            b->binds[i].buffer_type = MYSQL_TYPE_LONG_BLOB;
            continue;
        }
        bind_value(b, i, &s->params[i], s->types[i]);
    }
    if (mysql_stmt_bind_param(s->stmt, b->binds) != 0) {
        report_stmt_error(s->stmt);
        return false;
    }
    s->params_bound = true;
    return true;
}

// The output binding of the result set: numbers as numbers, the rest as text.
bool bind_columns(stmt_resource *s) {
    free_columns(s);
    s->fields = mysql_stmt_result_metadata(s->stmt);
    if (!s->fields) {
        return mysql_stmt_errno(s->stmt) == 0;
    }
    unsigned int count = mysql_num_fields(s->fields);
    MYSQL_FIELD *fields = mysql_fetch_fields(s->fields);
    s->column_count = count;
    s->columns = static_cast<MYSQL_BIND *>(ecalloc(count, sizeof(MYSQL_BIND)));
    s->slots = static_cast<column_slot *>(ecalloc(count, sizeof(column_slot)));
    for (unsigned int i = 0; i < count; i++) {
        MYSQL_BIND &bind = s->columns[i];
        column_slot &slot = s->slots[i];
        bind.is_null = &slot.is_null;
        bind.error = &slot.error;
        bind.length = &slot.length;
        if (php_mysqli_integer_type(fields[i].type)) {
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &slot.number.integer;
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
            bind.buffer_length = text_capacity;
        }
    }
    if (mysql_stmt_bind_result(s->stmt, s->columns) != 0) {
        report_stmt_error(s->stmt);
        return false;
    }
    return true;
}

// A FLOAT shown with the digits it has, not those of its double widening.
double float_value(float value, unsigned int decimals) {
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
        if (bind.is_unsigned &&
            static_cast<unsigned long long>(slot.number.integer) > ZEND_LONG_MAX) {
            ZVAL_STR(cell, zend_strpprintf(0, "%llu",
                                           static_cast<unsigned long long>(slot.number.integer)));
        } else {
            ZVAL_LONG(cell, static_cast<zend_long>(slot.number.integer));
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

// Runs the statement with what binding gives; false after reporting.
bool run(stmt_resource *s, bool (*bind)(stmt_resource *, param_binding *, HashTable *),
         HashTable *values) {
    if (!usable_link(s)) {
        return false;
    }
    take_connection(s);
    mysql_stmt_free_result(s->stmt);
    s->stored = false;
    param_binding b{};
    bool ok = bind(s, &b, values);
    if (ok && mysql_stmt_execute(s->stmt) != 0) {
        report_stmt_error(s->stmt);
        ok = false;
    }
    binding_free(&b);
    if (s->long_data) {
        memset(s->long_data, 0, s->param_total * sizeof(bool));
    }
    if (!ok) {
        return false;
    }
    if (!bind_columns(s)) {
        return false;
    }
    if (s->stmt->mysql) {
        php_mysqli_report_statement_index(s->stmt->mysql, ZSTR_VAL(s->query));
    }
    return !EG(exception);
}

bool bind_variables(stmt_resource *s, param_binding *b, HashTable *) {
    if (s->param_total == 0) {
        return true;
    }
    return bind_params(s, b);
}

bool bind_strings(stmt_resource *s, param_binding *b, HashTable *values) {
    if (!values) {
        return bind_variables(s, b, nullptr);
    }
    *b = binding_new(zend_hash_num_elements(values));
    uint32_t i = 0;
    zval *value;
    ZEND_HASH_FOREACH_VAL(values, value) {
        bind_value(b, i++, value, 's');
    }
    ZEND_HASH_FOREACH_END();
    s->params_bound = false;
    if (mysql_stmt_bind_param(s->stmt, b->binds) != 0) {
        report_stmt_error(s->stmt);
        return false;
    }
    return true;
}

// execute()'s array: a list with one value for each parameter.
bool valid_values(stmt_resource *s, HashTable *values, uint32_t argument) {
    if (!values) {
        return true;
    }
    if (!zend_array_is_list(values)) {
        zend_argument_value_error(argument, "must be a list array");
        return false;
    }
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
        ZVAL_COPY(&(*target)[i], &arguments[i]);
    }
    *target_count = count;
}

void rows_result(stmt_resource *s, zval *return_value) {
    if (!s->fields) {
        RETURN_FALSE;
    }
    HashTable *rows = zend_new_array(0);
    zval values;
    int status;
    while ((status = next_values(s, &values)) == 1) {
        zend_hash_next_index_insert_new(rows, &values);
    }
    if (status < 0) {
        zend_array_destroy(rows);
        RETURN_FALSE;
    }
    php_mysqli_result_wrap_rows(return_value, s->fields, rows);
}

template <void (*fill)(stmt_resource *, zval *)> int stmt_read(mysqli_object *object, zval *v) {
    zval self;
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
    ZVAL_LONG(v, static_cast<zend_long>(s->stmt->stmt_id));
}

template <void (*fill)(stmt_resource *, zval *)> void stmt_function(INTERNAL_FUNCTION_PARAMETERS) {
    if (stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        fill(s, return_value);
    }
}

} // namespace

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
    return s && s->stmt;
}

void php_mysqli_stmt_release(mysqli_object *record) {
    auto *s = static_cast<stmt_resource *>(record->ptr);
    if (!s) {
        return;
    }
    record->ptr = nullptr;
    close_statement(s);
    OBJ_RELEASE(s->link);
    efree(s);
}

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
    return valid_values(s, values, argument) && run(s, bind_strings, values);
}

void php_mysqli_stmt_result(zend_object *statement, zval *return_value) {
    stmt_resource *s = resource_of(statement);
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
    link_resource *resource = php_mysqli_fetch_link_object(Z_OBJ_P(link));
    if (!resource) {
        return;
    }
    php_mysqli_stmt_release(php_mysqli_fetch_object(Z_OBJ_P(ZEND_THIS)));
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
    free_params(s);
    keep_variables(variables, count, &s->params, &s->param_total);
    s->types = static_cast<char *>(emalloc(count + 1));
    memcpy(s->types, types, count + 1);
    s->long_data = static_cast<bool *>(ecalloc(count + 1, sizeof(bool)));
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_execute) {
    zval *object;
    HashTable *values = nullptr;
    if (zend_parse_method_parameters(ZEND_NUM_ARGS(), getThis(), "O|h!", &object,
                                     mysqli_stmt_class_entry, &values) == FAILURE) {
        return;
    }
    stmt_resource *s = fetch_stmt(object);
    if (!s || !valid_values(s, values, php_mysqli_argument_number(getThis(), 1))) {
        return;
    }
    RETURN_BOOL(run(s, bind_strings, values));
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
        bool bound = bind_params(s, &b);
        binding_free(&b);
        if (!bound) {
            RETURN_FALSE;
        }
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
    free_variables(&s->results, &s->result_total);
    keep_variables(variables, count, &s->results, &s->result_total);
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
    for (uint32_t i = 0; i < s->result_total; i++) {
        zval *cell = zend_hash_index_find(Z_ARRVAL(values), i);
        Z_TRY_ADDREF_P(cell);
        ZEND_TRY_ASSIGN_REF_VALUE(&s->results[i], cell);
    }
    zval_ptr_dtor(&values);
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
    s->stored = true;
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_result_metadata) {
    stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
    if (!s) {
        return;
    }
    MYSQL_RES *fields = mysql_stmt_result_metadata(s->stmt);
    if (!fields) {
        if (mysql_stmt_errno(s->stmt) != 0) {
            report_stmt_error(s->stmt);
        }
        RETURN_FALSE;
    }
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
        my_bool flag = value != 0;
        failed = mysql_stmt_attr_set(s->stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &flag);
    } else if (attribute == STMT_ATTR_CURSOR_TYPE || attribute == STMT_ATTR_PREFETCH_ROWS) {
        if (value < 0) {
            zend_argument_value_error(value_argument, "must be greater than or equal to 0");
            return;
        }
        unsigned long number = static_cast<unsigned long>(value);
        failed = mysql_stmt_attr_set(s->stmt, static_cast<enum_stmt_attr_type>(attribute), &number);
    } else {
        zend_argument_value_error(value_argument - 1,
                                  "must be one of the MYSQLI_STMT_ATTR_* constants");
        return;
    }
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
    if (mysql_stmt_reset(s->stmt) != 0) {
        report_stmt_error(s->stmt);
        RETURN_FALSE;
    }
    RETURN_TRUE;
}

PHP_FUNCTION(mysqli_stmt_free_result) {
    if (stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU)) {
        mysql_stmt_free_result(s->stmt);
        s->stored = false;
    }
}

PHP_FUNCTION(mysqli_stmt_close) {
    stmt_resource *s = stmt_only(INTERNAL_FUNCTION_PARAM_PASSTHRU);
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
