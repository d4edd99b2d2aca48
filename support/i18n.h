// SPDX-License-Identifier: MIT
// Message catalogue look-up for the text domain "vardel".
#pragma once

#include <libintl.h>

#define VARDEL_TEXT_DOMAIN "vardel"

// Sets up the locale and the text domain when the tool's start-up left that
// until first needed (see start_tool); does nothing otherwise. Keeps errno.
void ensure_locale();

// Translated message, looked up once the locale is set up.
inline const char *translate(const char *msgid) {
    ensure_locale();
    return gettext(msgid);
}

// N_ only marks a text for extraction.
#define _(msgid) translate(msgid)
#define N_(msgid) msgid
