// SPDX-License-Identifier: MIT
#include "replication_routing.h"

#include <errmsg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <strings.h>

namespace {

// Slaves that do not answer must not hang a probe.
constexpr unsigned int slave_connect_timeout = 5;

// Challenge-response methods only: a listed host must not get the password itself.
constexpr char slave_auth_methods[] = "mysql_native_password,client_ed25519";

// A copy of text (null stays null); *ok turns false when memory is exhausted.
char *copy_or_null(const char *text, bool *ok) {
    if (!text) {
        return nullptr;
    }
    char *copy = strdup(text);
    if (!copy) {
        *ok = false;
    }
    return copy;
}

void wipe_and_free(char *text) {
    if (text) {
        explicit_bzero(text, strlen(text));
        free(text);
    }
}

void drain_current(MYSQL *mysql) {
    if (mysql_field_count(mysql) > 0) {
        MYSQL_RES *result = mysql_store_result(mysql);
        if (result) {
            mysql_free_result(result);
        }
    }
}

// Reads and drops whatever the connection still owes, so that the next
// command is not refused as out of sync.
void settle(rpl_server *server) {
    MYSQL *mysql = server->mysql;
    switch (server->pending) {
    case RPL_IDLE:
        return;
    case RPL_SENT:
        if (mysql_read_query_result(mysql) != 0) {
            break;
        }
        [[fallthrough]];
    case RPL_RESULT:
        drain_current(mysql);
        [[fallthrough]];
    case RPL_MORE:
        while (mysql_more_results(mysql) && mysql_next_result(mysql) == 0) {
            drain_current(mysql);
        }
        break;
    }
    server->pending = RPL_IDLE;
}

rpl_pending pending_after_answer(MYSQL *mysql) {
    if (mysql_field_count(mysql) > 0) {
        return RPL_RESULT;
    }
    return mysql_more_results(mysql) ? RPL_MORE : RPL_IDLE;
}

void close_servers(rpl_server *servers, size_t count) {
    for (size_t i = 0; i < count; i++) {
        mysql_close(servers[i].mysql);
    }
    free(servers);
}

rpl_server *next_slave(rpl_link *link) {
    if (link->slave_count == 0) {
        return &link->master;
    }
    rpl_server *slave = &link->slaves[link->next_slave % link->slave_count];
    link->next_slave = (link->next_slave + 1) % link->slave_count;
    return slave;
}

void set_reconnect(MYSQL *mysql, bool reconnect) {
    my_bool value = reconnect ? 1 : 0;
    mysql_optionsv(mysql, MYSQL_OPT_RECONNECT, &value);
}

// Files are read from the client only when the user asks for it.
void forbid_local_infile(MYSQL *mysql) {
    unsigned int off = 0;
    mysql_optionsv(mysql, MYSQL_OPT_LOCAL_INFILE, &off);
}

void apply_tls(MYSQL *mysql, const rpl_tls &tls) {
    if (tls.set) {
        mysql_ssl_set(mysql, tls.key, tls.cert, tls.ca, tls.capath, tls.cipher);
    }
}

void free_tls(rpl_tls *tls) {
    free(tls->key);
    free(tls->cert);
    free(tls->ca);
    free(tls->capath);
    free(tls->cipher);
    *tls = rpl_tls{};
}

bool in_transaction(MYSQL *mysql) {
    unsigned int status = 0;
    if (mariadb_get_infov(mysql, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0) {
        return false;
    }
    return (status & SERVER_STATUS_IN_TRANS) || !(status & SERVER_STATUS_AUTOCOMMIT);
}

// Back to single statements once the multi-statement run is over, so that a
// later query() cannot be made to run more than one.
void end_multi_statements(rpl_server *server) {
    if (!server->multi_statements) {
        return;
    }
    server->multi_statements = false;
    mysql_set_server_option(server->mysql, MYSQL_OPTION_MULTI_STATEMENTS_OFF);
}

// A slave speaks the master's character set, whatever changed either since
// (set_charset, change_user, a reconnect): text escaped for the master must
// mean the same there. 0 on success.
int align_charset(rpl_link *link, rpl_server *server) {
    const char *charset = mysql_character_set_name(link->master.mysql);
    if (server == &link->master || strcmp(mysql_character_set_name(server->mysql), charset) == 0) {
        return 0;
    }
    if (mysql_optionsv(server->mysql, MYSQL_SET_CHARSET_NAME, charset) != 0) {
        return 1;
    }
    return mysql_set_character_set(server->mysql, charset);
}

// Makes a connection ready for the next command and the one the link reports
// on; false when it cannot take the master's character set (the error is on it).
bool prepare_server(rpl_link *link, rpl_server *server) {
    settle(server);
    end_multi_statements(server);
    link->last_used = server;
    return align_charset(link, server) == 0;
}

rpl_server *find_server(rpl_link *link, MYSQL *mysql) {
    if (link->master.mysql == mysql) {
        return &link->master;
    }
    for (size_t i = 0; i < link->slave_count; i++) {
        if (link->slaves[i].mysql == mysql) {
            return &link->slaves[i];
        }
    }
    return nullptr;
}

// Where the comment starting at i ends (an unterminated one at the end), or
// i when none starts there. "--" starts one only before white space or a
// control character, as the server reads it.
size_t skip_comment(std::string_view text, size_t i) {
    char c = text[i];
    bool dashes = c == '-' && text.substr(i, 2) == "--" && i + 2 < text.size() &&
                  static_cast<unsigned char>(text[i + 2]) <= ' ';
    if (c == '#' || dashes) {
        size_t end = text.find('\n', i);
        return end == std::string_view::npos ? text.size() : end + 1;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
        size_t end = text.find("*/", i + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return i;
}

// Skips white space, opening parentheses and comments before the first keyword.
std::string_view first_keyword(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        size_t after = skip_comment(text, i);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '(') {
            i++;
        } else if (after != i) {
            i = after;
        } else {
            break;
        }
    }
    size_t start = i;
    while (i < text.size() &&
           ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'))) {
        i++;
    }
    return text.substr(start, i - start);
}

struct keyword_type {
    const char *keyword;
    mysql_rpl_type type;
};

constexpr keyword_type keyword_types[] = {
    {"SELECT", MYSQL_RPL_SLAVE},   {"DESCRIBE", MYSQL_RPL_SLAVE}, {"DESC", MYSQL_RPL_SLAVE},
    {"EXPLAIN", MYSQL_RPL_SLAVE},  {"HELP", MYSQL_RPL_SLAVE},     {"SHOW", MYSQL_RPL_ADMIN},
    {"SET", MYSQL_RPL_ADMIN},      {"USE", MYSQL_RPL_ADMIN},      {"KILL", MYSQL_RPL_ADMIN},
    {"FLUSH", MYSQL_RPL_ADMIN},    {"RESET", MYSQL_RPL_ADMIN},    {"PURGE", MYSQL_RPL_ADMIN},
    {"CHANGE", MYSQL_RPL_ADMIN},   {"CHECK", MYSQL_RPL_ADMIN},    {"REPAIR", MYSQL_RPL_ADMIN},
    {"OPTIMIZE", MYSQL_RPL_ADMIN}, {"ANALYZE", MYSQL_RPL_ADMIN},
};

// Executable comments run their content as SQL on servers whose version
// they name, which we cannot know: the statement's meaning is not its text.
// Looked for anywhere, inside string literals too, whose ends depend on the
// server's SQL mode.
bool has_executable_comment(std::string_view text) {
    return text.find("/*!") != std::string_view::npos ||
           text.find("/*M!") != std::string_view::npos;
}

bool word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

bool same_word(std::string_view word, const char *keyword) {
    return word.size() == strlen(keyword) && strncasecmp(word.data(), keyword, word.size()) == 0;
}

// Where the next token after i starts: white space and comments skipped.
size_t next_token(std::string_view text, size_t i) {
    while (i < text.size()) {
        size_t after = skip_comment(text, i);
        if (after != i) {
            i = after;
        } else if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                   text[i] == '\f' || text[i] == '\v') {
            i++;
        } else {
            break;
        }
    }
    return i;
}

// The words of a statement outside string literals, quoted names and
// comments, each with the character that starts the token after it ('\0' at
// the end), in order. Backslash escapes inside literals count when
// backslashes is set, as the server's SQL mode decides.
template <typename Visit> void each_word(std::string_view text, bool backslashes, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (word_char(c)) {
            size_t start = i;
            while (i < text.size() && word_char(text[i])) {
                i++;
            }
            size_t next = next_token(text, i);
            visit(text.substr(start, i - start), next < text.size() ? text[next] : '\0');
        } else if (c == '\'' || c == '"' || c == '`') {
            for (i++; i < text.size(); i++) {
                if (backslashes && c != '`' && text[i] == '\\') {
                    i++;
                } else if (text[i] == c) {
                    // A doubled quote stays inside.
                    if (i + 1 < text.size() && text[i + 1] == c) {
                        i++;
                    } else {
                        break;
                    }
                }
            }
            i++;
        } else {
            size_t after = skip_comment(text, i);
            i = after != i ? after : i + 1;
        }
    }
}

