// SPDX-License-Identifier: MIT
// The mysqli.* settings of php.ini, and what they give a new link: the
// defaults of a connect and whether LOAD DATA LOCAL may read files.
#include "php_mysqli.h"

extern "C" {
#include "main/php_ini.h"
}

#include <errmsg.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// clang-format off
PHP_INI_BEGIN()
    STD_PHP_INI_ENTRY("mysqli.default_host", nullptr, PHP_INI_ALL, OnUpdateString, default_host, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_ENTRY("mysqli.default_user", nullptr, PHP_INI_ALL, OnUpdateString, default_user, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_ENTRY("mysqli.default_pw", nullptr, PHP_INI_ALL, OnUpdateString, default_pw, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_ENTRY("mysqli.default_socket", nullptr, PHP_INI_ALL, OnUpdateString, default_socket, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_ENTRY("mysqli.default_port", "3306", PHP_INI_ALL, OnUpdateLong, default_port, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_BOOLEAN("mysqli.allow_local_infile", "0", PHP_INI_SYSTEM, OnUpdateBool, allow_local_infile, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_ENTRY("mysqli.local_infile_directory", nullptr, PHP_INI_SYSTEM, OnUpdateString, local_infile_directory, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_BOOLEAN("mysqli.allow_persistent", "1", PHP_INI_SYSTEM, OnUpdateBool, allow_persistent, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_ENTRY("mysqli.max_persistent", "-1", PHP_INI_SYSTEM, OnUpdateLong, max_persistent, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_ENTRY("mysqli.max_links", "-1", PHP_INI_SYSTEM, OnUpdateLong, max_links, zend_mysqli_globals, mysqli_globals)
    STD_PHP_INI_BOOLEAN("mysqli.rollback_on_cached_plink", "0", PHP_INI_SYSTEM, OnUpdateBool, rollback_on_cached_plink, zend_mysqli_globals, mysqli_globals)
PHP_INI_END()
// clang-format on

// LOAD DATA LOCAL within mysqli.local_infile_directory: the server names the
// file, so the name is checked after every link in it has been followed.
struct infile_read {
    // State of one file transfer, created by infile_init and freed by infile_end. The descriptor
    // is -1 as long as no file is open.
    int fd;
    int errorno;
    char error[LOCAL_INFILE_ERROR_LEN];
};

// Both paths must come from realpath: absolute, links resolved, no trailing slash, so a length of
// 1 can only be "/". The separator test keeps siblings out: for the directory "/data/in" (length
// 8), "/data/in/a.csv" has '/' at index 8 and passes, while "/data/input.csv" has 'p' there and
// fails. The index is in bounds because the first 8 characters already matched.
bool inside(const char *path, const char *directory) {
    size_t length = strlen(directory);
    if (length == 1) { // the root holds everything
        return true;
    }
    return strncmp(path, directory, length) == 0 && path[length] == '/';
}

// The state is handed out through *data before anything else can fail, so infile_error can read
// the reason after a nonzero return and infile_end can free it.
int infile_init(void **data, const char *name, void *) {
    auto *state = static_cast<infile_read *>(calloc(1, sizeof(infile_read)));
    *data = state;
    if (!state) {
        return 1;
    }
    // calloc leaves 0, which is a real descriptor (standard input); without -1, infile_end would
    // close it after a failed init.
    state->fd = -1;
    char directory[PATH_MAX], path[PATH_MAX];
    const char *allowed = MyG(local_infile_directory);
    // The order matters: each realpath fills its buffer only on success, and inside reads both. A
    // file that does not exist also ends here, since realpath fails for it, and gets the same
    // message as one outside the directory.
    if (!allowed || !realpath(allowed, directory) || !realpath(name, path) ||
        !inside(path, directory)) {
        state->errorno = CR_UNKNOWN_ERROR;
        snprintf(
            state->error, sizeof state->error,
            "LOAD DATA LOCAL INFILE of %s: the file is not within mysqli.local_infile_directory",
            name);
        return 1;
    }
    // The resolved path is opened, not the name as given, so the open concerns the path that was
    // checked. O_NOFOLLOW makes it fail if the last component has become a link since, and
    // O_CLOEXEC keeps the descriptor from programs started by the process.
    state->fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (state->fd < 0) {
        state->errorno = CR_UNKNOWN_ERROR;
        snprintf(state->error, sizeof state->error, "LOAD DATA LOCAL INFILE of %s: %s", name,
                 strerror(errno));
        return 1;
    }
    return 0;
}

// Returns the bytes read, 0 at the end of the file and -1 on failure, with the message kept for
// infile_error. A read interrupted by a signal before any data arrived is simply repeated.
int infile_read_block(void *data, char *buffer, unsigned int length) {
    auto *state = static_cast<infile_read *>(data);
    ssize_t got;
    do {
        got = read(state->fd, buffer, length);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        state->errorno = CR_UNKNOWN_ERROR;
        snprintf(state->error, sizeof state->error, "LOAD DATA LOCAL INFILE: %s", strerror(errno));
        return -1;
    }
    return static_cast<int>(got);
}

void infile_end(void *data) {
    auto *state = static_cast<infile_read *>(data);
    // The state is null when the allocation in infile_init failed.
    if (state) {
        if (state->fd >= 0) {
            close(state->fd);
        }
        free(state);
    }
}

// Gives the stored message, cut to the caller's buffer by snprintf, and returns the error number.
// A null state can only mean that infile_init got no memory.
int infile_error(void *data, char *text, unsigned int length) {
    auto *state = static_cast<infile_read *>(data);
    if (!state) {
        snprintf(text, length, "Out of memory");
        return CR_OUT_OF_MEMORY;
    }
    snprintf(text, length, "%s", state->error);
    return state->errorno;
}

} // namespace

void php_mysqli_register_ini(int module_number) {
    zend_register_ini_entries(ini_entries, module_number);
}

void php_mysqli_unregister_ini(int module_number) {
    zend_unregister_ini_entries(module_number);
}

// There are three cases. With allow_local_infile on, the library's default handler is used and the
// directory is not consulted. With it off but a directory set, the option is switched on together
// with the checking handlers above. With neither, the default handler is restored and the option
// is sent as 0.
void php_mysqli_apply_local_infile(MYSQL *mysql) {
    unsigned int allow = MyG(allow_local_infile) ? 1 : 0;
    const char *directory = MyG(local_infile_directory);
    if (!allow && directory && *directory) {
        allow = 1;
        mysql_set_local_infile_handler(mysql, infile_init, infile_read_block, infile_end,
                                       infile_error, nullptr);
    } else {
        mysql_set_local_infile_default(mysql);
    }
    mysql_optionsv(mysql, MYSQL_OPT_LOCAL_INFILE, &allow);
}

namespace {

const char *or_default(const char *given, const char *fallback) {
    return given ? given : fallback;
}

} // namespace

// An empty host or socket counts as not given, but an empty user or password is kept and only null
// takes the setting: a password of "" connects without one even when mysqli.default_pw is set.
// Port 0 means the default, 3306 unless configured. The results may still be null, as most of
// these settings have no default.
void php_mysqli_connect_defaults(const char **host, const char **user, const char **password,
                                 zend_long *port, const char **socket) {
    if (!*host || !**host) {
        *host = MyG(default_host);
    }
    *user = or_default(*user, MyG(default_user));
    *password = or_default(*password, MyG(default_pw));
    if (*port == 0) {
        *port = MyG(default_port);
    }
    if (!*socket || !**socket) {
        *socket = MyG(default_socket);
    }
}
