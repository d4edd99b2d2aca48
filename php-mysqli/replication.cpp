/*
 * Spreads MySQL statements over one master connection and a set of slave connections held in a
 * link. The link is created, connected to the master, then probed, which asks the master for its
 * slaves and logs in to each with the credentials kept from the connect. With parsing enabled,
 * routing looks at a statement's first keyword and picks a slave in turn for reads, and the master
 * otherwise. Each connection carries a pending state saying what it still owes the client; queries
 * clear it first, and fetching a result moves it on. The last used server decides where results
 * are read.
 */
#include "replication.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <strings.h>

namespace {

// Slaves that do not answer must not hang a probe.
constexpr unsigned int slave_connect_timeout = 5;

// Challenge-response methods only: a listed host must not get the password itself.
constexpr char slave_auth_methods[] = "mysql_native_password,client_ed25519";

char *copy_or_null(const char *text) {
    return text ? strdup(text) : nullptr;
}

void wipe_and_free(char *text) {
    if (text) {
        explicit_bzero(text, strlen(text));
        free(text);
    }
}

// A field count of zero means the statement produced no result set, so there is nothing to fetch.
// Otherwise the rows must be read off the connection even though they are thrown away.
void drain_current(MYSQL *mysql) {
    if (mysql_field_count(mysql) > 0) {
        MYSQL_RES *result = mysql_store_result(mysql);
        if (result)
            mysql_free_result(result);
    }
}

// Reads and drops whatever the connection still owes, so that the next
// command is not refused as out of sync.
void settle(rpl_server *server) {
    MYSQL *mysql = server->mysql;
    // The cases fall through in the order an answer arrives: first the reply to a sent query, then
    // its rows, then further results. Each state enters at the point the connection has reached.
    switch (server->pending) {
    case RPL_IDLE:
        return;
    case RPL_SENT:
        // A failed read means the query itself failed, so no rows or further results follow and
        // the connection counts as idle.
        if (mysql_read_query_result(mysql) != 0)
            break;
        [[fallthrough]];
    case RPL_RESULT:
        drain_current(mysql);
        [[fallthrough]];
    case RPL_MORE:
        while (mysql_more_results(mysql) && mysql_next_result(mysql) == 0)
            drain_current(mysql);
        break;
    }
    server->pending = RPL_IDLE;
}

// Call only after the server's answer has been read. RPL_RESULT means rows are waiting to be
// stored, RPL_MORE that the current statement gave none but others follow.
rpl_pending pending_after_answer(MYSQL *mysql) {
    if (mysql_field_count(mysql) > 0)
        return RPL_RESULT;
    return mysql_more_results(mysql) ? RPL_MORE : RPL_IDLE;
}

// Frees the array as well as its connections, so a null array with a count of zero is fine.
void close_servers(rpl_server *servers, size_t count) {
    for (size_t i = 0; i < count; i++)
        mysql_close(servers[i].mysql);
    free(servers);
}

// Round robin: with three slaves the calls give 0, 1, 2, then 0 again. Without slaves the master
// takes the reads, which also keeps the modulo from dividing by zero.
rpl_server *next_slave(rpl_link *link) {
    if (link->slave_count == 0)
        return &link->master;
    rpl_server *slave = &link->slaves[link->next_slave % link->slave_count];
    link->next_slave = (link->next_slave + 1) % link->slave_count;
    return slave;
}

void set_reconnect(MYSQL *mysql, bool reconnect) {
    my_bool value = reconnect ? 1 : 0;
    mysql_optionsv(mysql, MYSQL_OPT_RECONNECT, &value);
}

// Skips white space, opening parentheses and comments before the first keyword.
std::string_view first_keyword(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '(') {
            i++;
        } else if (c == '#' || (c == '-' && text.substr(i, 3) == "-- ")) {
            size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            break;
        }
    }
    size_t start = i;
    while (i < text.size() &&
           ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
        i++;
    return text.substr(start, i - start);
}

struct keyword_type {
    const char *keyword;
    mysql_rpl_type type;
};