// Whether a read would do more than read on the server that runs it: write a
// file or a variable (INTO), lock rows (FOR UPDATE, FOR SHARE, LOCK IN SHARE
// MODE), take a named lock or move a sequence. Such a statement belongs on the
// master, whatever its first keyword.
bool read_with_effects(std::string_view text) {
    static const char *const effect_functions[] = {"GET_LOCK", "RELEASE_LOCK", "RELEASE_ALL_LOCKS",
                                                   "NEXTVAL", "SETVAL"};
    for (bool backslashes : {true, false}) {
        bool found = false;
        std::string_view previous;
        each_word(text, backslashes, [&](std::string_view word, char next) {
            if (same_word(word, "INTO") ||
                (same_word(previous, "FOR") &&
                 (same_word(word, "UPDATE") || same_word(word, "SHARE"))) ||
                (same_word(previous, "LOCK") && same_word(word, "IN")) ||
                (same_word(previous, "NEXT") && same_word(word, "VALUE"))) {
                found = true;
            }
            for (const char *function : effect_functions) {
                found = found || (next == '(' && same_word(word, function));
            }
            previous = word;
        });
        if (found) {
            return true;
        }
    }
    return false;
}

int column_index(MYSQL_RES *result, const char *name) {
    unsigned int count = mysql_num_fields(result);
    MYSQL_FIELD *fields = mysql_fetch_fields(result);
    for (unsigned int i = 0; i < count; i++) {
        if (strcasecmp(fields[i].name, name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A port number as the master lists it; 0 when it is not one.
unsigned int parse_port(const char *text) {
    if (!text || !*text) {
        return 0;
    }
    char *end = nullptr;
    unsigned long port = strtoul(text, &end, 10);
    if (*end != '\0' || port == 0 || port > 65535) {
        return 0;
    }
    return static_cast<unsigned int>(port);
}

// What the master connection asked of TLS, which every slave must meet.
struct tls_demand {
    bool required; // TLS was asked for, or the master connection has it
    my_bool verify;
};

tls_demand master_tls(const rpl_link *link) {
    tls_demand demand{};
    demand.required = link->tls.set || (link->client_flags & CLIENT_SSL) ||
                      mysql_get_ssl_cipher(link->master.mysql) != nullptr;
    if (mysql_get_optionv(link->master.mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &demand.verify) !=
        0) {
        demand.verify = 0;
    }
    return demand;
}

// Connects to a slave at exactly the listed host and port: over TCP even for
// "localhost", which would otherwise mean this machine's default socket. With
// the master's TLS demands: a slave that offers no TLS, or whose certificate
// fails the master's checks, is refused before it sees the login.
bool open_slave(MYSQL *slave, const rpl_link *link, const char *host, unsigned int port) {
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    if (mysql_optionsv(slave, MYSQL_OPT_CONNECT_TIMEOUT, &slave_connect_timeout) != 0 ||
        mysql_optionsv(slave, MYSQL_OPT_PROTOCOL, &protocol) != 0 ||
        mysql_optionsv(slave, MARIADB_OPT_RESTRICTED_AUTH, slave_auth_methods) != 0) {
        return false;
    }
    set_reconnect(slave, link->reconnect);
    forbid_local_infile(slave);
    apply_tls(slave, link->tls);
    tls_demand tls = master_tls(link);
    unsigned long flags = 0;
    if (tls.required) {
        my_bool enforce = 1;
        if (mysql_optionsv(slave, MYSQL_OPT_SSL_ENFORCE, &enforce) != 0 ||
            mysql_optionsv(slave, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &tls.verify) != 0) {
            return false;
        }
        flags |= CLIENT_SSL;
    }
    if (mysql_optionsv(slave, MYSQL_SET_CHARSET_NAME,
                       mysql_character_set_name(link->master.mysql)) != 0) {
        return false;
    }
    if (!mysql_real_connect(slave, host, link->user, link->password, link->database, port, nullptr,
                            flags)) {
        return false;
    }
    // Enforced above; checked again, since queries would cross the network in the clear.
    return !tls.required || mysql_get_ssl_cipher(slave) != nullptr;
}

// Why a slave was left out, as one line of text appended to *left_out.
void note_left_out(char **left_out, const char *host, unsigned int port, MYSQL *slave) {
    if (!left_out) {
        return;
    }
    const char *why = mysql_errno(slave) ? mysql_error(slave) : "TLS was not established";
    size_t old_length = *left_out ? strlen(*left_out) : 0;
    size_t length = old_length + strlen(host) + strlen(why) + 32;
    auto *text = static_cast<char *>(realloc(*left_out, length));
    if (!text) {
        return;
    }
    snprintf(text + old_length, length - old_length, "%s%s:%u: %s", old_length ? "\n" : "", host,
             port, why);
    *left_out = text;
}

} // namespace

rpl_link *rpl_link_new() {
    auto *link = static_cast<rpl_link *>(calloc(1, sizeof(rpl_link)));
    if (!link) {
        return nullptr;
    }
    link->master.mysql = mysql_init(nullptr);
    if (!link->master.mysql) {
        free(link);
        return nullptr;
    }
    forbid_local_infile(link->master.mysql);
    return link;
}

void rpl_link_free(rpl_link *link) {
    if (!link) {
        return;
    }
    close_servers(link->slaves, link->slave_count);
    mysql_close(link->master.mysql);
    free(link->user);
    wipe_and_free(link->password);
    free(link->database);
    free_tls(&link->tls);
    free(link);
}

bool rpl_connect(rpl_link *link, const char *host, const char *user, const char *password,
                 const char *database, unsigned int port, const char *socket, unsigned long flags,
                 bool reconnect) {
    link->reconnect = reconnect;
    link->client_flags = flags;
    set_reconnect(link->master.mysql, reconnect);
    // Multiple statements only through multi_query(), never by a flag.
    flags &= ~static_cast<unsigned long>(CLIENT_MULTI_STATEMENTS);
    if (!mysql_real_connect(link->master.mysql, host, user, password, database, port, socket,
                            flags)) {
        return false;
    }
    bool ok = true;
    link->user = copy_or_null(user, &ok);
    link->password = copy_or_null(password, &ok);
    link->database = copy_or_null(database, &ok);
    return ok;
}

MYSQL *rpl_last_mysql(rpl_link *link) {
    return link->last_used ? link->last_used->mysql : link->master.mysql;
}

int rpl_query(rpl_link *link, rpl_server *server, const char *query, unsigned long length) {
    if (!prepare_server(link, server)) {
        return 1;
    }
    if (mysql_real_query(server->mysql, query, length) != 0) {
        return 1;
    }
    server->pending = pending_after_answer(server->mysql);
    return 0;
}

int rpl_send_query(rpl_link *link, const char *query, unsigned long length) {
    return rpl_send(link, &link->master, query, length);
}

int rpl_send(rpl_link *link, rpl_server *server, const char *query, unsigned long length) {
    prepare_server(link, server);
    if (mysql_send_query(server->mysql, query, length) != 0) {
        return 1;
    }
    server->pending = RPL_SENT;
    return 0;
}

namespace {

// The result waiting on the last connection, taken with store or use.
MYSQL_RES *take_result(rpl_link *link, MYSQL_RES *(*take)(MYSQL *)) {
    rpl_server *server = link->last_used;
    if (!server) {
        return nullptr;
    }
    MYSQL *mysql = server->mysql;
    if (server->pending == RPL_SENT) {
        if (mysql_read_query_result(mysql) != 0) {
            server->pending = RPL_IDLE;
            return nullptr;
        }
        server->pending = pending_after_answer(mysql);
    }
    if (server->pending != RPL_RESULT) {
        return nullptr;
    }
    MYSQL_RES *result = take(mysql);
    server->pending = mysql_more_results(mysql) ? RPL_MORE : RPL_IDLE;
    return result;
}

} // namespace

MYSQL_RES *rpl_store_result(rpl_link *link) {
    return take_result(link, mysql_store_result);
}

MYSQL_RES *rpl_use_result(rpl_link *link) {
    return take_result(link, mysql_use_result);
}

int rpl_multi_query(rpl_link *link, const char *query, unsigned long length) {
    rpl_server *server = &link->master;
    prepare_server(link, server);
    if (mysql_set_server_option(server->mysql, MYSQL_OPTION_MULTI_STATEMENTS_ON) != 0) {
        return 1;
    }
    server->multi_statements = true;
    if (mysql_real_query(server->mysql, query, length) != 0) {
        return 1;
    }
    server->pending = pending_after_answer(server->mysql);
    return 0;
}

bool rpl_more_results(rpl_link *link) {
    return mysql_more_results(rpl_last_mysql(link)) != 0;
}

int rpl_next_result(rpl_link *link) {
    rpl_server *server = link->last_used;
    if (!server) {
        return -1;
    }
    if (server->pending == RPL_RESULT) {
        drain_current(server->mysql);
    }
    int status = mysql_next_result(server->mysql);
    server->pending = status == 0 ? pending_after_answer(server->mysql) : RPL_IDLE;
    return status;
}

rpl_server *rpl_find(rpl_link *link, MYSQL *mysql) {
    return find_server(link, mysql);
}

void rpl_settle(rpl_link *link, MYSQL *mysql) {
    if (rpl_server *server = find_server(link, mysql)) {
        settle(server);
    }
}

void rpl_reader_done(rpl_link *link, MYSQL_STMT *stmt) {
    for (size_t i = 0; i <= link->slave_count; i++) {
        rpl_server *server = i == 0 ? &link->master : &link->slaves[i - 1];
        if (server->reader == stmt) {
            server->reader = nullptr;
        }
    }
}

rpl_server *rpl_take(rpl_link *link, MYSQL *mysql) {
    rpl_server *server = find_server(link, mysql);
    if (!server || !prepare_server(link, server)) {
        return nullptr;
    }
    return server;
}

namespace {

// Runs one change (0 on success) on every connection, the master first.
template <typename Change> int on_every_server(rpl_link *link, Change change) {
    for (size_t i = 0; i <= link->slave_count; i++) {
        rpl_server *server = i == 0 ? &link->master : &link->slaves[i - 1];
        // A failure stays visible on the connection that failed.
        if (!prepare_server(link, server) || change(server->mysql) != 0) {
            return 1;
        }
    }
    link->last_used = &link->master;
    return 0;
}

// Keeps a copy of value in *slot; false when memory is exhausted.
bool keep(char **slot, const char *value) {
    char *copy = strdup(value);
    if (!copy) {
        return false;
    }
    free(*slot);
    *slot = copy;
    return true;
}

} // namespace

bool rpl_set_tls(rpl_link *link, const char *key, const char *cert, const char *ca,
                 const char *capath, const char *cipher) {
    free_tls(&link->tls);
    bool ok = true;
    link->tls = rpl_tls{copy_or_null(key, &ok),    copy_or_null(cert, &ok),   copy_or_null(ca, &ok),
                        copy_or_null(capath, &ok), copy_or_null(cipher, &ok), true};
    if (!ok) {
        free_tls(&link->tls);
        return false;
    }
    apply_tls(link->master.mysql, link->tls);
    return true;
}

// Also the connections' option, which change_user and a reconnect go back to.
int rpl_set_charset(rpl_link *link, const char *charset) {
    return on_every_server(link, [&](MYSQL *mysql) {
        return mysql_set_character_set(mysql, charset) != 0 ||
               mysql_optionsv(mysql, MYSQL_SET_CHARSET_NAME, mysql_character_set_name(mysql));
    });
}

int rpl_set_charset_option(rpl_link *link, const char *charset) {
    for (size_t i = 0; i <= link->slave_count; i++) {
        MYSQL *mysql = i == 0 ? link->master.mysql : link->slaves[i - 1].mysql;
        if (mysql_optionsv(mysql, MYSQL_SET_CHARSET_NAME, charset) != 0) {
            return 1;
        }
    }
    return 0;
}

int rpl_select_db(rpl_link *link, const char *database) {
    if (on_every_server(link, [&](MYSQL *mysql) { return mysql_select_db(mysql, database); }) !=
        0) {
        return 1;
    }
    return keep(&link->database, database) ? 0 : 1;
}

int rpl_change_user(rpl_link *link, const char *user, const char *password, const char *database) {
    if (on_every_server(link, [&](MYSQL *mysql) {
            return mysql_change_user(mysql, user, password, database) ? 1 : 0;
        }) != 0) {
        return 1;
    }
    bool ok = true;
    char *new_user = copy_or_null(user, &ok), *new_password = copy_or_null(password, &ok),
         *new_database = copy_or_null(database, &ok);
    free(link->user);
    wipe_and_free(link->password);
    free(link->database);
    link->user = new_user;
    link->password = new_password;
    link->database = new_database;
    return ok ? 0 : 1;
}

int mysql_master_query(rpl_link *link, const char *query, unsigned long length) {
    return rpl_query(link, &link->master, query, length);
}

int mysql_slave_query(rpl_link *link, const char *query, unsigned long length) {
    return rpl_query(link, next_slave(link), query, length);
}

mysql_rpl_type mysql_rpl_query_type(const char *query, int length) {
    if (!query || length <= 0) {
        return MYSQL_RPL_MASTER;
    }
    std::string_view text(query, static_cast<size_t>(length));
    if (has_executable_comment(text)) {
        return MYSQL_RPL_MASTER;
    }
    std::string_view keyword = first_keyword(text);
    for (const keyword_type &entry : keyword_types) {
        if (same_word(keyword, entry.keyword)) {
            return entry.type == MYSQL_RPL_SLAVE && read_with_effects(text) ? MYSQL_RPL_MASTER
                                                                            : entry.type;
        }
    }
    return MYSQL_RPL_MASTER;
}

rpl_server *rpl_route(rpl_link *link, const char *query, unsigned long length) {
    if (!link->parse_enabled) {
        return &link->master;
    }
    int clamped = length > 0x7fffffffUL ? 0x7fffffff : static_cast<int>(length);
    if (mysql_rpl_query_type(query, clamped) != MYSQL_RPL_SLAVE || link->reads_from_master ||
        in_transaction(link->master.mysql)) {
        return &link->master;
    }
    return next_slave(link);
}

int mysql_rpl_probe(rpl_link *link, char **left_out) {
    static const char listing[] = "SHOW SLAVE HOSTS";
    if (rpl_query(link, &link->master, listing, sizeof listing - 1) != 0) {
        return 1;
    }
    MYSQL_RES *hosts = rpl_store_result(link);
    if (!hosts) {
        return 1;
    }
    int host_column = column_index(hosts, "Host");
    int port_column = column_index(hosts, "Port");
    if (host_column < 0 || port_column < 0) {
        mysql_free_result(hosts);
        return 1;
    }

    size_t capacity = mysql_num_rows(hosts);
    rpl_server *found =
        capacity ? static_cast<rpl_server *>(calloc(capacity, sizeof(rpl_server))) : nullptr;
    if (capacity && !found) {
        mysql_free_result(hosts);
        return 1;
    }
    size_t count = 0;
    bool ok = true;
    while (MYSQL_ROW row = mysql_fetch_row(hosts)) {
        const char *host = row[host_column];
        unsigned int port = parse_port(row[port_column]);
        // A replica that does not report where it listens cannot be reached.
        if (!host || !*host || port == 0) {
            continue;
        }
        MYSQL *slave = mysql_init(nullptr);
        if (!slave) {
            ok = false;
            break;
        }
        if (!open_slave(slave, link, host, port)) {
            // One that fails the master's TLS demands is left out; any other
            // failure ends the probe.
            bool tls_refusal =
                mysql_errno(slave) == CR_SSL_CONNECTION_ERROR || mysql_errno(slave) == 0;
            if (tls_refusal) {
                note_left_out(left_out, host, port, slave);
            }
            mysql_close(slave);
            if (tls_refusal) {
                continue;
            }
            ok = false;
            break;
        }
        found[count++] = rpl_server{slave, RPL_IDLE, false, nullptr};
    }
    mysql_free_result(hosts);
    if (!ok) {
        close_servers(found, count);
        return 1;
    }

    // last_used is the master here (the listing ran there), so no freed slave stays named.
    close_servers(link->slaves, link->slave_count);
    link->slaves = found;
    link->slave_count = count;
    link->next_slave = 0;
    return 0;
}

int mysql_rpl_parse_enabled(rpl_link *link) {
    return link->parse_enabled ? 1 : 0;
}

void mysql_enable_rpl_parse(rpl_link *link) {
    link->parse_enabled = true;
}

void mysql_disable_rpl_parse(rpl_link *link) {
    link->parse_enabled = false;
}

void mysql_enable_reads_from_master(rpl_link *link) {
    link->reads_from_master = true;
}

void mysql_disable_reads_from_master(rpl_link *link) {
    link->reads_from_master = false;
}

void rpl_reset_routing(rpl_link *link) {
    close_servers(link->slaves, link->slave_count);
    link->slaves = nullptr;
    link->slave_count = 0;
    link->next_slave = 0;
    link->last_used = &link->master;
    link->parse_enabled = false;
    link->reads_from_master = false;
}

bool rpl_idle(const rpl_link *link) {
    for (size_t i = 0; i <= link->slave_count; i++) {
        const rpl_server &server = i == 0 ? link->master : link->slaves[i - 1];
        if (server.pending != RPL_IDLE || server.reader) {
            return false;
        }
    }
    return true;
}
