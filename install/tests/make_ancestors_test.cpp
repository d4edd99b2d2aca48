// SPDX-License-Identifier: MIT
// Directory creation with ancestors, and the saved working directory.
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "make_ancestors.h"
#include "savewd.h"

namespace {

using Ancestors = EngineTest;

struct maker_log {
    std::vector<std::string> calls;
    int result = 0;
};

// whole is the name as far as the walk has come, while component is relative to the directory the
// walk has already entered, so mkdir must use component. A successful mkdir returns the preset
// result.
int logging_maker(const char *whole, const char *component, void *arg) {
    maker_log *log = static_cast<maker_log *>(arg);
    log->calls.push_back(std::string(whole) + "|" + component);
    if (mkdir(component, 0755) != 0) {
        return -1;
    }
    return log->result;
}

std::string cwd() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

TEST_F(Ancestors, WalksComponents) {
    // A directory of the same name as a later component: x must still be made inside a/b, not
    // taken from here.
    ASSERT_EQ(mkdir("x", 0755), 0);
    savewd wd;
    savewd_init(&wd);
    maker_log log;
    char name[] = "a/./b//x/../c/last/";
    // The result is the offset of the last component: "a/./b//x/../c/" is 14 bytes long, so
    // "last/" starts at 14. The maker is not called for "." or "..", and the last component is
    // left for the caller to make.
    EXPECT_EQ(make_ancestors(name, &wd, logging_maker, &log), 14);
    EXPECT_STREQ(name, "a/./b//x/../c/last/"); // given back whole
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"a|a", "a/./b|b", "a/./b//x|x", "a/./b//x/../c|c"}));
    EXPECT_EQ(cwd(), root + "/a/b/c");
    EXPECT_EQ(savewd_restore(&wd, 0), 0);
    EXPECT_EQ(cwd(), root);
    savewd_finish(&wd);
    EXPECT_TRUE(S_ISDIR(lstat_of("a/b/x").st_mode));
    EXPECT_TRUE(S_ISDIR(lstat_of("a/b/c").st_mode));
    EXPECT_FALSE(exists("a/b/c/last"));
}

TEST_F(Ancestors, AbsoluteNameAndNoAncestors) {
    savewd wd;
    savewd_init(&wd);
    maker_log log;
    std::string absolute = root + "/p/q";
    // The walk cuts the name in place, so it needs a writable, terminated copy.
    std::vector<char> name(absolute.begin(), absolute.end());
    name.push_back('\0');
    EXPECT_EQ(make_ancestors(name.data(), &wd, logging_maker, &log),
              (ptrdiff_t)absolute.size() - 1);
    ASSERT_FALSE(log.calls.empty());
    // Only the final call is compared, which leaves open whether the maker is also tried on the
    // existing directories above root.
    EXPECT_EQ(log.calls.back(), root + "/p|p");
    char single[] = "single";
    log.calls.clear();
    // The working directory is still root/p here. A name without ancestors gives offset 0 and
    // calls no maker.
    EXPECT_EQ(make_ancestors(single, &wd, logging_maker, &log), 0);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(savewd_restore(&wd, 0), 0);
    savewd_finish(&wd);
}

