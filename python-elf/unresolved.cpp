// SPDX-License-Identifier: MIT
#include "unresolved.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The loader's messages are short; more than this is not kept, but it is
// still read so that the child never waits on a full pipe.
constexpr size_t message_limit = 1 << 20;

// This and the EINTR loops below stand for support/'s full_write and retry_after_signal: the
// folder builds alone as a wheel (pyproject.toml), so it takes nothing from the rest of the tree.
bool write_all(int fd, const void *bytes, size_t size) {
    const char *next = static_cast<const char *>(bytes);
    while (size > 0) {
        ssize_t written = write(fd, next, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Runs in the child: never returns, and calls nothing of the interpreter.
// The child ends with the parent, so that a load that hangs (a constructor
// that waits) cannot outlive the one waiting for its answer.
[[noreturn]] void child_load(const char *path, int write_end, pid_t parent) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
        _exit(1);
    }
    // A file that crashes the loader must end the child plainly; crash
    // handlers inherited from the interpreter would report the parent's
    // state from here.
    constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
    for (int fatal : fatal_signals) {
        signal(fatal, SIG_DFL);
    }
    void *handle = dlopen(path, RTLD_NOW);
    if (handle != nullptr) {
        dlclose(handle);
        close(write_end);
        _exit(0);
    }
    const char *message = dlerror();
    if (message == nullptr) {
        message = "the dynamic loader gave no reason";
    }
    uint32_t length = static_cast<uint32_t>(std::strlen(message));
    if (write_all(write_end, &length, sizeof length)) {
        write_all(write_end, message, length);
    }
    close(write_end);
    _exit(1);
}

// Reads the pipe to its end, keeping up to message_limit bytes in a buffer
// the caller frees. Sets out_of_memory when the buffer could not grow.
void read_to_end(int fd, char *&buffer, size_t &size, bool &out_of_memory) {
    size_t capacity = 0;
    char scratch[4096];
    for (;;) {
        ssize_t got = read(fd, scratch, sizeof scratch);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        size_t keep = static_cast<size_t>(got);
        if (size + keep > message_limit) {
            keep = message_limit - size;
        }
        if (keep == 0 || out_of_memory) {
            continue;
        }
        if (size + keep > capacity) {
            size_t wanted = capacity == 0 ? 8192 : capacity * 2;
            while (wanted < size + keep) {
                wanted *= 2;
            }
            char *grown = static_cast<char *>(std::realloc(buffer, wanted));
            if (grown == nullptr) {
                out_of_memory = true;
                continue;
            }
            buffer = grown;
            capacity = wanted;
        }
        std::memcpy(buffer + size, scratch, keep);
        size += keep;
    }
}

// Makes the report's message `text` followed by `more`.
void set_message(load_report &report, const char *text, const char *more = "") {
    size_t first = std::strlen(text);
    size_t size = first + std::strlen(more);
    char *copy = static_cast<char *>(std::malloc(size));
    if (copy == nullptr && size > 0) {
        report.out_of_memory = true;
        return;
    }
    std::memcpy(copy, text, first);
    std::memcpy(copy + first, more, size - first);
    std::free(report.message);
    report.message = copy;
    report.size = size;
}

} // namespace

load_report::~load_report() {
    std::free(message);
}

scan_result load_check(const char *path, load_report &report) {
    // The loader opens a path with a slash as it is and would wait for ever
    // on a FIFO or a terminal; bare names it searches itself.
    struct stat file_status;
    if (std::strchr(path, '/') != nullptr && stat(path, &file_status) == 0 &&
        !S_ISREG(file_status.st_mode)) {
        report.loaded = false;
        set_message(report, path, ": not a regular file");
        return scan_ok();
    }
    pid_t parent = getpid();
    int ends[2];
    // Close-on-exec so that no program started meanwhile holds the write end
    // open and keeps the parent waiting for the end of the message.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return scan_os_error(errno);
    }
    pid_t child = fork();
    if (child < 0) {
        int error_number = errno;
        close(ends[0]);
        close(ends[1]);
        return scan_os_error(error_number);
    }
    if (child == 0) {
        close(ends[0]);
        child_load(path, ends[1], parent);
    }
    close(ends[1]);

    // Read before waiting: a long message must not fill the pipe and leave
    // the child and the parent waiting for each other.
    char *received = nullptr;
    size_t received_size = 0;
    bool out_of_memory = false;
    read_to_end(ends[0], received, received_size, out_of_memory);
    close(ends[0]);

    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);

    // The message is a 4-byte length and the text; trust only the bytes
    // that actually arrived.
    size_t text_size = 0;
    if (received_size >= sizeof(uint32_t)) {
        uint32_t length;
        std::memcpy(&length, received, sizeof length);
        text_size = received_size - sizeof length;
        if (length < text_size) {
            text_size = length;
        }
    }

    bool exited_cleanly =
        waited < 0 ? text_size == 0 : WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (exited_cleanly) {
        std::free(received);
        return scan_ok();
    }
    report.loaded = false;
    if (out_of_memory) {
        std::free(received);
        report.out_of_memory = true;
        return scan_ok();
    }
    if (text_size > 0) {
        std::memmove(received, received + sizeof(uint32_t), text_size);
        report.message = received;
        report.size = text_size;
        return scan_ok();
    }
    std::free(received);
    char text[128];
    if (WIFSIGNALED(status)) {
        std::snprintf(text, sizeof text, "loading ended by signal %d (%s)", WTERMSIG(status),
                      strsignal(WTERMSIG(status)));
    } else {
        std::snprintf(text, sizeof text, "loading ended with exit status %d", WEXITSTATUS(status));
    }
    set_message(report, text);
    return scan_ok();
}
