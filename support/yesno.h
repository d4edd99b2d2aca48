// SPDX-License-Identifier: MIT
// Yes/no answers from standard input.
#pragma once

// Reads one line of standard input; true when the locale's yes expression
// accepts it. End of input or a read error is a no.
bool read_yes_answer();