// The maker's mkdir fails on the existing file, yet the caller sees ENOTDIR from the attempt to
// enter it.
TEST_F(Ancestors, FileInTheWay) {
    put("f", "x");
    savewd wd;
    savewd_init(&wd);
    maker_log log;
    char name[] = "f/sub/last";
    errno = 0;
    EXPECT_EQ(make_ancestors(name, &wd, logging_maker, &log), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_STREQ(name, "f"); // cut after the component that failed
    EXPECT_EQ(savewd_restore(&wd, 0), 0);
    savewd_finish(&wd);
}

// The directory is missing, so entering it alone would give ENOENT. The maker's own errno must
// win, as it tells why the directory could not be made.
TEST_F(Ancestors, MakerErrorReplacesMissingDirectory) {
    savewd wd;
    savewd_init(&wd);
    auto failing = [](const char *, const char *, void *) -> int {
        errno = EROFS;
        return -1;
    };
    char name[] = "none/last";
    EXPECT_EQ(make_ancestors(name, &wd, failing, nullptr), -1);
    EXPECT_EQ(errno, EROFS);
    savewd_finish(&wd);
}

struct announced {
    std::vector<std::string> names;
};

void announce(const char *name, void *arg) {
    static_cast<announced *>(arg)->names.push_back(name);
}

// arg is used only after a successful mkdir, so a null arg is fine where every mkdir fails, as in
// DirectoryPathErrors.
int announcing_maker(const char *whole, const char *component, void *arg) {
    if (mkdir(component, 0755) != 0) {
        return -1;
    }
    announce(whole, arg);
    return 0;
}

TEST_F(Ancestors, DirectoryPathWithModes) {
    // With no mask, the modes compared below are exactly those asked for.
    umask(0);
    savewd wd;
    savewd_init(&wd);
    announced seen;
    char name[] = "a/b/c";
    // The maker makes and announces a and a/b with its own 0755; the last directory gets 0700 and
    // is announced through the separate callback. An id of -1 leaves owner or group alone.
    EXPECT_TRUE(make_directory_path(name, &wd, announcing_maker, &seen, 0700, announce, 07777,
                                    (uid_t)-1, (gid_t)-1, false));
    EXPECT_EQ(seen.names, (std::vector<std::string>{"a", "a/b", "a/b/c"}));
    // The call may have moved into the ancestors, so the relative names below need the way back
    // first.
    EXPECT_EQ(savewd_restore(&wd, 0), 0);
    EXPECT_EQ(lstat_of("a/b").st_mode & 07777, 0755u);
    EXPECT_EQ(lstat_of("a/b/c").st_mode & 07777, 0700u);

    // an existing directory keeps the set-id bits its mode text leaves alone
    ASSERT_EQ(chmod("a/b/c", 02700), 0);
    char again[] = "a/b/c";
    seen.names.clear();
    // The mask 01777 omits the set-id bits: from the old 02700 it leaves 02000, and adding 0750
    // gives 02750. Nothing is announced because no directory is made.
    EXPECT_TRUE(make_directory_path(again, &wd, announcing_maker, &seen, 0750, announce, 01777,
                                    (uid_t)-1, (gid_t)-1, false));
    EXPECT_TRUE(seen.names.empty());
    EXPECT_EQ(savewd_restore(&wd, 0), 0);
    EXPECT_EQ(lstat_of("a/b/c").st_mode & 07777, 02750u);
    savewd_finish(&wd);
}

TEST_F(Ancestors, DirectoryPathWithOwner) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving directories away needs root";
    }
    umask(0);
    savewd wd;
    savewd_init(&wd);
    char name[] = "owned";
    // A single component has no ancestors, so no maker is needed.
    EXPECT_TRUE(
        make_directory_path(name, &wd, nullptr, nullptr, 0755, nullptr, 07777, 500, 501, false));
    struct stat st = lstat_of("owned");
    EXPECT_EQ(st.st_uid, 500u);
    EXPECT_EQ(st.st_gid, 501u);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    savewd_finish(&wd);
}

TEST_F(Ancestors, DirectoryPathErrors) {
    put("f", "x");
    savewd wd;
    savewd_init(&wd);
    char in_file[] = "f/x";
    char file[] = "f";
    char keep[] = "kept";
    capture();
    // The walk cuts "f/x" down to "f", which is why the message names f and not the whole operand.
    EXPECT_FALSE(make_directory_path(in_file, &wd, announcing_maker, nullptr, 0755, nullptr, 07777,
                                     (uid_t)-1, (gid_t)-1, false));
    EXPECT_EQ(savewd_restore(&wd, 0), 0);
    // Here f is itself the last component, so the failure is that of making it: File exists.
    EXPECT_FALSE(make_directory_path(file, &wd, announcing_maker, nullptr, 0755, nullptr, 07777,
                                     (uid_t)-1, (gid_t)-1, false));
    ASSERT_EQ(mkdir("kept", 0700), 0);
    EXPECT_TRUE(make_directory_path(keep, &wd, announcing_maker, nullptr, 0755, nullptr, 07777,
                                    (uid_t)-1, (gid_t)-1, true));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: cannot create directory `f': Not a directory\n"
                   "install: cannot create directory `f': File exists\n");
    EXPECT_EQ(lstat_of("kept").st_mode & 07777, 0700u); // keep-existing leaves it alone
    savewd_finish(&wd);
}

// The name is logged after the call, so a failed walk logs it as cut: "c/d" becomes "c". The
// return value is this operand's exit status.
int record_cwd_action(char *name, savewd *wd, void *arg) {
    auto *log = static_cast<std::vector<std::string> *>(arg);
    maker_log makers;
    bool ok = make_directory_path(name, wd, logging_maker, &makers, 0755, nullptr, 07777, (uid_t)-1,
                                  (gid_t)-1, false);
    log->push_back(name);
    return ok ? 0 : 1;
}

