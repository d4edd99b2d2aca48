// SPDX-License-Identifier: MIT
#include "backup.h"

#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch.h"

namespace {

// Checks which backup type a keyword selects and which name a backup file gets. Keywords reach
// get_backup_type as an argument or through VERSION_CONTROL, and calls that must end the run are
// made in a child process so that the test program survives. The name tests put real files in a
// scratch directory and then ask backup_file_name, whose numbered answers depend on what is there
// at that moment, so the order of make_file and name_for matters. The environment and
// backup_suffix are shared by the whole process and are put back after use.
TEST(GetBackupType, keywords_and_environment) {
    unsetenv("VERSION_CONTROL");
    EXPECT_EQ(get_backup_type("--backup", nullptr), existing_numbered_backups);
    EXPECT_EQ(get_backup_type("--backup", ""), existing_numbered_backups);
    // Abbreviations count when they lead to one type: `ni' can only be `nil', while a bare `n'
    // also fits `none', `never' and `numbered' and is refused in the next test.
    struct {
        const char *text;
        backup_type type;
    } rows[] = {
        {"none", no_backups},
        {"off", no_backups},
        {"simple", simple_backups},
        {"never", simple_backups},
        {"existing", existing_numbered_backups},
        {"nil", existing_numbered_backups},
        {"numbered", numbered_backups},
        {"t", numbered_backups},
        {"nu", numbered_backups},
        {"ne", simple_backups},
        {"e", existing_numbered_backups},
        {"o", no_backups},
        {"si", simple_backups},
        {"ni", existing_numbered_backups},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(get_backup_type("--backup", row.text), row.type) << row.text;
        // The last argument makes setenv replace the value left by the row before; with 0 the
        // first row's `none' would stay for the whole loop.
        setenv("VERSION_CONTROL", row.text, 1);
        EXPECT_EQ(get_backup_type("--backup", nullptr), row.type) << "VERSION_CONTROL=" << row.text;
        // The argument wins over the environment.
        EXPECT_EQ(get_backup_type("--backup", "off"), no_backups);
    }
    setenv("VERSION_CONTROL", "", 1);
    EXPECT_EQ(get_backup_type("--backup", nullptr), existing_numbered_backups);
    unsetenv("VERSION_CONTROL");
}

const char valid_list[] = "Valid arguments are:\n"
                          "  - `none', `off'\n"
                          "  - `simple', `never'\n"
                          "  - `existing', `nil'\n"
                          "  - `numbered', `t'\n"
                          "Try `install --help' for more information.\n";

TEST(GetBackupType, bad_keywords_end_the_run) {
    program_invocation_name = const_cast<char *>("install");
    setenv("VERSION_CONTROL", "n", 1);
    // The pattern is a regular expression searched for in the child's messages, so the dollar sign
    // is escaped and only the start of the list needs to be given.
    EXPECT_EXIT(get_backup_type("--backup", nullptr), testing::ExitedWithCode(1),
                std::string("^install: ambiguous argument `n' for `\\$VERSION_CONTROL'\n") +
                    "Valid arguments are:\n  - `none', `off'\n");
    unsetenv("VERSION_CONTROL");
    EXPECT_EXIT(get_backup_type("--backup", "sometimes"), testing::ExitedWithCode(1),
                std::string("^install: invalid argument `sometimes' for `--backup'\n"));
}

TEST(GetBackupType, exact_text_of_the_valid_list) {
    child_result child = run_in_child([] {
        program_invocation_name = const_cast<char *>("install");
        (void)get_backup_type("--backup", "x");
        // Reached only if the bad keyword is accepted; 99 keeps that apart from the expected
        // status 1.
        _exit(99);
    });
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(child.messages,
              std::string("install: invalid argument `x' for `--backup'\n") + valid_list);
}

class BackupName : public scratch_directory {
  protected:
    // Asks for the backup name under the scratch directory and returns it without the root and its
    // slash, so "f" can give "f.~1~". The C string belongs to the caller, hence the copy before
    // free.
    std::string name_for(const std::string &file, backup_type type) {
        char *name = backup_file_name(path(file).c_str(), type);
        std::string result = name;
        free(name);
        EXPECT_EQ(result.compare(0, root.size() + 1, root + "/"), 0);
        return result.substr(root.size() + 1);
    }
};

TEST_F(BackupName, numbered_sequence) {
    make_file("f");
    EXPECT_EQ(name_for("f", numbered_backups), "f.~1~");
    make_file("f.~1~");
    EXPECT_EQ(name_for("f", numbered_backups), "f.~2~");
    make_file("f.~9~");
    EXPECT_EQ(name_for("f", numbered_backups), "f.~10~");
    make_file("f.~99~");
    EXPECT_EQ(name_for("f", numbered_backups), "f.~100~");
    make_file("f.~100~");
    // 23 sorts after 100 as text but is the smaller number, so the next name must still be 101.
    make_file("f.~23~");
    EXPECT_EQ(name_for("f", numbered_backups), "f.~101~");
    EXPECT_EQ(name_for("f", existing_numbered_backups), "f.~101~");
}

// These numbers do not fit in 64 bits, so they must be compared and raised as digit strings. The
// 27-digit one wins by its length although it starts with 1.
TEST_F(BackupName, digit_strings_of_any_length) {
    make_file("f");
    make_file("f.~99999999999999999999999999~");
    EXPECT_EQ(name_for("f", numbered_backups), "f.~100000000000000000000000000~");
    make_file("f.~123456789012345678901234567~");
    EXPECT_EQ(name_for("f", numbered_backups), "f.~123456789012345678901234568~");
}

TEST_F(BackupName, ignored_entries) {
    make_file("f");
    for (const char *ignored : {"f.~0~", "f.~01~", "f.~1x~", "f.~1~x", "f.~~", "f~", "g.~5~",
                                "ff.~5~", "f.~-3~", "f.5~", "f.~ 7~"}) {
        make_file(ignored);
    }
    EXPECT_EQ(name_for("f", numbered_backups), "f.~1~");
    EXPECT_EQ(name_for("f", existing_numbered_backups), "f~");
}

TEST_F(BackupName, simple_and_existing) {
    make_file("f");
    EXPECT_EQ(name_for("f", simple_backups), "f~");
    EXPECT_EQ(name_for("f", existing_numbered_backups), "f~");
    const char *saved = backup_suffix;
    backup_suffix = ".orig-backup";
    EXPECT_EQ(name_for("f", simple_backups), "f.orig-backup");
    EXPECT_EQ(name_for("f", existing_numbered_backups), "f.orig-backup");
    // Put back before the last check, which expects the usual "~" again.
    backup_suffix = saved;
    make_file("f.~4~");
    EXPECT_EQ(name_for("f", existing_numbered_backups), "f.~5~");
    EXPECT_EQ(name_for("f", simple_backups), "f~");
}

TEST_F(BackupName, in_a_subdirectory_and_unreadable_directory) {
    ASSERT_EQ(mkdir(path("d").c_str(), 0755), 0);
    make_file("d/f");
    make_file("d/f.~7~");
    EXPECT_EQ(name_for("d/f", numbered_backups), "d/f.~8~");
    // A directory that cannot be opened: numbered search finds nothing.
    EXPECT_EQ(name_for("missing/f", existing_numbered_backups), "missing/f~");
    EXPECT_EQ(name_for("missing/f", numbered_backups), "missing/f.~1~");
    // A name without a directory part searches the working directory.
    char *name = backup_file_name("vardel-no-such-file-here", numbered_backups);
    EXPECT_STREQ(name, "vardel-no-such-file-here.~1~");
    free(name);
}

TEST_F(BackupName, shortened_to_the_name_length_limit) {
    long limit = pathconf(root.c_str(), _PC_NAME_MAX);
    if (limit != 255) {
        GTEST_SKIP() << "the temporary directory's file system does not allow 255-byte names";
    }
    std::string long_name(255, 'a');
    make_file(long_name);
    // 255 characters plus "~" would be 256, so the last letter gives way to the suffix.
    EXPECT_EQ(name_for(long_name, simple_backups), std::string(254, 'a') + "~");
    // A numbered name one digit longer than any present is checked too.
    std::string name250(250, 'b');
    make_file(name250);
    make_file(name250 + ".~99~");
    // With .~99~ the name has 250 + 5 = 255 bytes, but .~100~ would need 256, so the plain "~" is
    // used instead.
    EXPECT_EQ(name_for(name250, numbered_backups), name250 + "~");
    make_file(name250 + ".~12~");
    // Same length as an existing one: no check needed, it fits.
    std::string name249(249, 'c');
    make_file(name249);
    make_file(name249 + ".~41~");
    EXPECT_EQ(name_for(name249, numbered_backups), name249 + ".~42~");
    // Short names are not looked at.
    make_file("short");
    EXPECT_EQ(name_for("short", simple_backups), "short~");
}

} // namespace
