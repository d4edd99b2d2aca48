// SPDX-License-Identifier: MIT
// The plug-in registry with real plug-ins loaded through libltdl.
#include "plugin.h"
#include "fault.h"
#include "trace.h"

#include <limits.h>
#include <ltdl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Runs configuration lines through slapi_int_read_config with real shared libraries, then compares
// the result, the standard error text, the backend's chain of blocks and the list of extended
// operations. read_line splits a line and captures the output, while chain and entries turn the
// linked structures into vectors that can be compared before and after a failure. The fixture
// supplies a backend and afterwards clears armed faults, the backend and pGExtendedOps, which the
// whole process shares. Armed faults make a chosen allocation or block lookup fail, counted from
// 0, so that error paths can be walked one by one.
std::string plugin_path(const std::string &name) {
    return std::string(TEST_PLUGIN_DIR) + "/" + name + ".so";
}

// Reads one configuration line; a word "@name" stands for the test plug-in name, and
// a word "" for an empty word.
// Returns the result and what was printed on standard error.
std::pair<int, std::string> read_line(Backend *be, const std::string &text, int lineno = 7) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) {
            // The last word has no space after it; i then becomes size + 1 and ends the loop.
            end = text.size();
        }
        std::string word = text.substr(i, end - i);
        if (word == "\"\"") {
            words.push_back("");
        } else if (!word.empty()) {
            // Two spaces in a row give an empty word, which is dropped. An empty argument
            // therefore has to be written as a pair of quotes.
            words.push_back(word[0] == '@' ? plugin_path(word.substr(1)) : word);
        }
        i = end + 1;
    }
    std::vector<char *> argv;
    // Pointers are taken only once words is complete: a growing vector moves its strings, and the
    // text of short ones moves with them.
    for (std::string &w : words) {
        argv.push_back(w.data());
    }
    // The ending null is not counted in argc, but the copy made by ldap_charray_dup needs it to
    // find the end.
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    int rc =
        slapi_int_read_config(be, "test.conf", lineno, static_cast<int>(words.size()), argv.data());
    return {rc, testing::internal::GetCapturedStderr()};
}

// Follows the next-block links from first_block. A failed lookup leaves next null and so ends the
// walk. The lookups here count towards an armed lookup fault, so one meant for other code must
// have fired or been cleared before.
std::vector<Slapi_PBlock *> chain(const Backend &be) {
    std::vector<Slapi_PBlock *> blocks;
    for (Slapi_PBlock *pb = be.first_block; pb;) {
        blocks.push_back(pb);
        Slapi_PBlock *next = nullptr;
        EXPECT_EQ(slapi_pblock_get(pb, SLAPI_PLUGIN_NEXT_BLOCK, &next), 0);
        pb = next;
    }
    return blocks;
}

// The OID is copied, so a snapshot stays valid after the list entry or the text it pointed to is
// freed. The backend is compared by address.
struct entry {
    std::string oid;
    Backend *be;
    bool operator==(const entry &) const = default;
};

// Takes a snapshot in list order and checks on the way that each stored length matches its text,
// which must not be null.
std::vector<entry> entries(ExtendedOp *list) {
    std::vector<entry> out;
    for (ExtendedOp *op = list; op; op = op->ext_next) {
        EXPECT_EQ(op->ext_oid.bv_len, std::strlen(op->ext_oid.bv_val));
        out.push_back({op->ext_oid.bv_val, op->ext_be});
    }
    return out;
}

// Frees the entries but not their OID texts, which the list only points to. The head moves on
// before its entry is freed, so *list is null at the end.
void free_list(ExtendedOp **list) {
    while (*list) {
        ExtendedOp *op = *list;
        *list = op->ext_next;
        ch_free(op);
    }
}

// How often libltdl holds the library open, under its path or under the name of a
// descriptor open on it.
int references_to(const std::string &library) {
    char wanted[PATH_MAX];
    // realpath follows symbolic links on both sides, so a handle opened under a descriptor's name
    // still compares equal to the library's own path.
    EXPECT_NE(realpath(library.c_str(), wanted), nullptr) << library;
    // libltdl walks its handles on behalf of a registered interface; without a validator function
    // it passes over none of them.
    lt_dlinterface_id every_handle = lt_dlinterface_register("plugin tests", nullptr);
    int references = 0;
    for (lt_dlhandle handle = lt_dlhandle_iterate(every_handle, nullptr); handle;
         handle = lt_dlhandle_iterate(every_handle, handle)) {
        const lt_dlinfo *info = lt_dlgetinfo(handle);
        char resolved[PATH_MAX];
        // A handle without a file name, or whose file no longer resolves, cannot be matched and is
        // skipped.
        if (info && info->filename && realpath(info->filename, resolved) &&
            std::strcmp(resolved, wanted) == 0) {
            // Opening one name again raises the count of its handle, while another name for the
            // same file can have a handle of its own. The sum covers both.
            references += info->ref_count;
        }
    }
    lt_dlinterface_free(every_handle);
    return references;
}

SLAPI_FUNC function_of(Slapi_PBlock *pb, int code) {
    SLAPI_FUNC fn = nullptr;
    EXPECT_EQ(slapi_pblock_get(pb, code, &fn), 0);
    return fn;
}

const std::string missing_arguments =
    "test.conf: line 7: missing arguments in \"plugin <plugin_type> <lib_path> <init_function> "
    "[<arguments>]\" line\n";
// These two are what the @extop plug-in offers when its line has no arguments; arguments take
// their place.
const std::string oid1 = "1.3.6.1.4.1.32473.1.1";
const std::string oid2 = "1.3.6.1.4.1.32473.1.2";

