/* SPDX-License-Identifier: MIT */
/* The benchmark tasks done straight over Connector/C, the line the
 * extension is measured against: the same statements, rows and strings as
 * bench.php, with only the library's own work per row or call.
 *
 *   mysqli_bench_baseline TASK HOST PORT SOCKET USER PASSWORD DATABASE COUNT
 *
 * prints the seconds the task's measured part took; exits 1 on a failure. */
#include <mysql.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Times MySQL client library calls for one named task and prints the seconds taken. Control goes
   from main, which connects, through run, which picks the task by name, to a function that repeats
   the statement count times; run is called once to warm up and once under the clock. The escape
   tasks bypass run, since they do their own warm-up, timing and printing. The worker functions
   return 0 on success, and any other status ends up as the exit code. The clock is monotonic, so a
   change of the system time does not disturb the difference of two readings. */
static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int fail(MYSQL *mysql, const char *what) {
    fprintf(stderr, "%s: %s\n", what, mysql_error(mysql));
    return 1;
}

static int stmt_fail(MYSQL_STMT *stmt, const char *what) {
    fprintf(stderr, "%s: %s\n", what, mysql_stmt_error(stmt));
    return 1;
}

/* query + every row + free, as a script's query() and fetch loop. */
static int rows(MYSQL *mysql, const char *sql, int streamed, long count) {
    for (long n = 0; n < count; n++) {
        if (mysql_real_query(mysql, sql, (unsigned long)strlen(sql)) != 0) {
            return fail(mysql, "query");
        }
        /* Streamed rows are read from the server during the fetch loop; stored rows are all in
           client memory before the loop starts. */
        MYSQL_RES *result = streamed ? mysql_use_result(mysql) : mysql_store_result(mysql);
        if (!result) {
            return fail(mysql, "result");
        }
        unsigned int fields = mysql_num_fields(result);
        unsigned long total = 0;
        MYSQL_ROW row;
        while ((row = mysql_fetch_row(result))) {
            unsigned long *lengths = mysql_fetch_lengths(result);
            for (unsigned int i = 0; i < fields; i++) {
                total += lengths[i];
            }
        }
        /* A null row means either the end or a broken read, and only the error number tells them
           apart. */
        if (mysql_errno(mysql) != 0) {
            return fail(mysql, "fetch");
        }
        mysql_free_result(result);
        if (total == 0 && fields == 0) {
            return 1;
        }
    }
    return 0;
}

/* One bound buffer: its type, where it is and how long. */
static void bind_to(MYSQL_BIND *bind, enum enum_field_types type, void *buffer,
                    unsigned long capacity) {
    memset(bind, 0, sizeof *bind);
    bind->buffer_type = type;
    bind->buffer = buffer;
    bind->buffer_length = capacity;
}

static int insert(MYSQL *mysql, long count) {
    MYSQL_STMT *stmt = mysql_stmt_init(mysql);
    const char *sql = "INSERT INTO bench_insert (id, name, value) VALUES (?, ?, ?)";
    if (!stmt || mysql_stmt_prepare(stmt, sql, (unsigned long)strlen(sql)) != 0) {
        return fail(mysql, "prepare");
    }
    long long id = 0;
    double value = 0;
    char name[32];
    unsigned long name_length = 0;
    MYSQL_BIND bind[3];
    /* A capacity of 0 is enough for the numeric types, whose size follows from the type. */
    bind_to(&bind[0], MYSQL_TYPE_LONGLONG, &id, 0);
    bind_to(&bind[1], MYSQL_TYPE_STRING, name, 0);
    bind[1].length = &name_length;
    bind_to(&bind[2], MYSQL_TYPE_DOUBLE, &value, 0);
    /* One transaction spans all the rows, so the loop does not pay for a commit at each insert. */
    if (mysql_query(mysql, "START TRANSACTION") != 0) {
        return fail(mysql, "begin");
    }
    for (long n = 0; n < count; n++) {
        id = n;
        value = (double)n / 4;
        /* For n = 5 the row is id 5, value 1.25 and name "name 5", with a length of 6. */
        name_length = (unsigned long)snprintf(name, sizeof name, "name %ld", n);
        bind[1].buffer_length = name_length;
        /* Bound again for each row because the name's length, stored in the bind structure,
           changes with n. */
        if (mysql_stmt_bind_param(stmt, bind) != 0 || mysql_stmt_execute(stmt) != 0) {
            return stmt_fail(stmt, "execute");
        }
    }
    if (mysql_query(mysql, "COMMIT") != 0) {
        return fail(mysql, "commit");
    }
    mysql_stmt_close(stmt);
    return 0;
}

