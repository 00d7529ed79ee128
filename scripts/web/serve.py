#!/usr/bin/env python3
"""Serves a folder on the loopback address only, with the types a site of WebAssembly
needs: python3 serve.py [--precompressed] FOLDER [PORT]. Prints the address.
  --precompressed  sends a file's brotli or gzip copy beside it (FILE.br, FILE.gz) in its
                   place where the browser accepts that encoding, as a server set up as
                   docs/web.md says does; without it, every file goes as stored."""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def __init__(self, *args, precompressed=False, **kwargs):
        self.precompressed = precompressed
        super().__init__(*args, **kwargs)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [e.split(";")[0].strip()
                    for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if self.precompressed and encoding in accepted and os.path.isfile(path + suffix):
                f = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away during a download (a closed tab, the offline copy's
        # download cut short) is no fault of the site's.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main():
    arguments = sys.argv[1:]
    precompressed = "--precompressed" in arguments
    if precompressed:
        arguments.remove("--precompressed")
    folder = arguments[0]
    port = int(arguments[1]) if len(arguments) > 1 else 8120
    server = Server(("127.0.0.1", port), functools.partial(
        Handler, directory=folder, precompressed=precompressed))
    print(f"http://127.0.0.1:{port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
