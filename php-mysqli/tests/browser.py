# SPDX-License-Identifier: MIT
"""What the clients of the web applications share: a cookie jar, the form
token the pages give, and the PHP problems that reached a page."""

import http.cookiejar
import urllib.request


class Browser:
    def __init__(self, base):
        self.base = base
        self.jar = http.cookiejar.CookieJar()
        self.opener = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(self.jar))
        self.token = None
        # PHP warnings and errors that reached a page (display_errors is on).
        self.problems = []