class Registry : public testing::Test {
  protected:
    Backend be{};
    void SetUp() override {
        host_backend_init(&be, "test");
    }
    void TearDown() override {
        // Comes first, so that a fault a test left armed cannot fire while the backend is
        // released.
        host_fault_clear();
        host_backend_release(&be);
        // The entries may now point to a released backend or to freed text; free_list reads only
        // their links.
        free_list(&pGExtendedOps);
    }
};

TEST_F(Registry, FailedLinesReportAndChangeNothing) {
    // One good line comes first, so that the failures have a block and two entries to damage. With
    // an empty registry a wrongly cleared list would go unnoticed.
    ASSERT_EQ(read_line(&be, "plugin extendedop @extop extop_init").first, 0);
    const std::vector<entry> registered = entries(pGExtendedOps);
    struct row {
        std::string line;
        std::string message; // exact, or the start of it when prefix is set
        bool prefix;
    };
    // The rows follow the order of steps in slapi_int_read_config: argument count, type, loading,
    // symbol, initialisation, extended operations. The last three expect no text, because a
    // failing initialisation or a failing slapi_int_register_extop returns 1 without a message.
    const row rows[] = {
        {"plugin", missing_arguments, false},
        {"plugin preoperation @prepost-a", missing_arguments, false},
        {"plugin bogus @prepost-a prepost_init",
         "test.conf: line 7: invalid plugin type \"bogus\".\n", false},
        {"plugin preoperation /nonexistent/dir/lib.so prepost_init",
         "failed to load plugin /nonexistent/dir/lib.so: ", true},
        {"plugin preoperation \"\" prepost_init", "failed to load plugin : file not found\n",
         false},
        // The loader's reason names the library by its path, not by the descriptor it was
        // loaded through.
        {"plugin preoperation @noinit noinit_init",
         "failed to find symbol noinit_init in plugin " + plugin_path("noinit") + ": " +
             plugin_path("noinit") + ": undefined symbol: noinit_init\n",
         false},
        {"plugin preoperation @prepost-a no_such_init",
         "failed to find symbol no_such_init in plugin " + plugin_path("prepost-a") + ": " +
             plugin_path("prepost-a") + ": undefined symbol: no_such_init\n",
         false},
        {"plugin preoperation @failinit failinit_init", "", false},
        {"plugin extendedop @extop extop_init nohandler", "", false},
        {"plugin extendedop @extop extop_init nolist", "", false},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.line);
        auto [rc, err] = read_line(&be, r.line);
        EXPECT_EQ(rc, 1);
        if (r.prefix) {
            EXPECT_EQ(err.substr(0, r.message.size()), r.message);
            // The prefix plus the newline make size + 1 characters, so anything longer holds a
            // reason. Its wording is left open.
            EXPECT_GT(err.size(), r.message.size() + 1) << "libltdl's reason is missing";
            EXPECT_EQ(err.back(), '\n');
        } else {
            EXPECT_EQ(err, r.message);
        }
        // The rows share one backend, so damage done by one row would also show in those after it.
        EXPECT_EQ(chain(be).size(), 1u);
        EXPECT_EQ(entries(pGExtendedOps), registered);
    }
}

// The library is closed again when its initialisation cannot run or fails, and stays
// loaded once it succeeded, also when the line fails after that.
TEST_F(Registry, LibraryStaysLoadedOnlyAfterItsInitialisationSucceeded) {
    Backend full;
    host_backend_init(&full, "full");
    // Appending to this backend fails once the block of @full is in its chain. That gives a line
    // which fails only after its own initialisation has succeeded.
    ASSERT_EQ(read_line(&full, "plugin object @full full_init").first, 0);
    struct row {
        Backend *backend;
        const char *line;
        const char *library;
        // references_kept is the increase one line causes, not the total.
        int result, references_kept;
    };
    // The nohandler row and the row on `full` return 1 yet keep a reference: their initialisation
    // succeeded, and slapi_int_read_config closes no library after that point. The last row
    // succeeds and adds a second reference to prepost-b.
    const row rows[] = {
        {&be, "plugin preoperation @noinit noinit_init", "noinit", 1, 0},
        {&be, "plugin preoperation @failinit failinit_init", "failinit", 1, 0},
        {&be, "plugin extendedop @extop extop_init nohandler", "extop", 1, 1},
        {&full, "plugin preoperation @prepost-b prepost_init", "prepost-b", 1, 1},
        {&be, "plugin preoperation @prepost-b prepost_init", "prepost-b", 0, 1},
    };
    // libltdl counts its initialisations. This one pairs with the lt_dlexit below, which therefore
    // does not unload what the lines have loaded.
    ASSERT_EQ(lt_dlinit(), 0);
    for (const row &r : rows) {
        SCOPED_TRACE(r.line);
        // Counted anew for each row, because earlier rows or tests in this process may already
        // hold the library.
        const int before = references_to(plugin_path(r.library));
        EXPECT_EQ(read_line(r.backend, r.line).first, r.result);
        EXPECT_EQ(references_to(plugin_path(r.library)), before + r.references_kept);
    }
    lt_dlexit();
    host_backend_release(&full);
}

