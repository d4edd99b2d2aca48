// SPDX-License-Identifier: MIT
#include "diagnostics.h"

#include <errno.h>
#include <fcntl.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "closeout.h"
#include "quote.h"
#include "version.h"

namespace {

// The memory stream sets text and size reliably only at a flush or close, so the stream is closed
// before the string is built. The buffer then belongs to this function, which frees it after
// copying.
std::string version_text(const char *command, const char *const *authors, size_t n) {
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    print_version_list(out, command, "Pkg", "1.2", authors, n);
    fclose(out);
    std::string result(text, size);
    free(text);
    return result;
}

// What follows the fixed lines of the version text.
std::string author_lines(size_t n) {
    // Holds eleven names, so n must not exceed 11.
    static const char *const names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    std::string text = version_text("cmd", names, n);
    size_t blank = text.find("\n\n");
    EXPECT_NE(blank, std::string::npos);
    // The first empty line ends the fixed part; adding 2 steps over both newlines to the author
    // text.
    return text.substr(blank + 2);
}

// The table is indexed by the number of authors, so entry 0 is unused. Lines break after three
// names and then after four more. From ten authors on, the first nine are named and the rest
// become "others", so entries 10 and 11 are equal.
TEST(PrintVersion, author_table) {
    const char *const expected[] = {
        nullptr,
        "Written by A.\n",
        "Written by A and B.\n",
        "Written by A, B, and C.\n",
        "Written by A, B, C,\nand D.\n",
        "Written by A, B, C,\nD, and E.\n",
        "Written by A, B, C,\nD, E, and F.\n",
        "Written by A, B, C,\nD, E, F, and G.\n",
        "Written by A, B, C,\nD, E, F, G,\nand H.\n",
        "Written by A, B, C,\nD, E, F, G,\nH, and I.\n",
        "Written by A, B, C,\nD, E, F, G,\nH, I, and others.\n",
        "Written by A, B, C,\nD, E, F, G,\nH, I, and others.\n",
    };
    for (size_t n = 1; n <= 11; n++) {
        EXPECT_EQ(author_lines(n), expected[n]) << n << " authors";
    }
}

TEST(PrintVersion, layout) {
    const char *one[] = {"Someone"};
    std::string text = version_text("install", one, 1);
    // First line, notice line, three licence lines, empty line, authors.
    size_t first = text.find('\n');
    EXPECT_EQ(text.substr(0, first), "install (Pkg) 1.2");
    size_t notice = text.find('\n', first + 1);
    // Compares 15 characters, up to the first digit of the year, so the test does not depend on
    // the rest of it.
    EXPECT_EQ(text.substr(first + 1, 15), "Copyright (C) 2");
    size_t lines = 0;
    // Counting starts behind the notice line's newline, so the first two lines are not included.
    for (size_t i = notice + 1; i < text.size(); i++) {
        lines += text[i] == '\n';
    }
    EXPECT_EQ(lines, 5u); // three licence lines, the empty line, the author line
    // The expected ending is 22 characters long: two newlines, 19 characters of text and the last
    // newline.
    EXPECT_EQ(text.substr(text.size() - 22), "\n\nWritten by Someone.\n");

    // A null command drops the command name and also the parentheses around the package.
    std::string without = version_text(nullptr, one, 1);
    EXPECT_EQ(without.substr(0, without.find('\n')), "Pkg 1.2");
}

TEST(PrintVersion, variadic_counts_to_the_null) {
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    // The terminator is cast so that it travels through the variadic call as a const char pointer;
    // a bare NULL may be passed as an integer. Eleven authors come before it, so the list ends in
    // "others".
    print_version(out, "t", "P", "V", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                  static_cast<const char *>(nullptr));
    fclose(out);
    EXPECT_NE(strstr(text, "Written by 1, 2, 3,\n4, 5, 6, 7,\n8, 9, and others.\n"), nullptr);
    free(text);
    // A list with no authors at all ends the process.
    EXPECT_DEATH(print_version(stdout, "t", "P", "V", static_cast<const char *>(nullptr)), "");
}

TEST(PrintVersion, product_settings) {
    EXPECT_STREQ(vardel_package_name, "Ostrel vardel");
    EXPECT_STREQ(vardel_version, "6.9");
    EXPECT_STRNE(vardel_authors, "");
}

// A stream whose descriptor is already closed behind its back.
FILE *stream_on_closed_descriptor() {
    int fd = open("/dev/null", O_WRONLY);
    FILE *stream = fdopen(fd, "w");
    // Only the descriptor goes away. The FILE still refers to its number, so a later flush or
    // fclose fails with EBADF.
    close(fd);
    return stream;
}

TEST(CloseStreamStatus, outcomes) {
    // Opening /dev/full and filling the buffer both succeed; ENOSPC appears only when the close
    // flushes the data.
    FILE *full = fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    fputs("data", full);
    errno = 0;
    EXPECT_EQ(close_stream_status(full), -1);
    EXPECT_EQ(errno, ENOSPC);

    // Earlier error, clean close: failure without a system error.
    FILE *in = fopen("/dev/null", "r");
    ASSERT_NE(in, nullptr);
    // Writing to a read-only stream sets its error flag, while the later fclose has nothing to
    // flush and succeeds.
    EXPECT_EQ(fputc('x', in), EOF);
    ASSERT_TRUE(ferror(in));
    // A stale errno is planted to show that the function itself sets 0 when it has no system error
    // to report.
    errno = EIO;
    EXPECT_EQ(close_stream_status(in), -1);
    EXPECT_EQ(errno, 0);

    // Closed before start and never written: fine. Written: a failure.
    EXPECT_EQ(close_stream_status(stream_on_closed_descriptor()), 0);
    FILE *written = stream_on_closed_descriptor();
    // The text only reaches the buffer here; the flush at close fails and the loss is reported.
    fputs("lost", written);
    EXPECT_EQ(close_stream_status(written), -1);
    EXPECT_EQ(errno, EBADF);

    FILE *fine = fopen("/dev/null", "w");
    fputs("kept", fine);
    EXPECT_EQ(close_stream_status(fine), 0);
}

// Points a standard stream at a device inside a death test; a failure there ends the child.
void reopen_or_abort(const char *name, const char *mode, FILE *stream) {
    // An abort ends the child by a signal, which ExitedWithCode never accepts, so a failed setup
    // cannot pass as the expected exit.
    if (!freopen(name, mode, stream)) {
        abort();
    }
}

// The child calls exit(0), which runs the registered handler. The handler finds the failed flush
// and replaces the status 0 with failure_exit_status. When a file name is set, it comes before
// "write error" in the message.
TEST(CloseStdoutAtExit, write_error_ends_with_failure_status) {
    EXPECT_EXIT(
        {
            failure_exit_status = 2;
            reopen_or_abort("/dev/full", "w", stdout);
            atexit(close_stdout_at_exit);
            fputs("x", stdout);
            exit(0);
        },
        testing::ExitedWithCode(2), ": write error: No space left on device\n$");
    EXPECT_EXIT(
        {
            failure_exit_status = 1;
            reopen_or_abort("/dev/full", "w", stdout);
            set_stdout_file_name("out.txt");
            atexit(close_stdout_at_exit);
            fputs("x", stdout);
            exit(0);
        },
        testing::ExitedWithCode(1), ": out.txt: write error: No space left on device\n$");
    // Nothing written to a closed standard output: the status stays.
    EXPECT_EXIT(
        {
            fflush(stdout);
            close(1);
            atexit(close_stdout_at_exit);
            exit(5);
        },
        testing::ExitedWithCode(5), "^$");
}

// The at-exit check when there is no system text, or nowhere to report.
TEST(CloseStdoutAtExit, failures_without_system_text_or_message) {
    // Each case breaks a stream in its own way inside the child and names the status and standard
    // error text that must follow.
    const struct {
        void (*prepare)();
        int status;
        const char *message;
    } cases[] = {
        // An earlier write error on a stream that then closes cleanly.
        {[] {
             // Standard output becomes read-only, so the write sets the error flag but closing
             // works; the message then has no system text to add.
             reopen_or_abort("/dev/null", "r", stdout);
             fputs("x", stdout);
         },
         6, "^[^:]*support_tests: write error\n$"},
        // Standard error in error: the status, silently.
        {[] {
             // /dev/full refuses every write, so no message can get out and the exit status is the
             // only report.
             reopen_or_abort("/dev/full", "w", stderr);
             fputs("x", stderr);
         },
         7, "^$"},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                failure_exit_status = c.status;
                c.prepare();
                atexit(close_stdout_at_exit);
                exit(0);
            },
            testing::ExitedWithCode(c.status), c.message)
            << c.status;
    }
}

