# SPDX-License-Identifier: MIT
"""Drives Adminer over HTTP as a browser would: a cookie jar, the forms' tokens."""

import html
import re
import urllib.error
import urllib.parse
import urllib.request

import browser


class Adminer(browser.Browser):
    def request(self, query, form=None):
        url = self.base + "/" + ("?" + urllib.parse.urlencode(query) if query else "")
        data = urllib.parse.urlencode(form).encode() if form is not None else None
        try:
            with self.opener.open(url, data, timeout=60) as reply:
                page = reply.read().decode("utf-8", errors="replace")
        except urllib.error.HTTPError as refused:
            # A refused login comes as 403 with the login page.
            page = refused.read().decode("utf-8", errors="replace")
        self.problems += re.findall(r"<b>(?:Warning|Notice|Fatal error|Deprecated)</b>:.*", page)
        found = re.search(r'name=["\']token["\'] value=["\']([^"\']+)', page)
        if found:
            self.token = found.group(1)
        return page

    def post(self, query, form):
        form = dict(form)
        form["token"] = self.token
        return self.request(query, form)


def text_of(page):
    """The page's text without tags, for checks that do not depend on markup."""
    return " ".join(html.unescape(re.sub(r"<[^>]+>", " ", page)).split())


def cells(page):
    """The data cells of the first table on a page, as text."""
    table = re.search(r"<table.*?</table>", page, re.S)
    found = re.findall(r"<td[^>]*>([^<]*)", table.group(0)) if table else []
    return [html.unescape(cell).strip() for cell in found]