// The third operand shows that each relative name starts from root: had the process stayed in a,
// the file c would not be in the way and c/d would succeed. One failure makes the overall result
// 1, and the other operands are still handled.
TEST_F(Ancestors, ProcessOperandsFromTheStartDirectory) {
    std::vector<std::string> log;
    std::string absolute = root + "/abs/x";
    std::vector<char> abs_name(absolute.begin(), absolute.end());
    abs_name.push_back('\0');
    char a[] = "a/b";
    char c[] = "c/d";
    char *names[] = {a, abs_name.data(), c};
    put("c", "a file in the way");
    capture();
    EXPECT_EQ(savewd_process_operands(3, names, record_cwd_action, &log), 1);
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: cannot create directory `c': Not a directory\n");
    EXPECT_TRUE(S_ISDIR(lstat_of("a/b").st_mode));
    EXPECT_TRUE(S_ISDIR(lstat_of("abs/x").st_mode));
    // All three entries arrive only if the action ran in this process, as a forked child would
    // append to its own copy of the log.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Ancestors, SaveRestoreStates) {
    savewd wd;
    savewd_init(&wd);
    EXPECT_EQ(savewd_restore(&wd, 0), 0); // nothing saved yet
    ASSERT_EQ(mkdir("sub", 0755), 0);
    // Leaving the start directory moves the state to WD_LEFT; restoring goes back and gives
    // WD_SAVED, ready for another change.
    EXPECT_EQ(savewd_chdir(&wd, "sub", 0, nullptr), 0);
    EXPECT_EQ(wd.state, WD_LEFT);
    EXPECT_EQ(cwd(), root + "/sub");
    EXPECT_EQ(savewd_restore(&wd, 0), 0);
    EXPECT_EQ(wd.state, WD_SAVED);
    EXPECT_EQ(cwd(), root);
    // only opening: the working directory stays, the caller gets the descriptor
    savewd_open_result opened{-1, 0};
    EXPECT_EQ(savewd_chdir(&wd, "sub", SAVEWD_SKIP_CHDIR, &opened), 0);
    // The descriptor lies above the three standard streams, and closing it is up to the caller.
    EXPECT_GE(opened.fd, 3);
    EXPECT_EQ(cwd(), root);
    close(opened.fd);
    EXPECT_EQ(symlink("sub", "link"), 0);
    EXPECT_EQ(savewd_chdir(&wd, "link", SAVEWD_NOFOLLOW, nullptr), -1);
    EXPECT_EQ(errno, ENOTDIR); // what O_DIRECTORY | O_NOFOLLOW gives for a link
    savewd_finish(&wd);
    EXPECT_EQ(wd.state, WD_FINISHED);
}

TEST_F(Ancestors, ForkingWhenTheDirectoryCannotBeOpened) {
    // as another user in a directory it may enter and write but not read
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            // Ownership and mode change while still root, and the group goes before the user,
            // because setuid gives up the right to do the rest.
            if (chown(".", 65534, 65534) != 0 || chmod(root.c_str(), 0755) != 0 ||
                setgid(65534) != 0 || setuid(65534) != 0) {
                _exit(10);
            }
        }
        // Write and search without read: mkdir and chdir work, but opening "." for reading fails,
        // which forces savewd to fork.
        if (chmod(".", 0300) != 0) {
            _exit(11);
        }
        savewd wd;
        savewd_init(&wd);
        if (mkdir("x", 0755) != 0) {
            _exit(15);
        }
        // Two processes return from this call: the original one with -2, and the worker with 0, in
        // state WD_FORKING and inside x.
        int r = savewd_chdir(&wd, "x", 0, nullptr);
        if (r == -2) { // the parent of the worker: collect its status
            // In the original process restore waits for the worker and returns its exit status,
            // the 7 the worker passes to its own restore below.
            int status = savewd_restore(&wd, 0);
            savewd_finish(&wd);
            _exit(status == 7 && wd.state == WD_FINISHED ? 0 : 12);
        }
        if (r != 0 || wd.state != WD_FORKING) {
            _exit(13);
        }
        (void)savewd_restore(&wd, 7); // the worker ends here with 7
        // Reached only if restore wrongly returned in the worker. Each exit code from 10 to 15
        // marks a different failing step.
        _exit(14);
    }
    int status;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child removed read permission from root; the test's user gets it back for the cleanup.
    chmod(root.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Runs savewd_restore for a worker child that ends by SIGUSR1, in a process of
// its own; returns that process's wait status.
int restore_after_killed_worker(bool ignore_signal) {
    // A process in between is needed because restore may end its caller by the worker's signal,
    // which would otherwise take down the test program.
    pid_t restorer = fork();
    if (restorer == 0) {
        if (ignore_signal) {
            signal(SIGUSR1, SIG_IGN);
        }
        pid_t worker = fork();
        if (worker == 0) {
            // An ignored signal stays ignored across fork, so the worker restores the default
            // action to be sure to die by it.
            signal(SIGUSR1, SIG_DFL);
            raise(SIGUSR1);
            _exit(0);
        }
        savewd wd;
        // The state is filled in by hand as if savewd had forked this worker itself.
        wd.state = WD_FORKING;
        wd.val.child = worker;
        // 42 means that restore returned 1 and forgot the child by setting it to -1; 43 means that
        // either did not hold.
        _exit(savewd_restore(&wd, 0) == 1 && wd.val.child == -1 ? 42 : 43);
    }
    int status = 0;
    waitpid(restorer, &status, 0);
    return status;
}

// The caller of restore dies by the same signal as its worker, so whoever waits for it sees the
// true cause.
TEST(SavewdRestore, WorkerKilledBySignalKillsTheParent) {
    int status = restore_after_killed_worker(false);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGUSR1);
    // when the signal cannot end this process, the result is still a failure
    status = restore_after_killed_worker(true);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 42);
}

} // namespace
