#!/usr/bin/env python3
"""Serves the page as a web host would: a file with a gzip copy beside it (made
by the build) goes out compressed, with Content-Encoding, to a browser that
accepts gzip, and as it is to one that does not.

usage: serve.py FOLDER [PORT] [ADDRESS]   (port 0: any free one, printed)
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".data": "application/octet-stream"})

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if os.path.isfile(path) and os.path.isfile(packed) and self.accepts_gzip():
            try:
                f = open(packed, "rb")
            except OSError:
                self.send_error(404)
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        return super().send_head()

    def accepts_gzip(self):
        codings = self.headers.get("Accept-Encoding", "")
        for coding in codings.split(","):
            name, _, params = coding.strip().partition(";")
            if name.strip().lower() in ("gzip", "*") and params.replace(" ", "") != "q=0":
                return True
        return False

    def end_headers(self):
        # The service worker is looked at on every visit, so that a new build reaches the player.
        if self.path.split("?")[0].endswith("sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        print("http://%s:%d/" % (address, server.server_address[1]), flush=True)
        server.serve_forever()


main()