TEST(ExitOutOfMemory, message_and_status) {
    // The pattern allows a directory in front of the program name, as the path depends on how the
    // tests were started.
    EXPECT_EXIT(
        {
            failure_exit_status = 2;
            exit_out_of_memory();
        },
        testing::ExitedWithCode(2), "^[^:]*support_tests: memory exhausted\n$");
}

// Each child reports through its status: 0 when the locale was set up exactly
// when expected and errno came through the setup unchanged.
int locale_setup_outcome(locale_start when, void (*first_need)()) {
    // A UTF-8 locale makes MB_CUR_MAX greater than 1, while the initial C locale has 1. That
    // difference shows whether the setup has happened.
    setenv("LC_ALL", "C.UTF-8", 1);
    start_tool(3, when);
    bool set_at_start = MB_CUR_MAX > 1;
    // The locale must be set already for locale_start::now and must still be unset for the
    // deferred start. The results 10 to 13 tell which check failed.
    if (set_at_start != (when == locale_start::now)) {
        return 10;
    }
    // An arbitrary value that the deferred setup, hidden inside an ordinary call, must leave in
    // place.
    errno = 1234;
    first_need();
    if (errno != 1234) {
        return 11;
    }
    // textdomain with null only reads the current domain, so the check does not alter it.
    if (MB_CUR_MAX == 1 || strcmp(textdomain(nullptr), "vardel") != 0) {
        return 12;
    }
    return failure_exit_status == 3 ? 0 : 13;
}