// A thread renames a whole plug-in and one cut short over one name in turn while lines name
// it: each line loads the whole one or refuses the cut one, and none maps a cut file (the
// process would die of SIGBUS). The plug-in's initialisation fails, so that each line loads
// it anew.
TEST_F(Registry, LibraryRenamedIntoPlaceBetweenCheckAndLoadIsNeverLoaded) {
    char directory[] = "/tmp/vardel-registry-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::filesystem::path dir = directory;
    const std::filesystem::path whole = dir / "whole.so", cut = dir / "cut.so";
    const std::filesystem::path name = dir / "plugin.so", spare = dir / "spare.so";
    std::filesystem::copy_file(plugin_path("failinit"), whole);
    // Cut inside the segments that the loader maps.
    std::filesystem::copy_file(whole, cut);
    // The plug-in file has to be longer than 4352 bytes, since resize_file would lengthen a
    // shorter one instead of cutting it.
    std::filesystem::resize_file(cut, 4352);
    // This must be a copy and not a link to whole. rename does nothing when both names are links
    // to one file, so the first swap would leave spare behind and the next link would fail.
    std::filesystem::copy_file(whole, name);

    std::atomic<bool> stopping{false};
    std::atomic<int> swaps{0};
    // Taking whole and cut in turn keeps the new file different from the one it replaces, which
    // the rename needs to have an effect.
    std::thread swapper([&] {
        while (!stopping) {
            for (const std::filesystem::path &source : {whole, cut}) {
                // A hard link followed by a rename replaces the name in one step. A reader finds
                // either the whole or the cut file there, never a missing name or a half-written
                // copy.
                if (link(source.c_str(), spare.c_str()) != 0 ||
                    rename(spare.c_str(), name.c_str()) != 0) {
                    // The thread just ends on an error; the swap count checked at the end then
                    // shows it.
                    return;
                }
                swaps++;
            }
        }
    });
    // Under way before the first line.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline keeps a swapper that has stopped from making this wait endless.
    while (swaps < 100 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    constexpr int lines = 300;
    const std::string line = "plugin preoperation " + name.string() + " failinit_init";
    const std::string refusal = "failed to load plugin " + name.string() + ": file is truncated\n";
    int read = 0, loaded = 0, refused = 0;
    const int swaps_before = swaps;
    // On a busy machine the swapper may sleep through a whole run of lines: the lines go on
    // until both files were met, within the deadline.
    while (read < lines ||
           ((loaded == 0 || refused == 0) &&
            std::chrono::steady_clock::now() < deadline + std::chrono::seconds(30))) {
        auto [rc, err] = read_line(&be, line);
        // A fatal assertion would leave the test with the thread still joinable, and destroying
        // such a thread ends the process.
        EXPECT_EQ(rc, 1);
        read++;
        // No message means the library was loaded and its initialisation ran and failed, as that
        // path prints nothing. A refused file gives the exact text in refusal.
        loaded += err.empty();
        refused += err == refusal;
    }
    const int swaps_during = swaps - swaps_before;
    stopping = true;
    // Joined before the directory is removed, as the thread would otherwise go on creating names
    // in it.
    swapper.join();
    std::filesystem::remove_all(dir);

    // Any other message, such as a missing file or a different loader error, counts as neither and
    // leaves the sum short.
    EXPECT_EQ(loaded + refused, read);
    EXPECT_TRUE(chain(be).empty());
    // At least 30 swaps for the minimum of 300 lines; with fewer, the lines would hardly have met
    // a changing file.
    EXPECT_GE(swaps_during, lines / 10) << "the swaps did not keep up with the lines";
    // Both files were met, or the race was never run.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(Registry, OverlayIsSetUpOnceAndItsFailureStopsTheLine) {
    // A short line is refused before the overlay is looked at.
    host_fault_arm(HOST_FAULT_ALLOC, 0);
    auto [rc, err] = read_line(&be, "plugin preoperation @prepost-a");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err, missing_arguments);
    EXPECT_FALSE(slapi_over_is_inst(&be));
    // The fault is still armed, so the short line allocated nothing. The next line uses it up in
    // the overlay's setup and gets -1.
    EXPECT_TRUE(host_fault_pending(HOST_FAULT_ALLOC));

    std::tie(rc, err) = read_line(&be, "plugin preoperation @prepost-a prepost_init");
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(err, "Failed to instantiate SLAPI overlay\n");
    EXPECT_FALSE(slapi_over_is_inst(&be));
    EXPECT_TRUE(chain(be).empty());

    // Set up even for a line that fails later.
    EXPECT_EQ(read_line(&be, "plugin nosuchtype @prepost-a prepost_init").first, 1);
    EXPECT_TRUE(slapi_over_is_inst(&be));
    // Not again: the first allocation of the next line is its block.
    host_fault_arm(HOST_FAULT_ALLOC, 0);
    std::tie(rc, err) = read_line(&be, "plugin preoperation @prepost-a prepost_init");
    // A second overlay setup would have met the fault and given -1. The 1 without a message comes
    // from slapi_pblock_new returning null.
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err, "");
    EXPECT_EQ(read_line(&be, "plugin preoperation @prepost-a prepost_init").first, 0);
}

TEST_F(Registry, TypeKeywordsInAnyCase) {
    // The codes are written as numbers, so a changed constant in the header fails here instead of
    // changing both sides together.
    const std::pair<const char *, int> rows[] = {
        {"preoperation", 3},  {"PreOperation", 3}, {"POSTOPERATION", 4},
        {"postoperation", 4}, {"Object", 10},      {"object", 10},
    };
    for (auto [keyword, code] : rows) {
        SCOPED_TRACE(keyword);
        ASSERT_EQ(
            read_line(&be, std::string("plugin ") + keyword + " @prepost-b prepost_init").first, 0);
        int type = -1;
        // New blocks go to the end of the chain, so back() is the block of the line just read.
        ASSERT_EQ(slapi_pblock_get(chain(be).back(), SLAPI_PLUGIN_TYPE, &type), 0);
        EXPECT_EQ(type, code);
    }
    // Kept apart from the rows because this type also needs a plug-in that sets an OID list and a
    // handler.
    ASSERT_EQ(read_line(&be, "plugin ExtendedOp @extop extop_init").first, 0);
    int type = -1;
    ASSERT_EQ(slapi_pblock_get(chain(be).back(), SLAPI_PLUGIN_TYPE, &type), 0);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(entries(pGExtendedOps).size(), 2u);
}

