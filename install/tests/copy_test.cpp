// SPDX-License-Identifier: MIT
// The copy engine on real files: decisions about existing destinations,
// backups and their undo, hard-link memory, directories, special files, moves.
#include <ctype.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "backup.h"
#include "engine_fixture.h"
#include "hash.h"

namespace {

using Copy = EngineTest;

// Shortens copy_path for the tests. The two result pointers may stay null, and tests that care
// about the answers pass their own flags.
bool copy(const char *source, const char *dest, const copy_options &x, bool *into_self = nullptr,
          bool *renamed = nullptr) {
    return copy_path(source, dest, false, &x, into_self, renamed);
}

// The second call spells the name differently, so comparing names would not be enough to catch it.
// The contents are checked last because opening the destination for writing could already have
// emptied the source.
TEST_F(Copy, SameFileIsRefused) {
    put("f", "data");
    copy_options x = plain_options();
    capture();
    EXPECT_FALSE(copy("f", "f", x));
    EXPECT_FALSE(copy("f", "./f", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: `f' and `f' are the same file\n"
                   "install: `f' and `./f' are the same file\n");
    EXPECT_EQ(get("f"), "data");
}

// Both names start on one inode. Removing "g" first leaves the data reachable through "f", so the
// copy can go ahead: "g" gets an inode of its own and the link count of "f" drops from 2 to 1.
TEST_F(Copy, OtherHardLinkIsReplacedWhenRemovingFirst) {
    put("f", "data");
    ASSERT_EQ(link("f", "g"), 0);
    copy_options x = plain_options();
    x.remove_existing_first = true;
    EXPECT_TRUE(copy("f", "g", x));
    EXPECT_NE(lstat_of("f").st_ino, lstat_of("g").st_ino);
    EXPECT_EQ(get("g"), "data");
    EXPECT_EQ(lstat_of("f").st_nlink, 1u);
}

// The old text is longer than the new one, so a missing truncation would leave its tail in "d".
// The unchanged inode shows that the file was reused, not replaced.
TEST_F(Copy, ExistingDestinationIsTruncatedInPlaceWithoutRemoval) {
    put("f", "new");
    put("d", "older and longer");
    ino_t before = lstat_of("d").st_ino;
    copy_options x = plain_options();
    EXPECT_TRUE(copy("f", "d", x));
    EXPECT_EQ(get("d"), "new");
    EXPECT_EQ(lstat_of("d").st_ino, before);
}

struct backup_case {
    backup_type type;
    const char *existing; // an extra file present before the copy, or null
    const char *backup;
};

// googletest finds this overload through the namespace of backup_case and prints the backup name
// for a parameter; without it the raw bytes of the structure, pointers included, would appear.
void PrintTo(const backup_case &c, std::ostream *os) {
    *os << c.backup;
}

class CopyBackup : public EngineTest, public testing::WithParamInterface<backup_case> {};

// The old contents must turn up under the backup name and the new ones under "d". The verbose line
// is compared in full, so it has to name the same backup that is found on disk.
TEST_P(CopyBackup, MovesTheOldDestinationAside) {
    const backup_case &c = GetParam();
    put("f", "new");
    put("d", "old");
    if (c.existing) {
        put(c.existing, "older");
    }
    copy_options x = plain_options();
    x.backup_type = c.type;
    x.verbose = true;
    capture();
    EXPECT_TRUE(copy("f", "d", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, std::string("`f' -> `d' (backup: `") + c.backup + "')\n");
    EXPECT_EQ(get("d"), "new");
    EXPECT_EQ(get(c.backup), "old");
}

// existing_numbered_backups appears twice because its result depends on the directory: "d~" when
// no numbered backup is there, the next number when one is.
INSTANTIATE_TEST_SUITE_P(Types, CopyBackup,
                         testing::Values(backup_case{simple_backups, nullptr, "d~"},
                                         backup_case{numbered_backups, nullptr, "d.~1~"},
                                         backup_case{numbered_backups, "d.~9~", "d.~10~"},
                                         backup_case{existing_numbered_backups, nullptr, "d~"},
                                         backup_case{existing_numbered_backups, "d.~1~", "d.~2~"}),
                         [](const testing::TestParamInfo<backup_case> &info) {
                             // the backup name, letters and digits only
                             std::string name;
                             for (const char *p = info.param.backup; *p; p++) {
                                 name += isalnum((unsigned char)*p) ? *p : '_';
                             }
                             // Test names must be unique, and "d~" occurs in two rows; the index
                             // in front keeps them apart, as in "0_d_" and "3_d_".
                             return std::to_string(info.index) + "_" + name;
                         });

// Names in the working directory that the engine made for its own use.
std::vector<std::string> temporary_names() {
    std::vector<std::string> found;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (name.rfind(".install.", 0) == 0) {
            found.push_back(name);
        }
    }
    return found;
}

struct replace_case {
    backup_type type;
    bool remove_existing_first;
    bool verbose;
    const char *backup; // or null
    const char *out;
};

// A replaced destination goes away only when its whole successor takes the
// name: its other links and its backup are the old file itself.
TEST_F(Copy, ReplacedDestinationIsTheOldFileUntilTheNewOneTakesItsName) {
    // Only the row without a backup reports a removal; with one, the old file lives on under the
    // backup name. The third row shows that a backup alone is enough to give "d" a new inode, even
    // without remove_existing_first.
    const replace_case cases[] = {
        {no_backups, true, true, nullptr, "removed `d'\n`f' -> `d'\n"},
        {simple_backups, true, true, "d~", "`f' -> `d' (backup: `d~')\n"},
        {simple_backups, false, false, "d~", ""},
        {numbered_backups, true, false, "d.~1~", ""},
    };
    for (const replace_case &c : cases) {
        SCOPED_TRACE(c.backup ? c.backup : "no backup");
        put("f", "new", 0640);
        put("d", "old");
        // Clears the link left by the round before, since link fails on an existing name. In the
        // first round there is nothing to remove, and the failure does not matter.
        unlink("other");
        // A second name for the old file keeps it within reach after "d" is replaced, so its
        // contents and link count can still be checked.
        ASSERT_EQ(link("d", "other"), 0);
        ino_t old_inode = lstat_of("d").st_ino;
        copy_options x = plain_options();
        x.backup_type = c.type;
        x.remove_existing_first = c.remove_existing_first;
        x.verbose = c.verbose;
        capture();
        EXPECT_TRUE(copy("f", "d", x));
        auto [out, err] = captured();
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, "");
        EXPECT_EQ(get("d"), "new");
        EXPECT_NE(lstat_of("d").st_ino, old_inode);
        EXPECT_EQ(lstat_of("d").st_mode & 07777, 0640u & ~022u);
        EXPECT_EQ(get("other"), "old");
        if (c.backup) {
            EXPECT_EQ(lstat_of(c.backup).st_ino, old_inode);
            // The two links are "other" and the backup, which proves that the backup is the old
            // file renamed and not a copy of it.
            EXPECT_EQ(lstat_of("other").st_nlink, 2u);
            // Removed so that the next row again starts without a backup: a "d~" left behind would
            // still be a link to this round's file.
            unlink(c.backup);
        } else {
            EXPECT_EQ(lstat_of("other").st_nlink, 1u);
        }
        EXPECT_EQ(temporary_names(), std::vector<std::string>{});
    }
}

// The simple backup of "d" would be named "d~", which is the source itself, so moving "d" aside
// would overwrite the data about to be copied. Both copy and move must refuse before touching
// either file.
TEST_F(Copy, BackupThatWouldDestroyTheSource) {
    put("d~", "source");
    put("d", "old");
    copy_options x = plain_options();
    x.backup_type = simple_backups;
    capture();
    EXPECT_FALSE(copy("d~", "d", x));
    x.move = true;
    EXPECT_FALSE(copy("d~", "d", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: backing up `d' would destroy source;  `d~' not copied\n"
                   "install: backing up `d' would destroy source;  `d~' not moved\n");
    EXPECT_EQ(get("d"), "old");
    EXPECT_EQ(get("d~"), "source");
}

// The link fails only after "sub/d" has been renamed to "sub/d~", so the engine has to rename it
// back. The output shows both steps in that order, and no backup may remain.
TEST_F(Copy, FailedCopyPutsTheBackupBack) {
    ASSERT_EQ(mkdir("sub", 0755), 0);
    put("f", "new");
    put("sub/d", "old");
    copy_options x = plain_options();
    x.backup_type = simple_backups;
    x.symbolic_link = true; // a relative link outside the working directory fails
    x.verbose = true;
    capture();
    EXPECT_FALSE(copy("f", "sub/d", x));
    auto [out, err] = captured();
    EXPECT_EQ(out, "`f' -> `sub/d' (backup: `sub/d~')\n`sub/d~' -> `sub/d' (unbackup)\n");
    EXPECT_EQ(err, "install: `sub/d': can make relative symbolic links only in current "
                   "directory\n");
    EXPECT_EQ(get("sub/d"), "old");
    EXPECT_FALSE(exists("sub/d~"));
}

// The refusal has to come before the backup step; otherwise the directory would have been moved to
// "d~" and the copy could go on.
TEST_F(Copy, BackupOfDirectoryIsNotMadeInCopyMode) {
    put("f", "x");
    ASSERT_EQ(mkdir("d", 0755), 0);
    copy_options x = plain_options();
    x.backup_type = simple_backups;
    capture();
    EXPECT_FALSE(copy("f", "d", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: cannot overwrite directory `d' with non-directory\n");
    EXPECT_FALSE(exists("d~"));
}

// The engine remembers copied inodes between separate copy_path calls: "a" is copied, and "b",
// being the same inode, becomes a link to "out/a". "c" has no second name and stays a file of its
// own.
TEST_F(Copy, HardLinksAreReproducedAcrossOperands) {
    put("a", "shared");
    ASSERT_EQ(link("a", "b"), 0);
    put("c", "alone");
    ASSERT_EQ(mkdir("out", 0755), 0);
    copy_options x = plain_options();
    x.keep_links = true;
    EXPECT_TRUE(copy("a", "out/a", x));
    EXPECT_TRUE(copy("b", "out/b", x));
    EXPECT_TRUE(copy("c", "out/c", x));
    EXPECT_EQ(lstat_of("out/a").st_ino, lstat_of("out/b").st_ino);
    EXPECT_EQ(lstat_of("out/a").st_nlink, 2u);
    EXPECT_EQ(lstat_of("out/c").st_nlink, 1u);
    // an existing destination of the link is replaced
    put("out/b2", "in the way");
    // A third link to the same inode, so its copy must join "out/a" although "out/b2" is already
    // taken by another file, which is removed on the way.
    ASSERT_EQ(link("a", "b2"), 0);
    x.verbose = true;
    capture();
    EXPECT_TRUE(copy("b2", "out/b2", x));
    auto [out, err] = captured();
    EXPECT_EQ(out, "`b2' -> `out/b2'\nremoved `out/b2'\n");
    EXPECT_EQ(lstat_of("out/a").st_ino, lstat_of("out/b2").st_ino);
}

TEST_F(Copy, RecursiveCopyKeepsTreeAndModes) {
    ASSERT_EQ(mkdir("src", 0755), 0);
    ASSERT_EQ(mkdir("src/locked", 0755), 0);
    put("src/locked/file", "inside", 0640);
    put("src/top", "top", 0600);
    ASSERT_EQ(symlink("top", "src/link"), 0);
    // Made read-only only after its file is in place. The engine faces the same order: an ordinary
    // user cannot create "file" in a 0555 directory, so the copy must get its final mode after its
    // contents.
    ASSERT_EQ(chmod("src/locked", 0555), 0);
    copy_options x = plain_options();
    x.recursive = true;
    x.keep_mode = true;
    x.keep_times = true;
    EXPECT_TRUE(copy("src", "dst", x));
    EXPECT_EQ(lstat_of("dst/locked").st_mode & 07777, 0555u);
    EXPECT_EQ(get("dst/locked/file"), "inside");
    EXPECT_EQ(lstat_of("dst/locked/file").st_mode & 07777, 0640u);
    EXPECT_EQ(lstat_of("dst/top").st_mode & 07777, 0600u);
    char target[16] = {};
    // readlink adds no terminating zero. The zeroed buffer and the size one short of it leave room
    // for one, which EXPECT_STREQ needs.
    EXPECT_EQ(readlink("dst/link", target, sizeof target - 1), 3);
    EXPECT_STREQ(target, "top");
    EXPECT_EQ(lstat_of("dst/locked/file").st_mtim.tv_sec,
              lstat_of("src/locked/file").st_mtim.tv_sec);
    // Write permission is given back so that a user other than root can delete the entries inside.
    chmod("src/locked", 0755);
    chmod("dst/locked", 0755);
}

TEST_F(Copy, DirectoryWithoutRecursionIsOmitted) {
    ASSERT_EQ(mkdir("d", 0755), 0);
    copy_options x = plain_options();
    capture();
    EXPECT_FALSE(copy("d", "e", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: omitting directory `d'\n");
}

// The destination appears inside the tree being read, so a plain walk would keep finding its own
// output. The file is still copied, but the call returns false and sets into_self, and the nesting
// has to stop.
TEST_F(Copy, DirectoryIntoItself) {
    ASSERT_EQ(mkdir("dir", 0755), 0);
    put("dir/f", "x");
    copy_options x = plain_options();
    x.recursive = true;
    bool into_self = false;
    capture();
    EXPECT_FALSE(copy("dir", "dir/sub", x, &into_self));
    auto [out, err] = captured();
    EXPECT_TRUE(into_self);
    EXPECT_EQ(err, "install: cannot copy a directory, `dir', into itself, `dir/sub'\n");
    EXPECT_EQ(get("dir/sub/f"), "x");
    EXPECT_FALSE(exists("dir/sub/sub/sub"));
}

// Directories are remembered like files with several links. On the second copy the engine finds
// "b" for the same inode, and since directories cannot be hard-linked it reports an error.
TEST_F(Copy, DirectoryReachedTwiceIsNotLinked) {
    ASSERT_EQ(mkdir("a", 0755), 0);
    copy_options x = plain_options();
    x.recursive = true;
    EXPECT_TRUE(copy("a", "b", x));
    capture();
    EXPECT_FALSE(copy("a", "c", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: will not create hard link `c' to directory `b'\n");
}

// "a/loop" leads back to "a", so following it would descend without end. The engine must recognise
// a directory it is already inside; only that entry fails, though the whole call then returns
// false.
TEST_F(Copy, CyclicSymbolicLink) {
    ASSERT_EQ(mkdir("a", 0755), 0);
    ASSERT_EQ(symlink(".", "a/loop"), 0);
    put("a/f", "x");
    copy_options x = plain_options();
    x.recursive = true;
    x.follow_links = FOLLOW_ALWAYS;
    capture();
    EXPECT_FALSE(copy("a", "copy", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: cannot copy cyclic symbolic link `a/loop'\n");
    EXPECT_EQ(get("copy/f"), "x"); // the rest is still copied
}

TEST_F(Copy, FifoIsMadeOrRead) {
    ASSERT_EQ(mkfifo("fifo", 0640), 0);
    copy_options x = plain_options();
    EXPECT_TRUE(copy("fifo", "made", x));
    EXPECT_TRUE(S_ISFIFO(lstat_of("made").st_mode));
    EXPECT_EQ(lstat_of("made").st_mode & 07777, 0640u & ~022u);

    x.copy_special_as_regular = true;
    // Opening a fifo waits until the other end is opened too, so the writer needs a thread of its
    // own while the copy reads in this one.
    std::thread writer([] {
        int fd = open("fifo", O_WRONLY);
        if (fd >= 0) {
            (void)!write(fd, "piped", 5);
            close(fd);
        }
    });
    EXPECT_TRUE(copy("fifo", "read", x));
    // O_NONBLOCK lets this open return even when no writer is there. If the copy failed before
    // opening the fifo, this releases the writer, and join cannot hang.
    int release = open("fifo", O_RDONLY | O_NONBLOCK); // a writer still waiting goes on
    writer.join();
    close(release);
    EXPECT_TRUE(S_ISREG(lstat_of("read").st_mode));
    EXPECT_EQ(get("read"), "piped");
}

TEST_F(Copy, DevicesAreMadeOrRead) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    if (mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make device nodes here: " << strerror(errno);
    }
    copy_options x = plain_options();
    EXPECT_TRUE(copy("null", "node", x));
    struct stat st = lstat_of("node");
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    // Making the node can succeed where opening it does not, for example on a file system mounted
    // with nodev, so this is tried before the copy that reads it.
    int fd = open("null", O_RDONLY);
    if (fd < 0) {
        GTEST_SKIP() << "device nodes cannot be opened here: " << strerror(errno);
    }
    close(fd);
    x.copy_special_as_regular = true;
    EXPECT_TRUE(copy("null", "contents", x));
    st = lstat_of("contents");
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 0);
}

// With hard_link set, a destination that is already the same file counts as success, unlike in
// SameFileIsRefused. A symbolic link with an absolute target may go anywhere; the relative one is
// accepted because it is made in the working directory.
TEST_F(Copy, LinksInsteadOfCopies) {
    put("f", "x");
    copy_options x = plain_options();
    x.hard_link = true;
    EXPECT_TRUE(copy("f", "hard", x));
    EXPECT_EQ(lstat_of("f").st_ino, lstat_of("hard").st_ino);
    // already the same file: nothing to do
    EXPECT_TRUE(copy("f", "hard", x));
    x.hard_link = false;
    x.symbolic_link = true;
    std::string absolute = root + "/f";
    EXPECT_TRUE(copy(absolute.c_str(), "soft", x));
    EXPECT_TRUE(S_ISLNK(lstat_of("soft").st_mode));
    EXPECT_TRUE(copy("f", "relative", x));
    EXPECT_TRUE(S_ISLNK(lstat_of("relative").st_mode));
}

// Declining is not an error: the call returns true both for OVERWRITE_NO and for the answer `n',
// so only the contents tell whether a copy was made.
TEST_F(Copy, OverwritePolicies) {
    put("f", "new");
    put("d", "old");
    copy_options x = plain_options();
    x.overwrite_policy = OVERWRITE_NO;
    EXPECT_TRUE(copy("f", "d", x));
    EXPECT_EQ(get("d"), "old");

    x.overwrite_policy = OVERWRITE_ASK;
    // One line for each question: the first copy reads `n' and leaves "d" alone, the second reads
    // `y' and replaces it.
    put("answers", "n\ny\n");
    ASSERT_NE(freopen("answers", "r", stdin), nullptr);
    capture();
    EXPECT_TRUE(copy("f", "d", x));
    EXPECT_EQ(get("d"), "old");
    EXPECT_TRUE(copy("f", "d", x));
    auto [out, err] = captured();
    EXPECT_EQ(get("d"), "new");
    EXPECT_EQ(err, "install: overwrite `d'? install: overwrite `d'? ");
    // freopen changed stdin for the whole process, so it is pointed away from the scratch file
    // before other tests run.
    ASSERT_NE(freopen("/dev/null", "r", stdin), nullptr);
}

// "d" has just been written, so a source dated second 1000 is older and is skipped, with success.
// Second 2000000000 makes it newer, provided the clock has not yet reached that time.
TEST_F(Copy, SkipNewer) {
    put("f", "new");
    put("d", "old");
    struct timespec older[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "f", older, 0), 0);
    copy_options x = plain_options();
    x.skip_newer = true;
    EXPECT_TRUE(copy("f", "d", x));
    EXPECT_EQ(get("d"), "old");
    struct timespec newer[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "f", newer, 0), 0);
    EXPECT_TRUE(copy("f", "d", x));
    EXPECT_EQ(get("d"), "new");
}

// A rename moves the whole tree in one step, hence a single line of output and nothing about
// "tree/f". The renamed flag tells the caller that no source is left to remove.
TEST_F(Copy, MoveRenamesOnOneDevice) {
    ASSERT_EQ(mkdir("tree", 0755), 0);
    put("tree/f", "x");
    copy_options x = plain_options();
    x.move = true;
    x.recursive = true;
    x.verbose = true;
    bool renamed = false;
    capture();
    EXPECT_TRUE(copy("tree", "moved", x, nullptr, &renamed));
    auto [out, err] = captured();
    EXPECT_TRUE(renamed);
    EXPECT_EQ(out, "`tree' -> `moved'\n");
    EXPECT_EQ(get("moved/f"), "x");
    EXPECT_FALSE(exists("tree"));
}

// The call returns true although nothing was moved, so a caller must look at into_self as well as
// the result. This differs from DirectoryIntoItself, where the copy returns false.
TEST_F(Copy, MoveIntoOwnSubdirectory) {
    ASSERT_EQ(mkdir("dir", 0755), 0);
    ASSERT_EQ(mkdir("dir/sub", 0755), 0);
    copy_options x = plain_options();
    x.move = true;
    x.recursive = true;
    bool into_self = false;
    capture();
    EXPECT_TRUE(copy("dir", "dir/sub/dir", x, &into_self));
    auto [out, err] = captured();
    EXPECT_TRUE(into_self);
    EXPECT_EQ(err, "install: cannot move `dir' to a subdirectory of itself, `dir/sub/dir'\n");
    EXPECT_TRUE(exists("dir/sub"));
    EXPECT_FALSE(exists("dir/sub/dir"));
}

TEST_F(Copy, SourceNamedTwice) {
    put("f", "x");
    ASSERT_EQ(mkdir("d", 0755), 0);
    copy_options x = plain_options();
    // The check for repeated sources works through this table, which the first copy of "f" fills.
    // The test owns the table and frees it at the end.
    x.seen_sources = name_table_create();
    capture();
    EXPECT_TRUE(copy("f", "one", x));
    EXPECT_TRUE(copy("f", "d/two", x)); // reported, not copied
    x.backup_type = simple_backups;     // with backups it is copied again
    EXPECT_TRUE(copy("f", "d/three", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: warning: source file `f' specified more than once\n");
    EXPECT_EQ(get("one"), "x");
    EXPECT_FALSE(exists("d/two"));
    EXPECT_EQ(get("d/three"), "x");
    hash_table_free(x.seen_sources);
}

// Run once as a copy and once as a move, since a move could otherwise reach rename without this
// check. Both must give the same message and leave both names as they were.
TEST_F(Copy, DirectoryOntoFileIsRefused) {
    ASSERT_EQ(mkdir("d", 0755), 0);
    put("f", "file");
    copy_options x = plain_options();
    x.recursive = true;
    capture();
    EXPECT_FALSE(copy("d", "f", x));
    x.move = true;
    EXPECT_FALSE(copy("d", "f", x));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: cannot overwrite non-directory `f' with directory `d'\n"
                   "install: cannot overwrite non-directory `f' with directory `d'\n");
    EXPECT_EQ(get("f"), "file");
    EXPECT_TRUE(exists("d"));
}

// renamed is true even though "f" stays where it was. A caller that removes the source whenever
// renamed is false would otherwise delete a file whose move was declined.
TEST_F(Copy, DeclinedMoveSucceedsWithoutMoving) {
    put("f", "new");
    put("d", "old");
    copy_options x = plain_options();
    x.move = true;
    x.overwrite_policy = OVERWRITE_NO;
    x.verbose = true;
    bool renamed = false;
    capture();
    EXPECT_TRUE(copy("f", "d", x, nullptr, &renamed));
    auto [out, err] = captured();
    EXPECT_TRUE(renamed);
    EXPECT_EQ(out, "");
    EXPECT_EQ(get("f"), "new");
    EXPECT_EQ(get("d"), "old");
}

// rename does nothing and reports success when both names are links to one file, so the engine
// must unlink the source itself. The data stays reachable through "g".
TEST_F(Copy, MoveOntoOtherLinkOfSameFileRemovesSource) {
    put("f", "x");
    ASSERT_EQ(link("f", "g"), 0);
    copy_options x = plain_options();
    x.move = true;
    x.verbose = true;
    bool renamed = false;
    capture();
    EXPECT_TRUE(copy("f", "g", x, nullptr, &renamed));
    auto [out, err] = captured();
    EXPECT_TRUE(renamed);
    EXPECT_EQ(out, "removed `f'\n");
    EXPECT_FALSE(exists("f"));
    EXPECT_EQ(get("g"), "x");
}

// A tmpfs mounted for one test, or a skip when that cannot be had.
class MountedTmpfs : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(mkdir("mnt", 0755), 0);
        if (geteuid() != 0 || mount("tmpfs", "mnt", "tmpfs", 0, "size=4m") != 0) {
            // A skip in SetUp still leads to TearDown, which must then not try to unmount.
            mounted_ = false;
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            // Has to happen before the base class cleans up, because a directory with something
            // mounted on it cannot be removed.
            EXPECT_EQ(umount("mnt"), 0);
        }
        EngineTest::TearDown();
    }
    // Starts as false so that TearDown is also right when SetUp stops at the failed mkdir.
    bool mounted_ = false;
};

// rename cannot cross file systems, so the engine copies and leaves "f" in place. The flag starts
// as true, so the check proves that copy_path cleared it.
TEST_F(MountedTmpfs, MoveAcrossDevicesCopies) {
    put("f", "across", 0640);
    put("mnt/f", "in the way");
    copy_options x = plain_options();
    x.move = true;
    bool renamed = true;
    EXPECT_TRUE(copy("f", "mnt/f", x, nullptr, &renamed));
    EXPECT_FALSE(renamed); // the caller removes the source after a copy
    EXPECT_EQ(get("mnt/f"), "across");
    EXPECT_EQ(lstat_of("mnt/f").st_mode & 07777, 0640u);
    EXPECT_EQ(get("f"), "across");
}

// The mount point itself is made as an empty directory, but nothing below it is copied, because
// its contents lie on another device than the starting point.
TEST_F(MountedTmpfs, StayOnDeviceLeavesOtherDevicesEmpty) {
    put("mnt/inside", "x");
    put("here", "y");
    copy_options x = plain_options();
    x.recursive = true;
    x.stay_on_device = true;
    // It must lie outside ".", or the copy would run into itself. That also puts it out of the
    // test directory, so it is taken apart by hand below, contents first, as rmdir needs an empty
    // directory.
    std::string copy_dir = root + "-copy"; // beside the test directory, private to this test
    EXPECT_TRUE(copy(".", copy_dir.c_str(), x));
    EXPECT_EQ(get((copy_dir + "/here").c_str()), "y");
    EXPECT_TRUE(S_ISDIR(lstat_of((copy_dir + "/mnt").c_str()).st_mode));
    EXPECT_FALSE(exists((copy_dir + "/mnt/inside").c_str()));
    rmdir((copy_dir + "/mnt").c_str());
    unlink((copy_dir + "/here").c_str());
    rmdir(copy_dir.c_str());
}

// An entry matches only if both name and file identity agree: "g" is the same inode as "f" but was
// never noted. With a null status note_name looks the file up itself, so "missing" adds nothing
// and the count stays 1. Asking a null table is allowed and finds nothing.
TEST_F(Copy, NameTablesMatchNameAndIdentity) {
    put("f", "x");
    hash_table *table = name_table_create();
    struct stat st = lstat_of("f");
    EXPECT_FALSE(name_was_noted(table, "f", &st));
    note_name(table, "f", nullptr);
    EXPECT_TRUE(name_was_noted(table, "f", &st));
    note_name(table, "f", &st); // equal entry: the stored one stays
    EXPECT_EQ(hash_table_entry_count(table), 1u);
    ASSERT_EQ(link("f", "g"), 0);
    EXPECT_FALSE(name_was_noted(table, "g", &st));
    note_name(table, "missing", nullptr);
    EXPECT_EQ(hash_table_entry_count(table), 1u);
    EXPECT_FALSE(name_was_noted(nullptr, "f", &st));
    hash_table_free(table);
}

// remember_copy returns null when the pair is new and otherwise the name stored first, which it
// keeps: "second" does not replace "first". The key is inode and device together, so forgetting 7
// on device 1 leaves 7 on device 2 alone.
TEST_F(Copy, CopyMemory) {
    EXPECT_EQ(remember_copy("first", 7, 1), nullptr);
    EXPECT_STREQ(remember_copy("second", 7, 1), "first");
    EXPECT_EQ(remember_copy("other device", 7, 2), nullptr);
    EXPECT_STREQ(find_copy(7, 1), "first");
    forget_copy(7, 1);
    EXPECT_EQ(find_copy(7, 1), nullptr);
    EXPECT_STREQ(find_copy(7, 2), "other device");
}

} // namespace
