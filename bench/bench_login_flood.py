#!/usr/bin/env python3
"""Real logins while a crowd guesses passwords: the link client of bench_link.py against TolvServer.

Usage: bench_login_flood.py HOST PORT USER PASSWORD [SECONDS] [ADDRESSES] [PER_ADDRESS]

ADDRESSES neighbours on loopback (127.0.0.2, 127.0.0.3, ...; Linux answers the whole 127/8) each
keep PER_ADDRESS connections (default 8 x 8) sending logins of USER with wrong passwords, as fast
as the server answers them, for SECONDS (default 30). Meanwhile a real user on 127.0.0.1, whose
address logged in once before the crowd came, logs in with the right password four times a second,
each time on a fresh connection. Prints the real logins' latency percentiles and failures, and how
many guesses the server answered."""
import os, socket, struct, sys, threading, time, zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_link import FLAG, pack, recv_exactly, request, unpack  # noqa: E402


def frame(index, data):
    body = zlib.compress(pack({"cmd": {"index": index, "data": data}}), 9)
    return struct.pack("<HI", FLAG, sum(body) & 0xFFFFFFFF) + struct.pack(">I", len(body)) + body


def answer(s):
    recv_exactly(s, 6)
    (length,) = struct.unpack(">I", recv_exactly(s, 4))
    doc, _ = unpack(zlib.decompress(recv_exactly(s, length)))
    return doc["__result"]


def main():
    host, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 30
    addresses = int(sys.argv[6]) if len(sys.argv) > 6 else 8
    per_address = int(sys.argv[7]) if len(sys.argv) > 7 else 8
    ok, msg, _ = request(host, port, -3, [user, password])
    if not ok:
        sys.exit("the first login failed: " + msg)
    stop = time.monotonic() + seconds
    lock = threading.Lock()
    guesses = {"answered": 0, "refused connections": 0}
    said = {}

    def guesser(address, n):
        guess = frame(-3, [user, "wrong %s %d" % (address, n)])
        while time.monotonic() < stop:
            try:
                with socket.socket() as s:
                    s.bind((address, 0))
                    s.settimeout(60)
                    s.connect((host, port))
                    while time.monotonic() < stop:
                        s.sendall(guess)
                        msg = answer(s).get("msg", "")
                        with lock:
                            guesses["answered"] += 1
                            said[msg] = said.get(msg, 0) + 1
            except (OSError, ConnectionError, ValueError):
                with lock:
                    guesses["refused connections"] += 1
                time.sleep(0.05)

    crowd = [threading.Thread(target=guesser, args=("127.0.0.%d" % (2 + a), n), daemon=True)
             for a in range(addresses) for n in range(per_address)]
    for t in crowd:
        t.start()
    time.sleep(2)  # the crowd has taken its slots
    took, failures = [], []
    while time.monotonic() < stop - 1:
        t = time.perf_counter()
        try:
            ok, msg, _ = request(host, port, -3, [user, password])
        except Exception as e:
            ok, msg = False, str(e)
        took.append(time.perf_counter() - t)
        if not ok:
            failures.append(msg)
        time.sleep(0.25)
    for t in crowd:
        t.join()
    took.sort()

    def pct(p):
        return took[min(len(took) - 1, int(p / 100 * len(took)))] * 1000 if took else 0

    print("crowd: %d addresses x %d connections of wrong passwords for %.0f s: %d guesses answered "
          "(%.0f/s), %d connections refused or closed"
          % (addresses, per_address, seconds, guesses["answered"], guesses["answered"] / seconds,
             guesses["refused connections"]))
    for msg, n in sorted(said.items(), key=lambda kv: -kv[1]):
        print("  %6d guesses answered %s" % (n, msg))
    print("real logins from a known address: %d, p50 %.0f ms, p90 %.0f ms, p99 %.0f ms, max %.0f ms; "
          "%d failed" % (len(took), pct(50), pct(90), pct(99), pct(100), len(failures)))
    for m in sorted(set(failures))[:5]:
        print("  failure:", m)


if __name__ == "__main__":
    main()