TEST_F(Registry, ArgumentsAndLineAreKeptInTheBlock) {
    ASSERT_EQ(read_line(&be, "plugin preoperation @prepost-a prepost_init 0 401").first, 0);
    ASSERT_EQ(read_line(&be, "plugin object @prepost-b prepost_init").first, 0);
    std::vector<Slapi_PBlock *> blocks = chain(be);
    ASSERT_EQ(blocks.size(), 2u);

    int argc = -1;
    char **argv = nullptr, **line = nullptr;
    ASSERT_EQ(slapi_pblock_get(blocks[0], SLAPI_PLUGIN_ARGC, &argc), 0);
    ASSERT_EQ(slapi_pblock_get(blocks[0], SLAPI_PLUGIN_ARGV, &argv), 0);
    ASSERT_EQ(slapi_pblock_get(blocks[0], SLAPI_PLUGIN_CONFIG_LINE, &line), 0);
    // Six words less the four fixed ones leave "0" and "401".
    EXPECT_EQ(argc, 2);
    ASSERT_NE(line, nullptr);
    // The arguments are not a second copy: argv points into the stored line, so it is valid only
    // as long as that line is.
    EXPECT_EQ(argv, &line[4]);
    const std::string words[] = {"plugin", "preoperation", plugin_path("prepost-a"), "prepost_init",
                                 "0",      "401"};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(line[i], words[i]);
    }
    EXPECT_EQ(line[6], nullptr);

    ASSERT_EQ(slapi_pblock_get(blocks[1], SLAPI_PLUGIN_ARGC, &argc), 0);
    ASSERT_EQ(slapi_pblock_get(blocks[1], SLAPI_PLUGIN_ARGV, &argv), 0);
    ASSERT_EQ(slapi_pblock_get(blocks[1], SLAPI_PLUGIN_CONFIG_LINE, &line), 0);
    EXPECT_EQ(argc, 0);
    // Without arguments the block holds null, not a pointer to the line's ending null.
    EXPECT_EQ(argv, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line[3], std::string("prepost_init"));
    EXPECT_EQ(line[4], nullptr);
}

TEST_F(Registry, DescriptionIsLogged) {
    auto [rc, err] = read_line(&be, "plugin preoperation @prepost-a prepost_init 0 401");
    EXPECT_EQ(rc, 0);
    // The order is identifier, version, vendor in square brackets, description in round ones.
    EXPECT_EQ(err,
              "plugin_pblock_new: Registered plugin id-a 1.0 [vardel tests] (trace plug-in a)\n");
    std::tie(rc, err) = read_line(&be, "plugin preoperation @prepost-b prepost_init 0 401");
    EXPECT_EQ(rc, 0);
    // log_description prints nothing for a block that holds no description.
    EXPECT_EQ(err, "");
}

// Plug-in "a" then "b" provide one function each for every code of the rows.
TEST(RegistryCalls, OrderAndStopRule) {
    struct row {
        // value_a and value_b are what the functions of "a" and "b" return; trace shows which of
        // them ran.
        int value_a, value_b, code;
        const char *trace;
        int result;
    };
    // Codes 501 and 553 are the ends of the range in which all functions run, 500 and 554 lie just
    // outside. With 3 and 4, code 500 stops after "a" and gives 3, while 501 runs both and gives
    // 4. With 3 and 0, code 501 gives 0: the last result counts and the earlier 3 is lost. No
    // plug-in provides 402, which gives 0.
    const row rows[] = {
        {3, 4, 401, "a;", 3},   {3, 4, 500, "a;", 3},   {3, 4, 554, "a;", 3},
        {3, 4, 501, "a;b;", 4}, {3, 4, 553, "a;b;", 4}, {3, 0, 501, "a;b;", 0},
        {0, 4, 401, "a;b;", 4}, {0, 0, 500, "a;b;", 0}, {3, 4, 402, "", 0},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.value_a << " " << r.value_b << " " << r.code);
        Backend be;
        host_backend_init(&be, "calls");
        const std::string codes = " 401 500 501 553 554";
        // The first argument is the value to return, the others are the codes to provide. The type
        // keyword does not limit them: both plug-ins serve codes inside and outside the
        // post-operation range.
        ASSERT_EQ(read_line(&be, "plugin preoperation @prepost-a prepost_init " +
                                     std::to_string(r.value_a) + codes)
                      .first,
                  0);
        ASSERT_EQ(read_line(&be, "plugin postoperation @prepost-b prepost_init " +
                                     std::to_string(r.value_b) + codes)
                      .first,
                  0);
        Slapi_PBlock *request = slapi_pblock_new();
        char trace[TEST_TRACE_SIZE] = "";
        // The called functions reach this buffer through the request block, so it has to live
        // until the calls are done.
        ASSERT_EQ(slapi_pblock_set(request, TEST_TRACE_CODE, trace), 0);
        EXPECT_EQ(slapi_int_call_plugins(&be, r.code, request), r.result);
        EXPECT_STREQ(trace, r.trace);
        slapi_pblock_destroy(request);
        host_backend_release(&be);
    }
}