/* A primary-key SELECT: bound result variables, or all rows stored first as
 * get_result() does. */
static int point_select(MYSQL *mysql, long count, int stored) {
    MYSQL_STMT *stmt = mysql_stmt_init(mysql);
    const char *sql = "SELECT id, a, b, c, d FROM bench_rows WHERE id = ?";
    if (!stmt || mysql_stmt_prepare(stmt, sql, (unsigned long)strlen(sql)) != 0) {
        return fail(mysql, "prepare");
    }
    long long key = 0;
    MYSQL_BIND param;
    bind_to(&param, MYSQL_TYPE_LONGLONG, &key, 0);
    long long id = 0, b = 0;
    double c = 0;
    char a[64], d[64];
    unsigned long lengths[5];
    my_bool nulls[5];
    MYSQL_BIND out[5];
    bind_to(&out[0], MYSQL_TYPE_LONGLONG, &id, 0);
    bind_to(&out[1], MYSQL_TYPE_STRING, a, sizeof a);
    bind_to(&out[2], MYSQL_TYPE_LONGLONG, &b, 0);
    bind_to(&out[3], MYSQL_TYPE_DOUBLE, &c, 0);
    bind_to(&out[4], MYSQL_TYPE_STRING, d, sizeof d);
    for (int i = 0; i < 5; i++) {
        /* The library writes each column's real length and null flag here on every fetch, so both
           arrays must outlive the loop. */
        out[i].length = &lengths[i];
        out[i].is_null = &nulls[i];
    }
    if (mysql_stmt_bind_param(stmt, &param) != 0 || mysql_stmt_bind_result(stmt, out) != 0) {
        return stmt_fail(stmt, "bind");
    }
    long found = 0;
    for (long n = 0; n < count; n++) {
        /* Keys run from 0 to 199999 and then start over: n = 200001 asks for key 1. */
        key = n % 200000;
        /* The store step runs only for the stored variant; short-circuiting skips it for bound
           results. */
        if (mysql_stmt_execute(stmt) != 0 || (stored && mysql_stmt_store_result(stmt) != 0)) {
            return stmt_fail(stmt, "execute");
        }
        /* Stops at any nonzero status, be it the end of data, an error or a truncated column. The
           count check at the end catches rows lost this way. */
        while (mysql_stmt_fetch(stmt) == 0) {
            found++;
        }
        mysql_stmt_free_result(stmt);
    }
    mysql_stmt_close(stmt);
    /* Each execution must yield exactly one row, so the table needs every key that was asked for. */
    return found == count ? 0 : 1;
}

