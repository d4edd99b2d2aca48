// SPDX-License-Identifier: MIT
// Persistent links ("p:" before the host) and the limits on links of a
// process. An idle persistent connection waits in this process's pool under
// what it was opened with (host, port, socket, user, database, flags, TLS);
// before a link takes it again, every connection of it logs in anew with the
// password given now (COM_CHANGE_USER), which checks the password and resets
// the session: an open transaction is rolled back, temporary tables, locks,
// user variables and session settings go. The character set and the routing
// are set back as they were after the first connect.
#include "php_mysqli.h"

extern "C" {
#include "Zend/zend_smart_str.h"
}

#include <cstdlib>
#include <cstring>

struct persistent_identity {
    zend_string *key; // persistent memory
    char *charset;    // after the first connect
};

namespace {

struct idle_link {
    persistent_identity *identity;
    rpl_link *mysql;
    idle_link *next;
};

// One pool for the process: PHP's servers here run one request at a time.
idle_link *pool = nullptr;

void identity_free(persistent_identity *identity) {
    if (identity) {
        zend_string_release(identity->key);
        free(identity->charset);
        free(identity);
    }
}

// Each field with its length before it, so that no two identities share a key.
void append_field(smart_str *key, const char *text) {
    if (!text) {
        smart_str_appends(key, "-;");
        return;
    }
    smart_str_append_unsigned(key, strlen(text));
    smart_str_appendc(key, ':');
    smart_str_appends(key, text);
    smart_str_appendc(key, ';');
}

bool verifies_server(MYSQL *mysql) {
    my_bool verify = 0;
    mysql_get_optionv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    return verify != 0;
}

zend_string *identity_key(const rpl_link *mysql, const char *host, const char *user,
                          const char *database, zend_long port, const char *socket,
                          unsigned long flags) {
    smart_str key = {};
    const rpl_tls &tls = mysql->tls;
    const char *fields[] = {host,     user,   database,   socket,    tls.key,
                            tls.cert, tls.ca, tls.capath, tls.cipher};
    for (const char *field : fields) {
        append_field(&key, field);
    }
    smart_str_append_long(&key, port);
    smart_str_appendc(&key, ';');
    smart_str_append_unsigned(&key, flags);
    smart_str_appendc(&key, mysql->tls.set ? 't' : '-');
    smart_str_appendc(&key, verifies_server(mysql->master.mysql) ? 'v' : '-');
    smart_str_0(&key);
    zend_string *persistent = zend_string_init(ZSTR_VAL(key.s), ZSTR_LEN(key.s), 1);
    smart_str_free(&key);
    return persistent;
}

// Takes the idle link of key out of the pool; null when there is none.
idle_link *take_idle(zend_string *key) {
    for (idle_link **slot = &pool; *slot; slot = &(*slot)->next) {
        if (zend_string_equals((*slot)->identity->key, key)) {
            idle_link *found = *slot;
            *slot = found->next;
            MyG(num_inactive_persistent)--;
            return found;
        }
    }
    return nullptr;
}

// Logs every connection of an idle link in again and sets back what the last
// user changed; false when the link cannot be used (it is then closed).
bool revive(idle_link *idle, const char *user, const char *password, const char *database) {
    rpl_link *mysql = idle->mysql;
    if (rpl_change_user(mysql, user, password, database) != 0) {
        return false;
    }
    const char *charset = idle->identity->charset;
    if (charset && strcmp(mysql_character_set_name(mysql->master.mysql), charset) != 0 &&
        rpl_set_charset(mysql, charset) != 0) {
        return false;
    }
    php_mysqli_apply_local_infile(mysql->master.mysql);
    return true;
}

} // namespace

bool php_mysqli_persistent_prefix(const char **host) {
    const char *name = *host;
    if (!name || strncmp(name, "p:", 2) != 0) {
        return false;
    }
    *host = name[2] ? name + 2 : nullptr;
    return MyG(allow_persistent);
}