TEST_F(Registry, CallsWithoutBlockOrPlugins) {
    Slapi_PBlock *request = slapi_pblock_new();
    // The missing block is checked before anything is collected, so this is 1 even though the
    // backend has no plug-ins.
    EXPECT_EQ(slapi_int_call_plugins(&be, 401, nullptr), 1);
    EXPECT_EQ(slapi_int_call_plugins(&be, 401, request), 0);
    // Without a backend, slapi_int_get_plugins gives 0 and leaves the array pointer null, which
    // counts as nothing to call.
    EXPECT_EQ(slapi_int_call_plugins(nullptr, 401, request), 0);
    slapi_pblock_destroy(request);
}

TEST_F(Registry, CollectsFunctionsInChainOrder) {
    ASSERT_EQ(read_line(&be, "plugin preoperation @prepost-a prepost_init 0 401").first, 0);
    ASSERT_EQ(read_line(&be, "plugin preoperation @prepost-b prepost_init 0 401 402").first, 0);
    std::vector<Slapi_PBlock *> blocks = chain(be);
    SLAPI_FUNC fa = function_of(blocks[0], 401), fb = function_of(blocks[1], 401);
    // The order checks below mean something only if the two functions differ.
    ASSERT_NE(fa, fb);

    SLAPI_FUNC *fns = nullptr;
    ASSERT_EQ(slapi_int_get_plugins(&be, 401, &fns), 0);
    ASSERT_NE(fns, nullptr);
    EXPECT_EQ(fns[0], fa);
    EXPECT_EQ(fns[1], fb);
    EXPECT_EQ(fns[2], nullptr);
    ch_free(fns);

    // The first block has no function for 402. It is passed over and leaves no gap in the array.
    ASSERT_EQ(slapi_int_get_plugins(&be, 402, &fns), 0);
    EXPECT_EQ(fns[0], fb);
    EXPECT_EQ(fns[1], nullptr);
    ch_free(fns);

    // A non-null start value tells an output set to null from one left alone.
    SLAPI_FUNC sentinel[1] = {nullptr};
    fns = sentinel;
    EXPECT_EQ(slapi_int_get_plugins(&be, 403, &fns), 0);
    EXPECT_EQ(fns, nullptr);
    fns = sentinel;
    EXPECT_EQ(slapi_int_get_plugins(nullptr, 401, &fns), 0);
    EXPECT_EQ(fns, sentinel) << "left untouched without a backend";
}

// Lookups in order: block 1's function and link, block 2's, then the same again.
TEST_F(Registry, FailingLookupWhileCollecting) {
    ASSERT_EQ(read_line(&be, "plugin preoperation @prepost-a prepost_init 0 401").first, 0);
    ASSERT_EQ(read_line(&be, "plugin preoperation @prepost-b prepost_init 0 401").first, 0);
    SLAPI_FUNC sentinel[1] = {nullptr};
    // Fails lookup k for k = 0, 1, 2 and so on until a run ends with the fault unused.
    for (int k = 0;; k++) {
        SCOPED_TRACE(k);
        SLAPI_FUNC *fns = sentinel;
        host_fault_arm(HOST_FAULT_PBLOCK_GET, k);
        int rc = slapi_int_get_plugins(&be, 401, &fns);
        bool fired = !host_fault_pending(HOST_FAULT_PBLOCK_GET);
        host_fault_clear();
        if (!fired) {
            // Two passes over two blocks with two lookups each make 8, so k = 8 is the first fault
            // that never fires.
            EXPECT_EQ(k, 8);
            EXPECT_EQ(rc, 0);
            ch_free(fns);
            break;
        }
        // At k = 0 no function has been counted, and a count of 0 returns 0 whatever the error. At
        // k = 1 the first function is counted before its link fails, so the error comes through
        // and the array is freed.
        EXPECT_EQ(rc, k == 0 ? 0 : -1) << "nothing counted yet gives 0";
        EXPECT_EQ(fns, nullptr);
    }

    Slapi_PBlock *request = slapi_pblock_new();
    char trace[TEST_TRACE_SIZE] = "";
    ASSERT_EQ(slapi_pblock_set(request, TEST_TRACE_CODE, trace), 0);
    // Lookup 1 is the first block's link. The collection fails as a whole, so not even the
    // function already found is called.
    host_fault_arm(HOST_FAULT_PBLOCK_GET, 1);
    EXPECT_EQ(slapi_int_call_plugins(&be, 401, request), -1);
    EXPECT_STREQ(trace, "");
    slapi_pblock_destroy(request);
}

TEST_F(Registry, AppendingBlocks) {
    Slapi_PBlock *first = slapi_pblock_new(), *second = slapi_pblock_new();
    Slapi_PBlock *third = slapi_pblock_new();
    EXPECT_EQ(slapi_int_register_plugin(&be, first), 0);
    EXPECT_EQ(slapi_int_register_plugin(&be, second), 0);
    // Lookup 0 reads the link of `first`, lookup 1 that of `second`, where the append stops with
    // 80.
    host_fault_arm(HOST_FAULT_PBLOCK_GET, 1);
    EXPECT_EQ(slapi_int_register_plugin(&be, third), 80);
    EXPECT_EQ(chain(be), (std::vector<Slapi_PBlock *>{first, second}));
    host_fault_clear();
    // The failed append did not link or free the block, so the caller can still use it and append
    // it now.
    EXPECT_EQ(slapi_int_register_plugin(&be, third), 0);
    EXPECT_EQ(chain(be), (std::vector<Slapi_PBlock *>{first, second, third}));
}