/* The strings bench.php escapes: the same bytes, made the same way. */
static int escape(MYSQL *mysql, long count, const char *charset) {
    /* The character set decides how the library escapes multibyte text, so it is set before any
       string is escaped. */
    if (mysql_set_character_set(mysql, charset) != 0) {
        return fail(mysql, "charset");
    }
    const char *piece = strcmp(charset, "gbk") == 0
                            ? "\xbf\x5c"
                              "ab'c\"d\\e\xd6\xd0\xce\xc4"
                            : "ab'c\"d\\e\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80";
    char **texts = malloc((size_t)count * sizeof *texts);
    unsigned long *lengths = malloc((size_t)count * sizeof *lengths);
    if (!texts || !lengths) {
        return 1;
    }
    for (long n = 0; n < count; n++) {
        char text[128];
        lengths[n] = (unsigned long)snprintf(text, sizeof text, "%s %ld %s", piece, n, piece);
        texts[n] = strdup(text);
    }
    unsigned long total = 0;
    double start = 0;
    for (int pass = 0; pass < 2; pass++) { /* the first warms up */
        /* Restarted in each pass, so the time printed covers the second pass alone. */
        start = now();
        for (long n = 0; n < count; n++) {
            /* In the worst case every byte gains a backslash, plus the terminating zero: 3 bytes
               need room for 7. */
            char *escaped = malloc(lengths[n] * 2 + 1);
            total += mysql_real_escape_string(mysql, escaped, texts[n], lengths[n]);
            free(escaped);
        }
    }
    printf("%.6f\n", now() - start);
    for (long n = 0; n < count; n++) {
        free(texts[n]);
    }
    free(texts);
    free(lengths);
    return total > 0 ? 0 : 1;
}

/* One run of a task; 0 on success, 2 for a task not known. */
static int run(MYSQL *mysql, const char *task, long count) {
    /* Both the warm-up and the measured run insert ids from 0, so the table is emptied before
       each. */
    if (strcmp(task, "insert") == 0 && mysql_query(mysql, "TRUNCATE TABLE bench_insert") != 0) {
        return fail(mysql, "truncate");
    }
    /* Comparing seven characters lets select1 and select1_socket share this branch; they differ
       only in how main connects. */
    if (strncmp(task, "select1", 7) == 0) {
        return rows(mysql, "SELECT 1", 0, count);
    }
    if (strcmp(task, "fetch_assoc") == 0 || strcmp(task, "fetch_all") == 0) {
        return rows(mysql, "SELECT id, a, b, c, d FROM bench_rows", 0, count);
    }
    if (strcmp(task, "unbuffered") == 0) {
        return rows(mysql, "SELECT id, a, b, c, d FROM bench_rows", 1, count);
    }
    if (strcmp(task, "insert") == 0) {
        return insert(mysql, count);
    }
    if (strcmp(task, "pk_bind_result") == 0 || strcmp(task, "pk_get_result") == 0) {
        return point_select(mysql, count, strcmp(task, "pk_get_result") == 0);
    }
    fprintf(stderr, "unknown task %s\n", task);
    return 2;
}

/* A run to warm up (the allocator, the caches, the server's buffers) and the
 * measured one, as bench.php does. */
int main(int argc, char **argv) {
    /* The program name plus eight arguments. */
    if (argc != 9) {
        fprintf(stderr, "usage: %s TASK HOST PORT SOCKET USER PASSWORD DATABASE COUNT\n", argv[0]);
        return 2;
    }
    const char *task = argv[1];
    long count = strtol(argv[8], NULL, 10);
    MYSQL *mysql = mysql_init(NULL);
    int socket = strcmp(task, "select1_socket") == 0;
    if (!mysql ||
        !mysql_real_connect(mysql, socket ? "localhost" : argv[2], argv[5], argv[6], argv[7],
                            (unsigned int)atoi(argv[3]), socket ? argv[4] : NULL, 0)) {
        return fail(mysql, "connect");
    }
    if (strncmp(task, "escape_", 7) == 0) {
        return escape(mysql, count, task + 7);
    }
    /* The warm-up is capped at 1000 rounds: a count of 50 warms up with 50, a count of 20000 with
       1000. */
    int status = run(mysql, task, count < 1000 ? count : 1000);
    double start = now();
    if (status == 0) {
        status = run(mysql, task, count);
    }
    /* Taken before the connection is closed, which keeps the disconnect out of the result. */
    double elapsed = now() - start;
    mysql_close(mysql);
    if (status != 0) {
        return status;
    }
    printf("%.6f\n", elapsed);
    return 0;
}
