// SPDX-License-Identifier: MIT
// Master/slave routing over MariaDB Connector/C.
//
// A link is one master connection and zero or more slave connections. The
// slaves are found by asking the master which replicas are registered with it
// (SHOW SLAVE HOSTS) and connecting to each, over TCP at the host and port it
// listed, with the credentials the master connection was opened with. Those
// hosts are what the replicas say about themselves, so the password is only
// offered in challenge-response methods, never in the clear.
//
// Query types, decided by the first keyword of the statement (case does not
// matter; leading white space, opening parentheses and comments are skipped):
//   MYSQL_RPL_SLAVE   SELECT, DESCRIBE, DESC, EXPLAIN, HELP (reads)
//   MYSQL_RPL_ADMIN   SHOW, SET, USE, KILL, FLUSH, RESET, PURGE, CHANGE,
//                     CHECK, REPAIR, OPTIMIZE, ANALYZE (server and session control)
//   MYSQL_RPL_MASTER  everything else, also an empty statement: a statement we
//                     do not know may write, so it goes where writes go.
// A statement whose meaning its text does not settle is MYSQL_RPL_MASTER too:
// one with an executable comment (/*! or /*M!, anywhere, even in a literal),
// and a read that does more where it runs (INTO, FOR UPDATE, FOR SHARE, LOCK
// IN SHARE MODE, GET_LOCK(), RELEASE_LOCK(), RELEASE_ALL_LOCKS(), NEXTVAL(),
// SETVAL(), NEXT VALUE FOR), found outside literals, names and comments
// whether or not backslashes escape in literals.
//
// Routing of a statement sent without naming a side (rpl_route): with parsing
// disabled (the default) everything goes to the master. With parsing enabled,
// MYSQL_RPL_SLAVE statements go to the next slave in turn, or to the master when
// reads from the master are enabled, when there is no slave, or while the
// master has a transaction open (or autocommit off): a transaction must read
// its own writes and locks, which exist only on the master and which a slave
// may not have caught up with. The other types go to the master. mysql_master_query and
// mysql_slave_query name their side themselves; the slave side falls back to the master when there
// is no slave.
#pragma once

#include <mysql.h>

#include <cstddef>

enum mysql_rpl_type { MYSQL_RPL_MASTER = 0, MYSQL_RPL_SLAVE = 1, MYSQL_RPL_ADMIN = 2 };

// What a connection still owes us before it can take the next command.
enum rpl_pending { RPL_IDLE, RPL_SENT, RPL_RESULT, RPL_MORE };

struct rpl_server {
    MYSQL *mysql;
    rpl_pending pending;
    // Multiple statements are allowed until the connection is next used.
    bool multi_statements;
    // A prepared statement whose rows are still being read from the connection.
    MYSQL_STMT *reader;
};

// TLS settings given before connecting, used for the slaves too.
struct rpl_tls {
    char *key;
    char *cert;
    char *ca;
    char *capath;
    char *cipher;
    bool set;
};

struct rpl_link {
    rpl_server master;
    rpl_server *slaves;
    size_t slave_count;
    size_t next_slave;
    rpl_server *last_used;
    bool parse_enabled;
    bool reads_from_master;
    bool reconnect;
    unsigned long client_flags; // of the master's connect
    // Kept to open the slave connections; the password is wiped on free.
    char *user;
    char *password;
    char *database;
    rpl_tls tls;
};

// A new, unconnected link; null when memory is exhausted.
[[nodiscard]] rpl_link *rpl_link_new();
// Closes every connection and frees the link (null is accepted).
void rpl_link_free(rpl_link *link);
// Opens the master connection; false on failure (the error is on link->master).
[[nodiscard]] bool rpl_connect(rpl_link *link, const char *host, const char *user,
                               const char *password, const char *database, unsigned int port,
                               const char *socket, unsigned long flags, bool reconnect);
// Keeps the TLS settings for the master (set at once) and the slaves; false
// when memory is exhausted.
[[nodiscard]] bool rpl_set_tls(rpl_link *link, const char *key, const char *cert, const char *ca,
                               const char *capath, const char *cipher);
