#!/usr/bin/env python3
"""A small local HTTPS server of ours for the promotion service: it serves the
sample link lists and JPEG pictures under the paths the game builds
(<server>/inst/inst_links.html, <server>/inst/<n>.jpg, <server>/<code>/native/...,
<geo>/json/) and a few faulty replies for tests:

  /fault/500     HTTP 500
  /fault/close   promises 100000 bytes, sends 1000, closes
  /fault/huge    promises 2 GB and streams zeros until the client hangs up
  /fault/chunked streams zeros without a length until the client hangs up
  /fault/hang    accepts and never answers
  /fault/garbage.jpg   200 with bytes that are no JPEG
Every path below one of these answers the same way, so /fault/huge/ used as a
server's address makes a whole server that sends 2 GB for everything.

With --certs DIR it makes a test CA and a certificate for 127.0.0.1 and
localhost there (openssl, once), and with --services-out FILE it writes a
services file for `brackmoor --services FILE` that points the game at this
server and trusts that CA. Verification is never turned off anywhere.

  tools/promo_server/promo_server.py --certs /tmp/promo --services-out /tmp/promo/services.json
  build/release/brackmoor --services /tmp/promo/services.json
"""

import argparse
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
STOP = threading.Event()
TWO_GB = 2 * 1024 * 1024 * 1024
CHUNK = b"\0" * 65536


def make_certs(folder):
    """A CA and a server certificate signed by it, made once per folder."""
    os.makedirs(folder, exist_ok=True)
    ca_key, ca_pem = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    key, pem = os.path.join(folder, "server.key"), os.path.join(folder, "server.pem")
    if all(os.path.exists(p) for p in (ca_pem, key, pem)):
        return ca_pem, pem, key
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run = lambda args: subprocess.run(["openssl"] + args, check=True, capture_output=True)
    run(["req", "-x509", *ec, "-keyout", ca_key, "-out", ca_pem, "-days", "30",
         "-subj", "/CN=Brackmoor Test CA",
         "-addext", "basicConstraints=critical,CA:TRUE",
         "-addext", "keyUsage=critical,keyCertSign,cRLSign"])
    csr = os.path.join(folder, "server.csr")
    run(["req", *ec, "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1"])
    ext = os.path.join(folder, "server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    run(["x509", "-req", "-in", csr, "-CA", ca_pem, "-CAkey", ca_key, "-CAcreateserial",
         "-out", pem, "-days", "30", "-extfile", ext])
    return ca_pem, pem, key


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = os.path.join(HERE, "sample")
    request_log = None

    def log_message(self, fmt, *args):
        pass  # quiet: the request log below is what tests read

    def do_GET(self):
        if Handler.request_log:
            with open(Handler.request_log, "a") as f:
                f.write(self.path + "\n")
        path = self.path.split("?", 1)[0]
        faults = {"500": self.fault_500, "close": self.fault_close, "huge": self.fault_huge,
                  "chunked": self.fault_chunked, "hang": self.fault_hang, "garbage.jpg": self.fault_garbage}
        # /fault/<kind> and anything below it: a whole faulty server.
        parts = path.split("/")
        if len(parts) > 2 and parts[1] == "fault" and parts[2] in faults:
            return faults[parts[2]]()
        self.serve_file(path)

    def reply(self, code, body, content_type="text/plain"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def serve_file(self, path):
        parts = [p for p in path.split("/") if p]
        if any(p in ("..", ".") or p.startswith(".") for p in parts):
            return self.reply(404, b"not found\n")
        file = os.path.join(Handler.root, *parts)
        if path.endswith("/"):
            file = os.path.join(file, "index.json")
        if not os.path.isfile(file):
            return self.reply(404, b"not found\n")
        with open(file, "rb") as f:
            body = f.read()
        kind = "image/jpeg" if file.endswith(".jpg") else (
            "application/json" if file.endswith(".json") else "text/html")
        self.reply(200, body, kind)

    def fault_500(self):
        self.reply(500, b"internal error\n")

    def fault_close(self):
        self.send_response(200)
        self.send_header("Content-Length", "100000")
        self.end_headers()
        self.wfile.write(b"x" * 1000)
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(socket.SHUT_RDWR)

    def stream_zeros(self, chunked):
        try:
            while not STOP.is_set():
                if chunked:
                    self.wfile.write(b"%x\r\n" % len(CHUNK) + CHUNK + b"\r\n")
                else:
                    self.wfile.write(CHUNK)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass
        self.close_connection = True

    def fault_huge(self):
        self.send_response(200)
        self.send_header("Content-Length", str(TWO_GB))
        self.end_headers()
        self.stream_zeros(chunked=False)

    def fault_chunked(self):
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        self.stream_zeros(chunked=True)

    def fault_hang(self):
        STOP.wait(600)
        self.close_connection = True

    def fault_garbage(self):
        self.reply(200, b"\xff\xd8 this is not a picture " * 40, "image/jpeg")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hangs up mid-reply is what the fault paths are for


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=0, help="0 picks a free port")
    ap.add_argument("--port-file", help="write the port here once listening")
    ap.add_argument("--root", default=os.path.join(HERE, "sample"), help="folder served")
    ap.add_argument("--certs", required=True, help="folder of the test CA and server certificate")
    ap.add_argument("--services-out", help="write a --services file for the game here")
    ap.add_argument("--request-log", help="append each requested path here")
    args = ap.parse_args()

    ca, cert, key = make_certs(args.certs)
    Handler.root = args.root
    Handler.request_log = args.request_log
    server = Server((args.host, args.port), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    # The handshake runs in the connection's own thread, not in accept().
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    port = server.server_address[1]
    base = f"https://{args.host}:{port}/"
    if args.services_out:
        services = {"internet": True, "promotion_servers": [base + "s1/", base + "s2/"],
                    "geolocation": base + "geo/", "ca_file": os.path.abspath(ca)}
        with open(args.services_out, "w") as f:
            json.dump(services, f, indent=1)
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write(str(port))
        os.replace(tmp, args.port_file)
    print(f"promo server on {base} (CA {os.path.abspath(ca)})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        STOP.set()
        server.server_close()


if __name__ == "__main__":
    sys.exit(main())
