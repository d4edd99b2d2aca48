// SPDX-License-Identifier: MIT
// Reading a whole directory into one block of names.
#pragma once

// One allocated block holding every entry name except "." and "..", each
// followed by a NUL, in the order the system gives them, and one more NUL at the
// end. Null with errno on failure. The caller frees the block.
[[nodiscard]] char *list_directory(const char *name);

// The same from an open directory descriptor, which it takes over and closes.
[[nodiscard]] char *list_directory_fd(int fd);