// Whole words are compared, hence separate entries for DESC and DESCRIBE. A keyword that is not
// listed, such as INSERT, counts as a master statement.
constexpr keyword_type keyword_types[] = {
    {"SELECT", MYSQL_RPL_SLAVE},   {"DESCRIBE", MYSQL_RPL_SLAVE}, {"DESC", MYSQL_RPL_SLAVE},
    {"EXPLAIN", MYSQL_RPL_SLAVE},  {"HELP", MYSQL_RPL_SLAVE},     {"SHOW", MYSQL_RPL_ADMIN},
    {"SET", MYSQL_RPL_ADMIN},      {"USE", MYSQL_RPL_ADMIN},      {"KILL", MYSQL_RPL_ADMIN},
    {"FLUSH", MYSQL_RPL_ADMIN},    {"RESET", MYSQL_RPL_ADMIN},    {"PURGE", MYSQL_RPL_ADMIN},
    {"CHANGE", MYSQL_RPL_ADMIN},   {"CHECK", MYSQL_RPL_ADMIN},    {"REPAIR", MYSQL_RPL_ADMIN},
    {"OPTIMIZE", MYSQL_RPL_ADMIN}, {"ANALYZE", MYSQL_RPL_ADMIN},
};

// Looks columns up by name, ignoring case, so their order in the listing does not matter; -1 when
// the column is absent.
int column_index(MYSQL_RES *result, const char *name) {
    unsigned int count = mysql_num_fields(result);
    MYSQL_FIELD *fields = mysql_fetch_fields(result);
    for (unsigned int i = 0; i < count; i++)
        if (strcasecmp(fields[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

// A port number as the master lists it; 0 when it is not one.
unsigned int parse_port(const char *text) {
    if (!text || !*text)
        return 0;
    char *end = nullptr;
    unsigned long port = strtoul(text, &end, 10);
    if (*end != '\0' || port == 0 || port > 65535)
        return 0;
    return static_cast<unsigned int>(port);
}

// Connects to a slave at exactly the listed host and port: over TCP even for
// "localhost", which would otherwise mean this machine's default socket.
bool open_slave(MYSQL *slave, const rpl_link *link, const char *host, unsigned int port) {
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    if (mysql_optionsv(slave, MYSQL_OPT_CONNECT_TIMEOUT, &slave_connect_timeout) != 0 ||
        mysql_optionsv(slave, MYSQL_OPT_PROTOCOL, &protocol) != 0 ||
        mysql_optionsv(slave, MARIADB_OPT_RESTRICTED_AUTH, slave_auth_methods) != 0)
        return false;
    // These options act at connect time or later, so they are set before mysql_real_connect.
    set_reconnect(slave, link->reconnect);
    return mysql_real_connect(slave, host, link->user, link->password, link->database, port,
                              nullptr, 0) != nullptr;
}

} // namespace

// The zeroed memory gives a link with no slaves, no credentials and parsing off. The caller
// releases it with rpl_link_free.
rpl_link *rpl_link_new() {
    auto *link = static_cast<rpl_link *>(calloc(1, sizeof(rpl_link)));
    if (!link)
        return nullptr;
    link->master.mysql = mysql_init(nullptr);
    if (!link->master.mysql) {
        free(link);
        return nullptr;
    }
    return link;
}

void rpl_link_free(rpl_link *link) {
    if (!link)
        return;
    close_servers(link->slaves, link->slave_count);
    mysql_close(link->master.mysql);
    free(link->user);
    wipe_and_free(link->password);
    free(link->database);
    free(link);
}

bool rpl_connect(rpl_link *link, const char *host, const char *user, const char *password,
                 const char *database, unsigned int port, const char *socket, bool reconnect) {
    link->reconnect = reconnect;
    set_reconnect(link->master.mysql, reconnect);
    if (!mysql_real_connect(link->master.mysql, host, user, password, database, port, socket, 0))
        return false;
    // Kept for later probes, which log in to the slaves with them. A false return can therefore
    // also mean that a copy failed after the master accepted the login.
    link->user = copy_or_null(user);
    link->password = copy_or_null(password);
    link->database = copy_or_null(database);
    if ((user && !link->user) || (password && !link->password) || (database && !link->database))
        return false;
    return true;
}

// Before the first query no server has been used, so the master stands in.
MYSQL *rpl_last_mysql(rpl_link *link) {
    return link->last_used ? link->last_used->mysql : link->master.mysql;
}

int rpl_query(rpl_link *link, rpl_server *server, const char *query, unsigned long length) {
    // Must come before the new query: unread rows from an earlier one would make the client
    // library refuse it. If the query then fails, the state stays idle.
    settle(server);
    link->last_used = server;
    if (mysql_real_query(server->mysql, query, length) != 0)
        return 1;
    server->pending = pending_after_answer(server->mysql);
    return 0;
}

// Only sends; the answer is read later by rpl_store_result, or dropped by settle when another
// command comes first.
int rpl_send_query(rpl_link *link, const char *query, unsigned long length) {
    settle(&link->master);
    link->last_used = &link->master;
    if (mysql_send_query(link->master.mysql, query, length) != 0)
        return 1;
    link->master.pending = RPL_SENT;
    return 0;
}

MYSQL_RES *rpl_store_result(rpl_link *link) {
    rpl_server *server = link->last_used;
    if (!server)
        return nullptr;
    MYSQL *mysql = server->mysql;
    if (server->pending == RPL_SENT) {
        if (mysql_read_query_result(mysql) != 0) {
            server->pending = RPL_IDLE;
            return nullptr;
        }
        server->pending = pending_after_answer(mysql);
    }
    // Null covers both a statement without rows and a result already taken, so a second call does
    // not fetch the same result twice.
    if (server->pending != RPL_RESULT)
        return nullptr;
    MYSQL_RES *result = mysql_store_result(mysql);
    server->pending = mysql_more_results(mysql) ? RPL_MORE : RPL_IDLE;
    return result;
}

int mysql_master_query(rpl_link *link, const char *query, unsigned long length) {
    return rpl_query(link, &link->master, query, length);
}

int mysql_slave_query(rpl_link *link, const char *query, unsigned long length) {
    return rpl_query(link, next_slave(link), query, length);
}

mysql_rpl_type mysql_rpl_query_type(const char *query, int length) {
    if (!query || length <= 0)
        return MYSQL_RPL_MASTER;
    std::string_view keyword = first_keyword(std::string_view(query, static_cast<size_t>(length)));
    // The view is not null-terminated, so the length check comes first; it also stops "DESC" from
    // matching "DESCRIBE". An empty keyword matches no entry.
    for (const keyword_type &entry : keyword_types)
        if (keyword.size() == strlen(entry.keyword) &&
            strncasecmp(keyword.data(), entry.keyword, keyword.size()) == 0)
            return entry.type;
    return MYSQL_RPL_MASTER;
}

rpl_server *rpl_route(rpl_link *link, const char *query, unsigned long length) {
    if (!link->parse_enabled)
        return &link->master;
    // The classifier takes an int length. Clamping shortens only the text it inspects, not the
    // query that is run.
    int clamped = length > 0x7fffffffUL ? 0x7fffffff : static_cast<int>(length);
    // Administrative statements go to the master too. The rotation advances only when a slave is
    // really chosen.
    if (mysql_rpl_query_type(query, clamped) != MYSQL_RPL_SLAVE || link->reads_from_master)
        return &link->master;
    return next_slave(link);
}

int mysql_rpl_probe(rpl_link *link) {
    static const char listing[] = "SHOW SLAVE HOSTS";
    if (rpl_query(link, &link->master, listing, sizeof listing - 1) != 0)
        return 1;
    MYSQL_RES *hosts = rpl_store_result(link);
    if (!hosts)
        return 1;
    int host_column = column_index(hosts, "Host");
    int port_column = column_index(hosts, "Port");
    if (host_column < 0 || port_column < 0) {
        mysql_free_result(hosts);
        return 1;
    }

    size_t capacity = mysql_num_rows(hosts);
    // New connections are gathered apart from the link, so a failed probe leaves the current
    // slaves in use. An empty listing leaves this null and the link ends up without slaves.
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
        if (!host || !*host || port == 0)
            continue;
        MYSQL *slave = mysql_init(nullptr);
        if (!slave) {
            ok = false;
            break;
        }
        if (!open_slave(slave, link, host, port)) {
            mysql_close(slave);
            ok = false;
            break;
        }
        found[count++] = rpl_server{slave, RPL_IDLE};
    }
    // The host strings point into this result, so it is freed only once the loop is done with
    // them.
    mysql_free_result(hosts);
    if (!ok) {
        close_servers(found, count);
        return 1;
    }

    // last_used is the master here (the listing ran there), so no freed slave stays named.
    close_servers(link->slaves, link->slave_count);
    link->slaves = found;
    link->slave_count = count;
    // The old position belonged to the replaced list, so the rotation restarts at the first new
    // slave.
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