TEST_F(Registry, ExtendedOperationsFromOnePlugin) {
    SLAPI_FUNC fn = nullptr;
    struct berval request {
        0, const_cast<char *>(oid1.c_str())
    };
    // An empty registry gives 80; once there are entries, an unknown OID gives 1.
    EXPECT_EQ(slapi_int_get_extop_plugin(&request, &fn), 80) << "none registered";
    EXPECT_EQ(slapi_int_get_supported_extop(0), nullptr);

    ASSERT_EQ(read_line(&be, "plugin extendedop @extop extop_init").first, 0);
    SLAPI_FUNC handler = function_of(chain(be)[0], SLAPI_PLUGIN_EXT_OP_FN);
    char **oids = nullptr;
    ASSERT_EQ(slapi_pblock_get(chain(be)[0], SLAPI_PLUGIN_EXT_OP_OIDLIST, &oids), 0);
    EXPECT_EQ(entries(pGExtendedOps), (std::vector<entry>{{oid1, &be}, {oid2, &be}}));
    ExtendedOp *first = pGExtendedOps, *second = first->ext_next;
    EXPECT_EQ(first->ext_oid.bv_val, oids[0]) << "the plug-in's own text, not a copy";
    EXPECT_EQ(first->ext_func, handler);
    EXPECT_EQ(second->ext_func, handler);

    // A negative index takes no step and so gives the first entry.
    EXPECT_EQ(slapi_int_get_supported_extop(-5), &first->ext_oid);
    EXPECT_EQ(slapi_int_get_supported_extop(0), &first->ext_oid);
    EXPECT_EQ(slapi_int_get_supported_extop(1), &second->ext_oid);
    EXPECT_EQ(slapi_int_get_supported_extop(2), nullptr);
    // ext_oid is the first member, so the OID's address is also the address of its entry.
    EXPECT_EQ(static_cast<void *>(slapi_int_get_supported_extop(0)), static_cast<void *>(first));

    // Preset to a real handler, to show that a miss sets the output to null.
    fn = handler;
    request.bv_val = const_cast<char *>("1.3.6.1.4.1.32473.1.9");
    EXPECT_EQ(slapi_int_get_extop_plugin(&request, &fn), 1);
    EXPECT_EQ(fn, nullptr);
    request.bv_val = const_cast<char *>(oid2.c_str());
    request.bv_len = 3; // not looked at
    EXPECT_EQ(slapi_int_get_extop_plugin(&request, &fn), 0);
    EXPECT_EQ(fn, handler);
    EXPECT_EQ(fn(nullptr), 42);
}

TEST_F(Registry, ExtendedOperationLookupIgnoresCase) {
    // The two arguments become the OIDs, in place of the plug-in's own pair.
    ASSERT_EQ(read_line(&be, "plugin extendedop @extop extop_init x-Alpha.1 x-Beta.2").first, 0);
    SLAPI_FUNC handler = function_of(chain(be)[0], SLAPI_PLUGIN_EXT_OP_FN);
    for (const char *asked : {"X-ALPHA.1", "x-alpha.1", "x-bEtA.2"}) {
        SCOPED_TRACE(asked);
        SLAPI_FUNC fn = nullptr;
        struct berval request {
            std::strlen(asked), const_cast<char *>(asked)
        };
        EXPECT_EQ(slapi_int_get_extop_plugin(&request, &fn), 0);
        EXPECT_EQ(fn, handler);
    }
    // Only the comparison ignores case; the stored text keeps its spelling.
    EXPECT_EQ(slapi_int_get_supported_extop(0)->bv_val, std::string("x-Alpha.1"));
    EXPECT_EQ(slapi_int_get_supported_extop(1)->bv_val, std::string("x-Beta.2"));
}

TEST_F(Registry, RegisteringExtendedOperations) {
    static char *two[] = {const_cast<char *>("o.1"), const_cast<char *>("o.2"), nullptr};
    static char *none[] = {nullptr};
    SLAPI_FUNC handler = [](Slapi_PBlock *) { return 0; };
    ExtendedOp *list = nullptr;
    Slapi_PBlock *pb = slapi_pblock_new();

    EXPECT_EQ(slapi_int_register_extop(&be, &list, pb), 80) << "no list, no handler";
    ASSERT_EQ(slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_OIDLIST, two), 0);
    EXPECT_EQ(slapi_int_register_extop(&be, &list, pb), 80) << "no handler";
    ASSERT_EQ(slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_FN, reinterpret_cast<void *>(handler)), 0);
    // Both values are set by now, so this 80 can only come from the failing lookup.
    host_fault_arm(HOST_FAULT_PBLOCK_GET, 0);
    EXPECT_EQ(slapi_int_register_extop(&be, &list, pb), 80) << "failing lookup";
    EXPECT_EQ(list, nullptr);

    // Allocation 0 makes the entry for "o.1" and allocation 1, for "o.2", fails. The function
    // leaves the first entry in the list, so a caller that wants it gone has to remove it, as
    // slapi_int_read_config does.
    host_fault_arm(HOST_FAULT_ALLOC, 1);
    EXPECT_EQ(slapi_int_register_extop(&be, &list, pb), -10);
    EXPECT_EQ(entries(list), (std::vector<entry>{{"o.1", &be}})) << "completed entries stay";
    EXPECT_EQ(slapi_int_register_extop(&be, &list, pb), 0);
    // Registering again does not look for duplicates, so "o.1" now stands twice.
    EXPECT_EQ(entries(list), (std::vector<entry>{{"o.1", &be}, {"o.1", &be}, {"o.2", &be}}));

    ASSERT_EQ(slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_OIDLIST, none), 0);
    // A list that holds only its ending null is a success that adds nothing, unlike a missing
    // list.
    EXPECT_EQ(slapi_int_register_extop(&be, &list, pb), 0);
    EXPECT_EQ(entries(list).size(), 3u);
    free_list(&list);
    slapi_pblock_destroy(pb);
}

