#!/usr/bin/python3
"""A small FTP server for VELK's network tests (Debian python3-pyftpdlib).

Usage: ftp_server.py HOME USER [--refuse NAME]... [--log FILE] [--bind ADDRESS]
with the password in the environment variable VELK_TEST_FTP_PASSWORD.

Listens on 127.0.0.1 (or the loopback address given) on a free port and prints that port as
the first line of stdout. A STOR whose base name is one of the refused names gets a 550; one
whose base name starts with "stall-" never gets a reply, like a server that hangs. Every
command line received goes to the log file, one a line, with the PASS argument masked, so
tests can check what the client sent. The server exits on SIGTERM and when its stdin reaches
end of file, so a test program that dies never leaves it running.
"""

import argparse
import logging
import os
import signal
import sys
import threading

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("home")
    parser.add_argument("user")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--log")
    parser.add_argument("--bind", default="127.0.0.1")
    return parser.parse_args()


class EchoingAuthorizer(DummyAuthorizer):
    """Refuses a login with a reply that repeats the password upper-cased and shortened, as
    careless servers do: the client must not show it."""

    def validate_authentication(self, username, password, handler):
        try:
            super().validate_authentication(username, password, handler)
        except AuthenticationFailed:
            raise AuthenticationFailed(
                "Login incorrect for %s: %s / %s" % (username, password.upper(), password[:-1]))


def make_handler(refused, log):
    class TestHandler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            if log is not None:
                shown = "PASS ******" if cmd == "PASS" else line
                log.write(shown + "\n")
                log.flush()
            return super().pre_process_command(line, cmd, arg)

        def ftp_STOR(self, file, mode="w"):
            if os.path.basename(file).startswith("stall-"):
                return None  # never answered: the client's wait must end by itself
            if os.path.basename(file) in refused:
                self.respond("550 Refused by the test server.")
                return None
            return super().ftp_STOR(file, mode)

    return TestHandler


def stop_at_end_of_input():
    # The parent holds the write end of our stdin; end of file means it is gone.
    # os.read, not sys.stdin: a buffered reader's lock held by this thread would trouble the
    # interpreter's shutdown.
    while os.read(sys.stdin.fileno(), 4096):
        pass
    os.kill(os.getpid(), signal.SIGTERM)


def main():
    arguments = parse_arguments()
    logging.basicConfig(level=logging.CRITICAL)
    log = open(arguments.log, "a", encoding="utf-8", errors="backslashreplace") \
        if arguments.log else None

    authorizer = EchoingAuthorizer()
    # The password comes through the environment: a command line is visible to every user.
    password = os.environ.get("VELK_TEST_FTP_PASSWORD", "")
    authorizer.add_user(arguments.user, password, arguments.home, perm="elradfmwMT")
    handler = make_handler(set(arguments.refuse), log)
    handler.authorizer = authorizer
    handler.banner = "VELK test server ready."
    handler.auth_failed_timeout = 0  # answer a refused login at once

    server = FTPServer((arguments.bind, 0), handler)

    def terminate(_signal, _frame):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, terminate)
    threading.Thread(target=stop_at_end_of_input, daemon=True).start()

    print(server.address[1], flush=True)
    server.serve_forever(timeout=0.5, handle_exit=True)
    if log is not None:
        log.close()


if __name__ == "__main__":
    main()
