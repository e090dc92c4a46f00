#!/usr/bin/env python3
"""A link client of its own (framing, MessagePack and zlib written here, nothing shared with the
program) that loads TolvServer the way consoles do: every request on a fresh TCP connection.

Usage: bench_link.py HOST PORT USER PASSWORD [CLIENTS] [REQUESTS] [ACKED_FILE]

Each of CLIENTS threads logs in once, then sends REQUESTS requests in turn: a select of 100 rows,
an insert into systemlogs, a scalar. It prints requests per second and latency percentiles of
those requests (the logins not counted). Every insert the server acknowledged is written to
ACKED_FILE (one remark a line, flushed at once), so that a run cut short by killing the server can
be checked against the database afterwards."""
import socket, struct, sys, threading, time, zlib

FLAG = 0x0D12


# --- MessagePack, as much as the link uses ---------------------------------------------------------
def pack(v):
    if v is None:
        return b"\xc0"
    if v is True:
        return b"\xc3"
    if v is False:
        return b"\xc2"
    if isinstance(v, int):
        if 0 <= v < 128:
            return bytes([v])
        if -32 <= v < 0:
            return struct.pack(">b", v)
        return b"\xd3" + struct.pack(">q", v)
    if isinstance(v, str):
        b = v.encode("gb18030")
        return b"\xdb" + struct.pack(">I", len(b)) + b
    if isinstance(v, (bytes, bytearray)):
        return b"\xc6" + struct.pack(">I", len(v)) + bytes(v)
    if isinstance(v, list):
        return b"\xdd" + struct.pack(">I", len(v)) + b"".join(pack(e) for e in v)
    if isinstance(v, dict):
        return b"\xdf" + struct.pack(">I", len(v)) + b"".join(pack(k) + pack(e) for k, e in v.items())
    raise TypeError(type(v))


def unpack(b, i=0):
    t = b[i]
    i += 1
    if t <= 0x7F:
        return t, i
    if t >= 0xE0:
        return t - 256, i
    if 0x80 <= t <= 0x8F:
        return unpack_map(b, i, t & 0x0F)
    if 0x90 <= t <= 0x9F:
        return unpack_array(b, i, t & 0x0F)
    if 0xA0 <= t <= 0xBF:
        n = t & 0x1F
        return b[i:i + n].decode("gb18030"), i + n
    if t == 0xC0:
        return None, i
    if t in (0xC2, 0xC3):
        return t == 0xC3, i
    sized = {0xC4: 1, 0xC5: 2, 0xC6: 4, 0xD9: 1, 0xDA: 2, 0xDB: 4}
    if t in sized:
        w = sized[t]
        n = int.from_bytes(b[i:i + w], "big")
        i += w
        raw = b[i:i + n]
        return (raw.decode("gb18030") if t >= 0xD9 else raw), i + n
    if t == 0xCA:
        return struct.unpack(">f", b[i:i + 4])[0], i + 4
    if t == 0xCB:
        return struct.unpack(">d", b[i:i + 8])[0], i + 8
    if 0xCC <= t <= 0xCF:
        w = 1 << (t - 0xCC)
        return int.from_bytes(b[i:i + w], "big"), i + w
    if 0xD0 <= t <= 0xD3:
        w = 1 << (t - 0xD0)
        return int.from_bytes(b[i:i + w], "big", signed=True), i + w
    if t in (0xDC, 0xDD):
        w = 2 if t == 0xDC else 4
        return unpack_array(b, i + w, int.from_bytes(b[i:i + w], "big"))
    if t in (0xDE, 0xDF):
        w = 2 if t == 0xDE else 4
        return unpack_map(b, i + w, int.from_bytes(b[i:i + w], "big"))
    raise ValueError("type 0x%02x" % t)


def unpack_array(b, i, n):
    out = []
    for _ in range(n):
        v, i = unpack(b, i)
        out.append(v)
    return out, i


def unpack_map(b, i, n):
    out = {}
    for _ in range(n):
        k, i = unpack(b, i)
        v, i = unpack(b, i)
        out[k.lower() if isinstance(k, str) else k] = v
    return out, i


