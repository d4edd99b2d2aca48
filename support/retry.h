// SPDX-License-Identifier: MIT
// Calls made again when a signal interrupted them.
#pragma once

#include <errno.h>

// Calls call(arguments...) until it returns something other than failure or
// fails with an errno other than EINTR; returns that last result, errno as the
// call left it.
template <typename Failure, typename Call, typename... Arguments>
[[nodiscard]] auto retry_after_signal(const Failure &failure, const Call &call,
                                      Arguments &&...arguments) -> decltype(call(arguments...)) {
    decltype(call(arguments...)) result;
    do {
        result = call(arguments...);
    } while (result == failure && errno == EINTR);
    return result;
}