// The rows after the first cover the ways a deferred setup is triggered: a translation, a quoting
// call and ensure_locale itself.
TEST(StartTool, locale_now_or_at_first_need) {
    const struct {
        locale_start when;
        void (*first_need)();
    } cases[] = {
        {locale_start::now, [] {}},
        {locale_start::when_needed, [] { (void)_("memory exhausted"); }},
        {locale_start::when_needed, [] { (void)quote_with_style(c_quoting_style, "x"); }},
        {locale_start::when_needed, ensure_locale},
    };
    for (const auto &c : cases) {
        // Runs in a child because the locale and LC_ALL stay changed for the whole process; the
        // check after the loop relies on the parent still being in the C locale.
        EXPECT_EXIT(exit(locale_setup_outcome(c.when, c.first_need)), testing::ExitedWithCode(0),
                    "");
    }
    // Without start_tool nothing is set up behind the caller's back.
    ensure_locale();
    EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "C");
}

// Serves as the callback for set_usage_text; usage adds the empty line and the bug address after
// it.
void help_text(FILE *out) {
    fputs("Usage: tool [OPTION]...\n", out);
}

TEST(Usage, framing) {
    // A nonzero status prints just the hint, on standard error, and needs no usage text to be set.
    EXPECT_EXIT(usage(1), testing::ExitedWithCode(1),
                "^Try `[^']*support_tests --help' for more information.\n$");

    char path[] = "/tmp/usage-XXXXXX";
    // EXPECT_EXIT matches standard error only, so the child's standard output is sent to this file
    // and compared afterwards.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    EXPECT_EXIT(
        {
            dup2(fd, 1);
            set_usage_text(help_text);
            usage(0);
        },
        testing::ExitedWithCode(0), "^$");
    char buffer[256] = {};
    // Reads from offset 0 whatever the current position, since the child's writes can move an
    // offset shared with this descriptor. One byte less than the zeroed buffer is read, which
    // keeps the text terminated.
    ssize_t got = pread(fd, buffer, sizeof buffer - 1, 0);
    close(fd);
    unlink(path);
    ASSERT_GT(got, 0);
    std::string expected =
        std::string("Usage: tool [OPTION]...\n\nReport bugs to <") + vardel_bug_address + ">.\n";
    EXPECT_EQ(std::string(buffer), expected);
}

} // namespace