TEST_F(Registry, UnregisterRemovesTheFirstMatchOfEachOid) {
    static char *ab[] = {const_cast<char *>("o.A"), const_cast<char *>("o.B"), nullptr};
    // Differs from "o.A" only in case, so the two match each other.
    static char *a[] = {const_cast<char *>("o.a"), nullptr};
    static char *none[] = {nullptr};
    SLAPI_FUNC handler = [](Slapi_PBlock *) { return 0; };
    Backend other;
    host_backend_init(&other, "other");
    ExtendedOp *list = nullptr;
    Slapi_PBlock *pb_ab = slapi_pblock_new(), *pb_a = slapi_pblock_new();
    Slapi_PBlock *pb_none = slapi_pblock_new(), *pb_nolist = slapi_pblock_new();
    for (Slapi_PBlock *pb : {pb_ab, pb_a, pb_none}) {
        ASSERT_EQ(slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_FN, reinterpret_cast<void *>(handler)),
                  0);
    }
    ASSERT_EQ(slapi_pblock_set(pb_ab, SLAPI_PLUGIN_EXT_OP_OIDLIST, ab), 0);
    ASSERT_EQ(slapi_pblock_set(pb_a, SLAPI_PLUGIN_EXT_OP_OIDLIST, a), 0);
    ASSERT_EQ(slapi_pblock_set(pb_none, SLAPI_PLUGIN_EXT_OP_OIDLIST, none), 0);

    slapi_int_unregister_extop(&be, &list, pb_a); // empty list: nothing to do
    ASSERT_EQ(slapi_int_register_extop(&be, &list, pb_ab), 0);
    // The list is now "o.A" and "o.B" of be, then "o.a" of other.
    ASSERT_EQ(slapi_int_register_extop(&other, &list, pb_a), 0);

    // Neither a block without an OID list nor one with an empty list removes anything.
    slapi_int_unregister_extop(&be, &list, pb_nolist);
    slapi_int_unregister_extop(&be, &list, pb_none);
    EXPECT_EQ(entries(list).size(), 3u);

    // Whatever backend: "o.a" of other's block takes "o.A" of be's, the first match.
    slapi_int_unregister_extop(&other, &list, pb_a);
    EXPECT_EQ(entries(list), (std::vector<entry>{{"o.B", &be}, {"o.a", &other}}));
    // "o.A" finds the "o.a" of other, the only match left, and "o.B" finds its own entry, which
    // empties the list.
    slapi_int_unregister_extop(&be, &list, pb_ab);
    EXPECT_EQ(entries(list), (std::vector<entry>{}));
    for (Slapi_PBlock *pb : {pb_ab, pb_a, pb_none, pb_nolist}) {
        slapi_pblock_destroy(pb);
    }
    host_backend_release(&other);
}

// A line whose block cannot be chained takes back exactly the extended operations it
// added, also when another backend's plug-in registered the same OIDs before.
TEST_F(Registry, AppendFailureTakesBackWhatTheLineAdded) {
    ASSERT_EQ(read_line(&be, "plugin extendedop @extop extop_init").first, 0);
    // "own.1" is registered for be first, and a row below adds it for other too. Taking entries
    // back by OID would remove this one, as the first match; drop_entries cuts by position
    // instead.
    ASSERT_EQ(read_line(&be, "plugin extendedop @extop extop_init own.1").first, 0);
    const std::vector<entry> before = entries(pGExtendedOps);
    Backend other;
    host_backend_init(&other, "other");
    // Later appends to this chain fail, so each row gets as far as slapi_int_register_plugin
    // before it fails.
    ASSERT_EQ(read_line(&other, "plugin object @full full_init").first, 0);
    const std::vector<Slapi_PBlock *> full_chain = chain(other);

    const std::pair<const char *, const char *> rows[] = {
        {"plugin extendedop @extop extop_init", ""},
        {"plugin extendedop @extop extop_init own.1 dyn.2", ""},
        {"plugin preoperation @prepost-a prepost_init 0 401",
         "plugin_pblock_new: Registered plugin id-a 1.0 [vardel tests] (trace plug-in a)\n"},
    };
    for (auto [line, message] : rows) {
        SCOPED_TRACE(line);
        auto [rc, err] = read_line(&other, line);
        EXPECT_EQ(rc, 1);
        // The third row still prints a description, because log_description runs before the block
        // is appended.
        EXPECT_EQ(err, message) << "no message of its own";
        EXPECT_EQ(chain(other), full_chain);
        EXPECT_EQ(entries(pGExtendedOps), before);
    }
    // The failed lines' OIDs pointed into their freed copies; nothing refers to them now.
    SLAPI_FUNC fn = nullptr;
    struct berval request {
        5, const_cast<char *>("dyn.2")
    };
    EXPECT_EQ(slapi_int_get_extop_plugin(&request, &fn), 1);
    host_backend_release(&other);
}

