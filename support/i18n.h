// Message catalogue look-up for the text domain "vardel".
#pragma once

#include <libintl.h>

#define VARDEL_TEXT_DOMAIN "vardel"

// Translated message; N_ only marks a text for extraction.
#define _(msgid) gettext(msgid)
#define N_(msgid) msgid
