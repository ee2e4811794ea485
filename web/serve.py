#!/usr/bin/env python3
"""Serves the built web page as a static server should: the page's files only, each sent as
its brotli (.br) or gzip (.gz) copy with Content-Encoding where the browser takes that encoding,
and every request logged on a line of its own.

    python3 web/serve.py build-web/page [--port 8000] [--bind 127.0.0.1]

With --port 0 the system picks a free port. The first line printed names the address."""
import argparse
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
LOG_LOCK = threading.Lock()
# The copies the build writes beside each file, the smaller first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header takes (those with a q of 0 left out)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q="):
            try:
                if float(q[2:]) == 0:
                    continue
            except ValueError:
                continue
        if name:
            taken.add(name.strip().lower())
    return taken


class PageHandler(http.server.BaseHTTPRequestHandler):
    root = "."
    # Keep-alive: the page's dozen files come over the same few connections.
    protocol_version = "HTTP/1.1"

    def find(self):
        """The file a request names inside the page's folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path == "/":
            path = "/index.html"
        file = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            return path, None
        return path, file

    def send(self, body):
        path, file = self.find()
        if file is None:
            self.log(path, 404, "")
            self.send_error(404)
            return
        encoding, sent = "", file
        taken = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(file + suffix):
                encoding, sent = name, file + suffix
                break
        with open(sent, "rb") as handle:
            data = handle.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            self.wfile.write(data)
        self.log(path, 200, encoding)

    def do_GET(self):
        self.send(True)

    def do_HEAD(self):
        self.send(False)

    def log(self, path, status, encoding):
        # Requests are served on threads of their own: a line is written whole.
        with LOG_LOCK:
            sys.stdout.write(f"{self.command} {path} {status} {encoding or 'identity'}\n")
            sys.stdout.flush()

    def log_message(self, format, *args):  # the one line above says it all
        pass


class PageServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection it kept alive is no fault of the page's.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Serve the built web page with its compressed copies.")
    parser.add_argument("page", help="the page's folder (build-web/page)")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--until-stdin-closes", action="store_true",
                        help="stop when standard input closes (a test that started the server ends)")
    args = parser.parse_args()
    root = os.path.realpath(args.page)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve.py: no index.html in {args.page} (make web builds the page)", file=sys.stderr)
        return 2
    PageHandler.root = root
    try:
        server = PageServer((args.bind, args.port), PageHandler)
    except OSError as error:
        print(f"serve.py: cannot listen on {args.bind}:{args.port}: {error.strerror}", file=sys.stderr)
        return 1
    host, port = server.server_address[:2]
    print(f"serving {args.page} at http://{host}:{port}/", flush=True)
    if args.until_stdin_closes:
        def watch():
            sys.stdin.buffer.read()
            server.shutdown()
        threading.Thread(target=watch, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
