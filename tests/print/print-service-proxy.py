#!/usr/bin/env python3
"""A print service that misbehaves, for the printing tests: a relay between a Unix socket of its
own and the private cupsd's, which can be slow, freeze, or kill the service at a chosen moment.

  print-service-proxy.py LISTEN UPSTREAM [--delay-per-kib S] [--freeze-on-send-document]
                         [--kill-after-release] [--drop-release-answer]
                         [--freeze-after-release] [--job-not-found]

--delay-per-kib S         every KiB that passes, either way, takes S seconds more.
--freeze-on-send-document once a client sends a Send-Document request (its job exists), nothing
                          passes any more, either way, until SIGUSR1: as a stopped cupsd that
                          still accepts connections and finds what was written when it wakes.
--kill-after-release     once cupsd has answered a Release-Job request (the job is its to
                          print), cupsd and every process working in its folder (filters,
                          backends) are killed, before the answer is passed on.
--drop-release-answer     the first answer to a Release-Job request is lost: the connection
                          that carried it is closed instead.
--job-not-found           every answer to a Get-Job-Attributes request says the job does not
                          exist (client-error-not-found), as after a restart that lost it.
--freeze-after-release    once the answer to a Release-Job request has been passed on, nothing
                          passes any more, either way, until SIGUSR1.

It prints "ready" on its standard output once it listens, and runs until killed.
"""

import argparse
import os
import re
import signal
import socket
import sys
import threading
import time

# An IPP request: version, operation, request id, then the operation attributes and the charset.
SEND_DOCUMENT = re.compile(rb"[\x01\x02][\x00\x01\x02]\x00\x06.{4}\x01\x47", re.S)
GET_JOB_ATTRIBUTES = re.compile(rb"[\x01\x02][\x00\x01\x02]\x00\x09.{4}\x01\x47", re.S)
RELEASE_JOB = re.compile(rb"[\x01\x02][\x00\x01\x02]\x00\x0d.{4}\x01\x47", re.S)
# An IPP answer: version, status successful-ok, request id, the operation attributes.
ANSWER = re.compile(rb"[\x01\x02][\x00\x01\x02][\x00-\x05].{5}\x01\x47", re.S)
ANSWER_OK = re.compile(rb"[\x01\x02][\x00\x01\x02]\x00\x00.{4}\x01\x47", re.S)

flowing = threading.Event()
flowing.set()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("listen")
    parser.add_argument("upstream")
    parser.add_argument("--delay-per-kib", type=float, default=0.0)
    parser.add_argument("--freeze-on-send-document", action="store_true")
    parser.add_argument("--kill-after-release", action="store_true")
    parser.add_argument("--drop-release-answer", action="store_true")
    parser.add_argument("--freeze-after-release", action="store_true")
    parser.add_argument("--job-not-found", action="store_true")
    args = parser.parse_args()

    signal.signal(signal.SIGUSR1, lambda *_: flowing.set())
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(args.listen)
    server.listen(64)
    print("ready", flush=True)
    while True:
        client, _ = server.accept()
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            upstream.connect(args.upstream)
        except OSError as error:
            # Said, so that a test that fails for it shows that the service, not the program,
            # turned the connection away.
            print(f"proxy: the print service refused a connection: {error}", file=sys.stderr,
                  flush=True)
            client.close()
            continue
        state = {"released": False, "client": client, "upstream": upstream}
        for source, target, outbound in ((client, upstream, True), (upstream, client, False)):
            threading.Thread(target=pump, args=(source, target, outbound, state, args),
                             daemon=True).start()


def kill_service(base):
    """Stops, then kills, cupsd and whatever works in its folder: no filter gets to finish."""
    pids = [int(os.environ["NORVIK_CUPSD_PID"])]
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                cwd = os.readlink(f"/proc/{entry}/cwd")
            except OSError:
                continue
            if cwd == base or cwd.startswith(base + "/"):
                pids.append(int(entry))
    for sig in (signal.SIGSTOP, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except OSError:
                pass


def pump(source, target, outbound, state, args):
    tail = b""
    try:
        while True:
            data = source.recv(1024)
            if not data:
                break
            seen = tail + data
            tail = seen[-16:]
            if outbound and args.freeze_on_send_document and SEND_DOCUMENT.search(seen):
                flowing.clear()
            if outbound and RELEASE_JOB.search(seen):
                state["released"] = True
            if outbound and GET_JOB_ATTRIBUTES.search(seen):
                state["job_query"] = True
            if not outbound and state.get("job_query") and args.job_not_found:
                found = ANSWER.search(data)
                if found:
                    at = found.start() + 2
                    data = data[:at] + b"\x04\x06" + data[at + 2:]
                    state["job_query"] = False
                    print("proxy: a job is not found", file=sys.stderr, flush=True)
            if not outbound and state["released"] and args.kill_after_release and \
                    ANSWER_OK.search(seen):
                kill_service(os.path.dirname(os.path.dirname(args.upstream)))
                args.kill_after_release = False
            if not outbound and state["released"] and args.drop_release_answer:
                args.drop_release_answer = False
                print("proxy: the answer to a release is lost", file=sys.stderr, flush=True)
                for end in (state["client"], state["upstream"]):
                    try:
                        end.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
                break
            if args.delay_per_kib:
                time.sleep(args.delay_per_kib * len(data) / 1024)
            flowing.wait()
            target.sendall(data)
            if not outbound and state["released"] and args.freeze_after_release:
                args.freeze_after_release = False
                flowing.clear()
                print("proxy: frozen after a release", file=sys.stderr, flush=True)
    except OSError as error:
        way = "from the program to the service" if outbound else "from the service to the program"
        print(f"proxy: a connection ended with an error, {way}: {error}", file=sys.stderr,
              flush=True)
    finally:
        # What was written still reaches the other side, as it would in a socket's buffer.
        try:
            target.shutdown(socket.SHUT_WR)
        except OSError:
            pass


if __name__ == "__main__":
    sys.exit(main())
