"""A loopback mail server for the mail tests: STARTTLS required before AUTH and mail.

Usage: mail_server.py CERT KEY PORT LOG. Writes one line to LOG per login and per mail, and
"ready" once it listens.
"""
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

cert, key, port, log_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]


def log(line):
    with open(log_path, "a") as f:
        f.write(line + "\n")


def authenticate(server, session, envelope, mechanism, data):
    if not isinstance(data, LoginPassword):
        return AuthResult(success=False, handled=False)
    log("AUTH tls=%s user=%s ok=%s" % (session.ssl is not None, data.login.decode(),
                                        data.password == b"hunter2-secret"))
    return AuthResult(success=data.password == b"hunter2-secret")


class Handler:
    async def handle_DATA(self, server, session, envelope):
        log("MAIL tls=%s from=%s to=%s" % (session.ssl is not None, envelope.mail_from,
                                           ",".join(envelope.rcpt_tos)))
        log("BODY " + envelope.content.decode("utf-8").replace("\r\n", "|"))
        return "250 OK"


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
controller = Controller(Handler(), hostname="127.0.0.1", port=port, require_starttls=True,
                        tls_context=context, authenticator=authenticate, auth_require_tls=True)
controller.start()
log("ready")
while True:
    time.sleep(1)
