# SPDX-License-Identifier: MIT
"""Drives phpMyAdmin over HTTP as a browser would: a cookie jar, its token,
its forms as the page gives them (hidden fields and defaults included)."""

import html
import html.parser
import json
import re
import urllib.error
import urllib.parse
import urllib.request
import uuid

import browser

# How phpMyAdmin shows a PHP error it caught, and how PHP shows one it did not.
PROBLEM = re.compile(r"<strong>(?:Warning|Notice|Deprecation Notice|Error|Parse error|User Warning|User Notice)</strong> in [^<]*"
                     r"|<b>(?:Warning|Notice|Fatal error|Deprecated)</b>:[^<]*")


class Forms(html.parser.HTMLParser):
    """The fields of every form of a page, by the form's id (or name), as a
    browser would send them unchanged: checked boxes, selected options."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.forms = {}
        self.actions = {}
        self.current = None
        self.select = None
        self.textarea = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "form":
            self.current = a.get("id") or a.get("name") or str(len(self.forms))
            self.forms[self.current] = []
            self.actions[self.current] = html.unescape(a.get("action", ""))
        elif self.current is None or "name" not in a:
            if tag == "option" and self.select is not None:
                self._option(a)
            return
        elif tag == "input":
            kind = a.get("type", "text")
            if kind in ("checkbox", "radio") and "checked" not in a:
                return
            if kind in ("submit", "button", "image", "reset", "file"):
                return
            self.forms[self.current].append([a["name"], a.get("value", "")])
        elif tag == "select":
            self.select = [a["name"], None, False]
        elif tag == "textarea":
            self.textarea = [a["name"], ""]
        elif tag == "option" and self.select is not None:
            self._option(a)

    def _option(self, a):
        value = a.get("value", "")
        if self.select[1] is None or ("selected" in a and not self.select[2]):
            self.select[1] = value
            self.select[2] = "selected" in a

    def handle_data(self, data):
        if self.textarea is not None:
            self.textarea[1] += data

    def handle_endtag(self, tag):
        if tag == "select" and self.select is not None:
            if self.current is not None and self.select[1] is not None:
                self.forms[self.current].append([self.select[0], self.select[1]])
            self.select = None
        elif tag == "textarea" and self.textarea is not None:
            if self.current is not None:
                self.forms[self.current].append(self.textarea)
            self.textarea = None
        elif tag == "form":
            self.current = None


def forms_of(page):
    parser = Forms()
    parser.feed(page)
    return parser


def _multipart(fields, files):
    boundary = uuid.uuid4().hex
    parts = []
    for name, value in fields:
        parts.append(f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"\r\n\r\n{value}\r\n'.encode())
    for name, (filename, content) in files.items():
        parts.append(f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"; filename="{filename}"\r\n'
                     f"Content-Type: application/octet-stream\r\n\r\n".encode() + content + b"\r\n")
    parts.append(f"--{boundary}--\r\n".encode())
    return b"".join(parts), f"multipart/form-data; boundary={boundary}"


class PhpMyAdmin(browser.Browser):
    """problems holds (address, text) pairs."""

    def request(self, path, form=None, files=None):
        """A page (GET without form), a form posted (pairs or a dict), a file upload."""
        pairs = list(form.items()) if isinstance(form, dict) else form
        headers = {}
        data = None
        if files:
            data, headers["Content-Type"] = _multipart(pairs or [], files)
        elif pairs is not None:
            data = urllib.parse.urlencode(pairs).encode()
        request = urllib.request.Request(self.base + "/" + path.lstrip("/"), data, headers)
        try:
            with self.opener.open(request, timeout=120) as reply:
                page = reply.read().decode("utf-8", errors="replace")
        except urllib.error.HTTPError as refused:
            page = refused.read().decode("utf-8", errors="replace")
        plain = page.replace("\\/", "/")
        self.problems += [(path, found) for found in PROBLEM.findall(plain)]
        token = re.search(r'name="token" value="([0-9a-f]{32})"', page) or re.search(r'"token":"([0-9a-f]{32})"', plain)
        if token:
            self.token = token.group(1)
        return page

    def login(self, user, password):
        self.request("")
        return self.request("index.php?route=/", {"pma_username": user, "pma_password": password, "server": "1",
                                                  "token": self.token})

    def ajax(self, route, form):
        """A request as the page's scripts make it: the JSON answer."""
        form = dict(form, token=self.token, server="1", ajax_request="true")
        page = self.request("index.php?route=" + route, form)
        return json.loads(page)

    def submit(self, page, form_id, changes, files=None, action=None):
        """Posts a form of page with some fields changed (added when absent)."""
        forms = forms_of(page)
        fields = forms.forms[form_id]
        for name, value in changes.items():
            for field in fields:
                if field[0] == name:
                    field[1] = value
                    break
            else:
                fields.append([name, value])
        return self.request(action or forms.actions[form_id], [tuple(field) for field in fields], files)


def text_of(page):
    """A page's text without tags, for checks that do not depend on markup."""
    return " ".join(html.unescape(re.sub(r"<[^>]+>", " ", page.replace("\\/", "/").replace("\\n", " "))).split())
