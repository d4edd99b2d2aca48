// SPDX-License-Identifier: MIT
#include "alloc.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>

#include "diagnostics.h"

// The sanitizer's allocator would report a huge request instead of failing it.
extern "C" const char *__asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace {

// A null block with a count of 0 gets a starting count of 64, while a nonzero count such as 10 is
// kept.
TEST(GrowOrDie, sizes) {
    size_t n = 0;
    void *p = grow_or_die(nullptr, &n);
    EXPECT_EQ(n, 64u);
    free(p);

    n = 10;
    p = grow_or_die(nullptr, &n);
    EXPECT_EQ(n, 10u);
    memset(p, 'x', 10);

    struct step {
        size_t from, to;
    };
    // The expected growth is half the count, rounded up: 101 gives 101 + 51 = 152, and 1 still
    // moves on to 2.
    const step steps[] = {{100, 150}, {101, 152}, {1, 2}, {2, 3}};
    for (const step &s : steps) {
        // The count is reset for each row and does not follow the block's real size. The block
        // therefore shrinks again at the row from 1 to 2, which is why only byte 0 is compared
        // after the loop.
        n = s.from;
        p = grow_or_die(p, &n);
        EXPECT_EQ(n, s.to) << s.from;
    }
    EXPECT_EQ(static_cast<char *>(p)[0], 'x');
    free(p);
}

// With n at two thirds of SIZE_MAX, adding half of n already reaches SIZE_MAX. The pointer names a
// static byte, which realloc must not receive, so the size has to be refused first.
TEST(GrowOrDie, beyond_two_thirds_is_out_of_memory) {
    failure_exit_status = 1;
    EXPECT_EXIT(
        {
            static char byte;
            size_t n = SIZE_MAX / 3 * 2;
            (void)grow_or_die(&byte, &n);
        },
        testing::ExitedWithCode(1), ": memory exhausted\n$");
}

TEST(AllocOrDie, zero_sizes_and_copies) {
    // A zero-size request may yield null or a unique pointer; free accepts both.
    free(alloc_or_die(0));
    free(realloc_or_die(nullptr, 0));
    char *z = static_cast<char *>(zalloc_or_die(5));
    EXPECT_EQ(memcmp(z, "\0\0\0\0\0", 5), 0);
    free(z);
    int *c = static_cast<int *>(calloc_or_die(3, sizeof(int)));
    EXPECT_EQ(c[2], 0);
    free(c);
    // The NUL in the middle shows that the copy goes by the byte count and not by string length.
    char *d = static_cast<char *>(memdup_or_die("a\0b", 3));
    EXPECT_EQ(memcmp(d, "a\0b", 3), 0);
    free(d);
    char *s = strdup_or_die("hello");
    EXPECT_STREQ(s, "hello");
    free(s);
    s = strndup_or_die("hello", 3);
    EXPECT_STREQ(s, "hel");
    free(s);
    // The limit of 10 exceeds the string, so the copy ends at its NUL.
    s = strndup_or_die("hi", 10);
    EXPECT_STREQ(s, "hi");
    free(s);
}

// Each case sets a different status, so a fixed exit code could not pass all three.
TEST(AllocOrDie, exhaustion_exits_with_the_failure_status) {
    EXPECT_EXIT(
        {
            failure_exit_status = 2;
            (void)alloc_or_die(SIZE_MAX - 64);
        },
        testing::ExitedWithCode(2), ": memory exhausted\n$");
    // With a 64-bit size_t the product is 2^65 - 4, which does not fit, so the multiplication has
    // to be checked before memory is requested.
    EXPECT_EXIT(
        {
            failure_exit_status = 3;
            (void)calloc_or_die(SIZE_MAX / 2, 4);
        },
        testing::ExitedWithCode(3), "memory exhausted");
    EXPECT_EXIT(
        {
            // Kept reachable: the failed realloc leaves the block, and the leak
            // checker runs at the exit being tested.
            static void *volatile kept;
            failure_exit_status = 4;
            kept = alloc_or_die(8);
            (void)realloc_or_die(kept, SIZE_MAX - 64);
        },
        testing::ExitedWithCode(4), "memory exhausted");
}

} // namespace