# --- Frames --------------------------------------------------------------------------------------------
def recv_exactly(s, n):
    buf = bytearray()
    while len(buf) < n:
        chunk = s.recv(n - len(buf))
        if not chunk:
            raise ConnectionError("closed without an answer")
        buf += chunk
    return bytes(buf)


def request(host, port, index, data, token=""):
    cmd = {"index": index}
    if token:
        cmd["token"] = token
    cmd["data"] = data
    body = zlib.compress(pack({"cmd": cmd}), 9)
    frame = struct.pack("<HI", FLAG, sum(body) & 0xFFFFFFFF) + struct.pack(">I", len(body)) + body
    with socket.create_connection((host, port), timeout=60) as s:
        s.sendall(frame)
        flag, checksum = struct.unpack("<HI", recv_exactly(s, 6))
        (length,) = struct.unpack(">I", recv_exactly(s, 4))
        answer = recv_exactly(s, length)
    if flag != FLAG or sum(answer) & 0xFFFFFFFF != checksum:
        raise ValueError("bad answer frame")
    doc, _ = unpack(zlib.decompress(answer))
    r = doc["__result"]
    return r["result"], r.get("msg", ""), r.get("data")


# --- The load -----------------------------------------------------------------------------------------
SELECT = "select g as n, 'row ' || g as t, g * 1.5 as f from generate_series(1, 100) g"
SCALAR = "select 40 + 2"


def main():
    host, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    clients = int(sys.argv[5]) if len(sys.argv) > 5 else 32
    per_client = int(sys.argv[6]) if len(sys.argv) > 6 else 300
    acked_path = sys.argv[7] if len(sys.argv) > 7 else None
    acked = open(acked_path, "a", buffering=1) if acked_path else None
    lock = threading.Lock()
    latencies, errors = [], []
    run = "%x" % int(time.time() * 1000)

    ready = threading.Barrier(clients + 1)

    def client(c):
        try:
            ok, msg, data = request(host, port, -3, [user, password])
        except Exception as e:
            ok, msg = False, str(e)
        ready.wait()  # the logins are not timed
        if not ok:
            with lock:
                errors.append("login: " + msg)
            return
        token = data["token"]
        mine = []
        for i in range(per_client):
            kind = i % 3
            remark = "bench %s %d %d" % (run, c, i)
            if kind == 0:
                index, sql = 1, SELECT
            elif kind == 1:
                index, sql = 2, "insert into systemlogs(remark) values('%s')" % remark
            else:
                index, sql = 3, SCALAR
            t = time.perf_counter()
            try:
                ok, msg, _ = request(host, port, index, sql, token)
            except Exception as e:  # the server went away: what was acknowledged stays acknowledged
                with lock:
                    errors.append(str(e))
                break
            mine.append((time.perf_counter() - t, kind))
            if not ok:
                with lock:
                    errors.append(msg)
            elif kind == 1 and acked:
                with lock:
                    acked.write(remark + "\n")
        with lock:
            latencies.extend(mine)

    threads = [threading.Thread(target=client, args=(c,)) for c in range(clients)]
    for t in threads:
        t.start()
    ready.wait()
    start = time.perf_counter()
    print("logged in, requests start", flush=True)
    for t in threads:
        t.join()
    elapsed = time.perf_counter() - start
    def pct(values, p):
        return values[min(len(values) - 1, int(p / 100 * len(values)))] * 1000 if values else 0

    every = sorted(t for t, _ in latencies)
    print("%d clients, %d requests answered in %.2f s: %.0f requests/s; p50 %.1f ms, p90 %.1f ms, "
          "p99 %.1f ms, max %.1f ms; %d errors"
          % (clients, len(every), elapsed, len(every) / elapsed, pct(every, 50), pct(every, 90),
             pct(every, 99), pct(every, 100), len(errors)))
    for kind, name in enumerate(("select of 100 rows", "insert", "scalar")):
        mine = sorted(t for t, k in latencies if k == kind)
        print("  %-18s p50 %.1f ms, p99 %.1f ms" % (name, pct(mine, 50), pct(mine, 99)))
    for e in sorted(set(errors))[:5]:
        print("  error:", e)
    if acked:
        acked.close()


if __name__ == "__main__":
    main()