bool php_mysqli_links_admit() {
    if (MyG(max_links) != -1 && MyG(num_links) >= MyG(max_links)) {
        php_error_docref(nullptr, E_WARNING, "Too many open links (" ZEND_LONG_FMT ")",
                         MyG(num_links));
        return false;
    }
    return true;
}

php_mysqli_persistent_outcome
php_mysqli_persistent_connect(link_resource *resource, const char *host, const char *user,
                              const char *password, const char *database, zend_long port,
                              const char *socket, unsigned long flags) {
    zend_string *key = identity_key(resource->mysql, host, user, database, port, socket, flags);
    while (idle_link *idle = take_idle(key)) {
        bool usable = revive(idle, user, password, database);
        if (usable) {
            rpl_link_free(resource->mysql);
            resource->mysql = idle->mysql;
            resource->persistent = idle->identity;
        } else {
            rpl_link_free(idle->mysql);
            identity_free(idle->identity);
        }
        free(idle);
        if (usable) {
            zend_string_release(key);
            MyG(num_active_persistent)++;
            return PERSISTENT_REUSED;
        }
    }
    zend_long open = MyG(num_active_persistent) + MyG(num_inactive_persistent);
    if (MyG(max_persistent) != -1 && open >= MyG(max_persistent)) {
        zend_string_release(key);
        php_error_docref(nullptr, E_WARNING, "Too many open persistent links (" ZEND_LONG_FMT ")",
                         open);
        return PERSISTENT_REFUSED;
    }
    auto *identity = static_cast<persistent_identity *>(calloc(1, sizeof(persistent_identity)));
    if (!identity) {
        zend_string_release(key);
        return PERSISTENT_REFUSED;
    }
    identity->key = key;
    resource->persistent = identity;
    return PERSISTENT_NEW;
}

void php_mysqli_persistent_connected(link_resource *resource) {
    if (resource->persistent) {
        const char *charset = mysql_character_set_name(resource->mysql->master.mysql);
        resource->persistent->charset = charset ? strdup(charset) : nullptr;
        MyG(num_active_persistent)++;
    }
}

void php_mysqli_persistent_abandon(link_resource *resource) {
    identity_free(resource->persistent);
    resource->persistent = nullptr;
}

void php_mysqli_link_release(link_resource *resource) {
    rpl_link *mysql = resource->mysql;
    resource->mysql = nullptr;
    if (resource->counted) {
        resource->counted = false;
        MyG(num_links)--;
    }
    persistent_identity *identity = resource->persistent;
    resource->persistent = nullptr;
    if (!identity) {
        rpl_link_free(mysql);
        return;
    }
    MyG(num_active_persistent)--;
    // A connection still owing answers would make the next user wait for them.
    auto *idle = static_cast<idle_link *>(malloc(sizeof(idle_link)));
    if (!mysql || !idle || !rpl_idle(mysql) ||
        (MyG(rollback_on_cached_plink) && mysql_rollback(mysql->master.mysql) != 0)) {
        free(idle);
        rpl_link_free(mysql);
        identity_free(identity);
        return;
    }
    rpl_reset_routing(mysql);
    *idle = idle_link{identity, mysql, pool};
    pool = idle;
    MyG(num_inactive_persistent)++;
}

void php_mysqli_persistent_shutdown() {
    while (idle_link *idle = pool) {
        pool = idle->next;
        rpl_link_free(idle->mysql);
        identity_free(idle->identity);
        free(idle);
    }
    MyG(num_inactive_persistent) = 0;
}

PHP_FUNCTION(mysqli_get_links_stats) {
    if (zend_parse_parameters_none() == FAILURE) {
        return;
    }
    array_init(return_value);
    add_assoc_long(return_value, "total", MyG(num_links));
    add_assoc_long(return_value, "active_plinks", MyG(num_active_persistent));
    add_assoc_long(return_value, "cached_plinks", MyG(num_inactive_persistent));
}