// Changes the character set / default database of every connection; 0 on
// success (the error is on rpl_last_mysql). Every slave speaks the master's
// character set: each is brought to it before its next command.
[[nodiscard]] int rpl_set_charset(rpl_link *link, const char *charset);
// The character set every connection takes at its next connect, reconnect or
// change_user; 0 on success.
[[nodiscard]] int rpl_set_charset_option(rpl_link *link, const char *charset);
[[nodiscard]] int rpl_select_db(rpl_link *link, const char *database);
// Logs every connection in as another user, kept for slaves probed later; 0
// on success (the error is on rpl_last_mysql).
[[nodiscard]] int rpl_change_user(rpl_link *link, const char *user, const char *password,
                                  const char *database);

// The connection whose error and results the caller sees last.
MYSQL *rpl_last_mysql(rpl_link *link);

// Runs a statement on the master / the next slave; 0 on success. A result set
// stays on the connection for rpl_store_result until the next command there.
[[nodiscard]] int mysql_master_query(rpl_link *link, const char *query, unsigned long length);
[[nodiscard]] int mysql_slave_query(rpl_link *link, const char *query, unsigned long length);
mysql_rpl_type mysql_rpl_query_type(const char *query, int length);
// Replaces the slave list with the replicas the master reports and connects to
// them; 0 on success. On failure the old list is kept. A replica that fails
// the master's TLS demands (TLS asked for or in use, the certificate checks)
// is left out; when left_out is given, it gets one line "host:port: reason"
// for each, newly allocated (free it), or stays null.
[[nodiscard]] int mysql_rpl_probe(rpl_link *link, char **left_out = nullptr);
int mysql_rpl_parse_enabled(rpl_link *link);
void mysql_enable_rpl_parse(rpl_link *link);
void mysql_disable_rpl_parse(rpl_link *link);
void mysql_enable_reads_from_master(rpl_link *link);
void mysql_disable_reads_from_master(rpl_link *link);

// Connector/C's mysql_send_query on the master; the answer is read later.
[[nodiscard]] int rpl_send_query(rpl_link *link, const char *query, unsigned long length);
// Sends a statement to one connection of the link without reading the
// answer, which rpl_store_result or rpl_use_result read later; 0 on success.
[[nodiscard]] int rpl_send(rpl_link *link, rpl_server *server, const char *query,
                           unsigned long length);
// The connection a statement goes to under the routing rules above.
rpl_server *rpl_route(rpl_link *link, const char *query, unsigned long length);
// Runs a statement on one connection of the link; 0 on success.
[[nodiscard]] int rpl_query(rpl_link *link, rpl_server *server, const char *query,
                            unsigned long length);
// The buffered result of the last statement, null when it had none or on
// failure (mysql_errno of rpl_last_mysql tells which).
[[nodiscard]] MYSQL_RES *rpl_store_result(rpl_link *link);
// The same, read row by row from the connection.
[[nodiscard]] MYSQL_RES *rpl_use_result(rpl_link *link);
// Runs statements separated by semicolons on the master; 0 on success.
[[nodiscard]] int rpl_multi_query(rpl_link *link, const char *query, unsigned long length);
// Whether the last connection has another result of a multi-statement run.
bool rpl_more_results(rpl_link *link);
// Moves to the next result (dropping an unread current one); 0 on success,
// -1 when there is none, above 0 on error.
[[nodiscard]] int rpl_next_result(rpl_link *link);
// Closes the slave connections and sets the routing back to its defaults
// (parsing and reads from the master off), as for a link just connected.
void rpl_reset_routing(rpl_link *link);
// Whether every connection of the link is idle: nothing sent whose answer is
// still unread, no result or statement rows left on it.
bool rpl_idle(const rpl_link *link);

// Makes the connection ready for a command outside the text protocol (a
// statement) and the one the link reports on; null when mysql is none of the
// link's connections any more.
rpl_server *rpl_take(rpl_link *link, MYSQL *mysql);
// Reads and drops a text result still owed on the connection, as any other
// command there would.
void rpl_settle(rpl_link *link, MYSQL *mysql);
// The link's server of a connection, null when it is none of them.
rpl_server *rpl_find(rpl_link *link, MYSQL *mysql);
// Forgets a statement as the reader of whichever connection it was reading.
void rpl_reader_done(rpl_link *link, MYSQL_STMT *stmt);
