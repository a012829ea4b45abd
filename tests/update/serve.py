#!/usr/bin/env python3
"""A loopback HTTP(S) server for the updater's tests.

serve.py ROOT [--tls DIR] [--log FILE]: serves the files under ROOT on 127.0.0.1 at a free port,
prints the port on a line of its own once it listens, and stops when its standard input closes (so
it never outlives the test that started it). With --tls it serves HTTPS with a certificate for
127.0.0.1 that it makes in DIR (DIR/cert.pem, which a client may trust, and DIR/key.pem). With
--log it appends the path of each request to FILE once it has been answered.

Paths with a behaviour:
  /status/CODE          that status, no body
  /redirect?to=URL      302 to URL
  /cut/FILE             FILE's length announced, half of it sent, then the connection closed
  /nolength/FILE        FILE without a Content-Length
  /nocache/FILE         FILE only when the request says "Cache-Control: no-cache", else 400
  /stall                no answer until the client goes away
  /slow/FILE            FILE, two seconds late
  /trickle/FILE         FILE's length announced, then 16 KiB of it every tenth of a second
"""
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send_body(self, body, length=None):
        self.send_response(200)
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()
        self.wfile.write(body)

    def read_file(self, relative):
        path = os.path.realpath(os.path.join(self.server.root, relative.lstrip("/")))
        if not path.startswith(self.server.root + os.sep) or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def do_GET(self):
        self.answer()
        if self.server.log:
            with open(self.server.log, "a") as log:
                log.write(self.path + "\n")

    def answer(self):
        url = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(url.path)
        if path.startswith("/status/"):
            self.send_response(int(path[len("/status/"):]))
            self.end_headers()
            return
        if path == "/stall":
            while self.connection.recv(1):
                pass
            return
        if path == "/redirect":
            self.send_response(302)
            self.send_header("Location", urllib.parse.parse_qs(url.query)["to"][0])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path.startswith("/slow/"):
            time.sleep(2)
            path = path[len("/slow"):]
        for prefix in ("/cut/", "/nolength/", "/nocache/", "/trickle/"):
            if path.startswith(prefix):
                body = self.read_file(path[len(prefix):])
                break
        else:
            prefix, body = "", self.read_file(path)
        if body is None:
            self.send_error(404)
        elif prefix == "/cut/":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.connection.shutdown(2)
        elif prefix == "/trickle/":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for start in range(0, len(body), 16384):
                self.wfile.write(body[start : start + 16384])
                self.wfile.flush()
                time.sleep(0.1)
        elif prefix == "/nolength/":
            self.send_body(body)
        elif prefix == "/nocache/" and self.headers.get("Cache-Control") != "no-cache":
            self.send_error(400)
        else:
            self.send_body(body, len(body))


def make_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


def main():
    root = os.path.realpath(sys.argv[1])
    options = dict(zip(sys.argv[2::2], sys.argv[3::2]))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root = root
    server.log = options.get("--log")
    if "--tls" in options:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*make_certificate(options["--tls"]))
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()  # until the test closes it or ends
    os._exit(0)


if __name__ == "__main__":
    main()
