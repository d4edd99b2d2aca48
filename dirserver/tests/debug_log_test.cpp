// SPDX-License-Identifier: MIT
// Debug-log routines: mask, cut, the extra stream and the BER library's stream.
#include "debug-log.h"
#include "slapi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Checks lutil_debug by what it leaves on standard error and, once lutil_debug_file has been given
// a stream, by what reaches a file. The mask and format tests need only the captured standard
// error. The LogFile fixture makes a temporary file whose stream the tests hand over and whose
// content they read back by name. That stream setting outlives a single test, so the fixture
// withdraws it before closing the file.
std::string file_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A log file read back by name, so only what was flushed shows.
class LogFile : public testing::Test {
  protected:
    std::string path;
    FILE *stream = nullptr;
    void SetUp() override {
        char name[] = "/tmp/debug-log-test-XXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path = name;
        stream = std::fopen(name, "w");
        ASSERT_NE(stream, nullptr);
        // The 64 KiB buffer is larger than what a test writes, so text reaches the file early only
        // through a flush.
        std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
    }
    void TearDown() override {
        lutil_debug_file(nullptr);
        // Null when SetUp stopped before opening the file; TearDown runs even then.
        if (stream) {
            std::fclose(stream);
        }
        std::remove(path.c_str());
    }
};

TEST(DebugLog, MaskSelectsMessages) {
    struct row {
        int mask, level;
        bool printed;
    };
    // A message prints when mask and level share a bit: 6 & 2 is 2, but 4 & 3 is 0.
    const row rows[] = {
        {0, 1, false}, {0, -1, false},    {1, 1, true},      {6, 2, true},
        {4, 3, false}, {-1, 0x100, true}, {0x100, -1, true}, {2, 0, false},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.mask << " & " << r.level);
        testing::internal::CaptureStderr();
        lutil_debug(r.mask, r.level, "level %d: %s\n", r.level, "text");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, r.printed ? "level " + std::to_string(r.level) + ": text\n" : "");
    }
}

TEST(DebugLog, NothingAddedToTheFormat) {
    testing::internal::CaptureStderr();
    lutil_debug(1, 1, "x%dy", 5);
    lutil_debug(1, 1, "%s", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "x5y");
}

TEST_F(LogFile, LongMessagesAreCutOnBothOutputs) {
    lutil_debug_file(stream);
    for (std::size_t size : {4094u, 4095u, 4096u, 10000u}) {
        SCOPED_TRACE(size);
        std::string message(size, 'x');
        // The different first byte shows that the tail is cut, not the front.
        message[0] = 'a';
        // Messages pile up in one file; this offset is where the next begins.
        long before = std::ftell(stream);
        testing::internal::CaptureStderr();
        lutil_debug(8, 8, "%s", message.c_str());
        std::string err = testing::internal::GetCapturedStderr();
        std::string expected = message.substr(0, 4095);
        EXPECT_EQ(err, expected);
        EXPECT_EQ(file_text(path).substr(before), expected);
    }
}

TEST_F(LogFile, ExtraStreamIsFlushedAtOnceAndCanBeSwitchedOff) {
    EXPECT_EQ(lutil_debug_file(stream), 0);
    testing::internal::CaptureStderr();
    lutil_debug(1, 1, "one %d\n", 1);
    lutil_debug(0, 1, "suppressed\n");
    EXPECT_EQ(file_text(path), "one 1\n");
    lutil_debug(3, 2, "two\n");
    EXPECT_EQ(file_text(path), "one 1\ntwo\n");

    EXPECT_EQ(lutil_debug_file(nullptr), 0);
    lutil_debug(1, 1, "three\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "one 1\ntwo\nthree\n");
    // Pushes out anything still buffered, so an unwanted "three" would show.
    std::fflush(stream);
    EXPECT_EQ(file_text(path), "one 1\ntwo\n");
}

TEST_F(LogFile, StreamIsHandedToTheBerLibrary) {
    // Starts non-null, so the null below must come from the call.
    FILE *ber_stream = stderr;
    ASSERT_EQ(ber_get_option(nullptr, LBER_OPT_LOG_PRINT_FILE, &ber_stream), 0);
    EXPECT_EQ(ber_stream, nullptr);
    lutil_debug_file(stream);
    ASSERT_EQ(ber_get_option(nullptr, LBER_OPT_LOG_PRINT_FILE, &ber_stream), 0);
    EXPECT_EQ(ber_stream, stream);
    lutil_debug_file(nullptr);
    ASSERT_EQ(ber_get_option(nullptr, LBER_OPT_LOG_PRINT_FILE, &ber_stream), 0);
    EXPECT_EQ(ber_stream, nullptr);
}

} // namespace