TEST_F(Registry, WritesLinesBack) {
    // Any non-null value will do: it shows that the output is set to null even when there are no
    // lines.
    BerVarray values = reinterpret_cast<BerVarray>(&be);
    slapi_int_plugin_unparse(&be, &values);
    EXPECT_EQ(values, nullptr);

    ASSERT_EQ(read_line(&be, "plugin PreOperation @prepost-a prepost_init 0 401").first, 0);
    // A block without a configuration line gives no value, yet the walk goes on to the blocks
    // after it.
    Slapi_PBlock *unlined = slapi_pblock_new();
    ASSERT_EQ(slapi_int_register_plugin(&be, unlined), 0);
    ASSERT_EQ(read_line(&be, "plugin postoperation @prepost-b prepost_init").first, 0);
    slapi_int_plugin_unparse(&be, &values);
    ASSERT_NE(values, nullptr);
    // The leading word "plugin" is left out and the keyword keeps the case it was written in.
    const std::string expected[] = {
        "{0} PreOperation " + plugin_path("prepost-a") + " prepost_init 0 401",
        "{0} postoperation " + plugin_path("prepost-b") + " prepost_init",
    };
    for (int i = 0; i < 2; i++) {
        ASSERT_NE(values[i].bv_val, nullptr);
        EXPECT_EQ(values[i].bv_val, expected[i]);
        // The length leaves out the ending null.
        EXPECT_EQ(values[i].bv_len, expected[i].size());
    }
    EXPECT_EQ(values[2].bv_val, nullptr);
    ber_bvarray_free(values);

    host_fault_arm(HOST_FAULT_ALLOC, 0); // the first value cannot be added
    slapi_int_plugin_unparse(&be, &values);
    // The failed value is freed and skipped, so the second line becomes the first and only value.
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[0].bv_val, expected[1]);
    EXPECT_EQ(values[1].bv_val, nullptr);
    ber_bvarray_free(values);
}

// Every allocation and every lookup of one line, made to fail in turn: the line either
// registers completely or leaves chain and list as they were, and nothing leaks.
TEST_F(Registry, EveryFailureLeavesChainAndListAsTheyWere) {
    ASSERT_EQ(read_line(&be, "plugin extendedop @extop extop_init base.1").first, 0);
    const std::string line = "plugin extendedop @extop extop_init new.1 new.2";
    for (host_fault_site site : {HOST_FAULT_ALLOC, HOST_FAULT_PBLOCK_GET}) {
        for (int k = 0;; k++) {
            SCOPED_TRACE(testing::Message() << "site " << site << " call " << k);
            Backend b;
            host_backend_init(&b, "drill");
            // This line also sets up the overlay, so the faults armed below count from the tested
            // line's own block.
            ASSERT_EQ(read_line(&b, "plugin preoperation @prepost-b prepost_init 0 401").first, 0);
            const std::vector<entry> before = entries(pGExtendedOps);
            host_fault_arm(site, k);
            auto [rc, err] = read_line(&b, line);
            bool fired = !host_fault_pending(site);
            host_fault_clear();
            // Success does not imply that the fault stayed unused: log_description ignores a
            // failing lookup and the line goes on.
            if (rc == 0) {
                EXPECT_EQ(chain(b).size(), 2u);
                std::vector<entry> after = before;
                after.push_back({"new.1", &b});
                after.push_back({"new.2", &b});
                EXPECT_EQ(entries(pGExtendedOps), after);
                // Must come before b is released: the entries point to the backend and to text its
                // second block needs. It also brings the shared list back to `before` for the next
                // round.
                slapi_int_unregister_extop(&b, &pGExtendedOps, chain(b)[1]);
            } else {
                EXPECT_EQ(rc, 1);
                EXPECT_EQ(chain(b).size(), 1u);
                EXPECT_EQ(entries(pGExtendedOps), before);
            }
            // Each allocation of the line is needed, so any that fails must fail the line.
            if (site == HOST_FAULT_ALLOC && fired) {
                EXPECT_EQ(rc, 1) << "block, copy of 6 words and 2 entries";
                EXPECT_EQ(err, "") << "no message for exhausted memory";
            }
            host_backend_release(&b);
            if (!fired) {
                EXPECT_EQ(rc, 0);
                if (site == HOST_FAULT_ALLOC) {
                    // One block, an array and six strings for the copied line, and two entries
                    // make 10 allocations, numbered 0 to 9.
                    EXPECT_EQ(k, 10);
                }
                break;
            }
        }
    }
}

TEST(RegistryEntries, CreatedZeroFilledOrNone) {
    ExtendedOp *op = createExtendedOp();
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->ext_oid.bv_len, 0u);
    EXPECT_EQ(op->ext_oid.bv_val, nullptr);
    EXPECT_EQ(op->ext_func, nullptr);
    EXPECT_EQ(op->ext_be, nullptr);
    EXPECT_EQ(op->ext_next, nullptr);
    ch_free(op);
    host_fault_arm(HOST_FAULT_ALLOC, 0);
    // Exhausted memory gives null, which slapi_int_register_extop turns into -10.
    EXPECT_EQ(createExtendedOp(), nullptr);
    host_fault_clear();
}

TEST(RegistryDeathTest, NoneWhereForbiddenStopsTheServer) {
    // This style runs the test program again for each death check, so the child does not depend on
    // threads of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Slapi_PBlock *pb = slapi_pblock_new();
    SLAPI_FUNC fn = nullptr;
    struct berval oid {
        1, const_cast<char *>("x")
    };
    ExtendedOp *list = nullptr;
    // The call runs in a child process, so pb stays untouched here and is destroyed at the end.
    EXPECT_DEATH(slapi_int_register_plugin(nullptr, pb), "^plugin:[0-9]+: assertion failed: be");
    EXPECT_DEATH(slapi_int_get_extop_plugin(nullptr, &fn), "^plugin:[0-9]+: assertion failed");
    EXPECT_DEATH(slapi_int_get_extop_plugin(&oid, nullptr), "^plugin:[0-9]+: assertion failed");
    EXPECT_DEATH(slapi_int_unregister_extop(nullptr, nullptr, pb), "assertion failed: opList");
    // The list is empty, but the block is checked before the early return for an empty list, so
    // this still stops the server.
    EXPECT_DEATH(slapi_int_unregister_extop(nullptr, &list, nullptr), "assertion failed: pPB");
    slapi_pblock_destroy(pb);
}

} // namespace
