#!/usr/bin/env python3
"""The floor for corvane-cli send: N text messages posted one after another over one keep-alive
connection to the same wecom-sim, timed from the first request to the last answer.
Usage: bare_send.py SIM_BASE_URL N"""
import http.client, json, sys, time, urllib.parse

base, count = sys.argv[1], int(sys.argv[2])
url = urllib.parse.urlparse(base)
conn = http.client.HTTPConnection(url.hostname, url.port)
conn.request("GET", "/cgi-bin/gettoken?corpid=ww0123456789abcdef&corpsecret=sim-secret-0001")
token = json.loads(conn.getresponse().read())["access_token"]
start = time.monotonic()
for i in range(1, count + 1):
    body = json.dumps({"touser": f"user{i:05d}", "msgtype": "text", "agentid": "1000002",
                       "text": {"content": f"成员{i} 的工资单"}, "safe": "0"},
                      ensure_ascii=False, separators=(",", ":")).encode()
    conn.request("POST", f"/cgi-bin/message/send?access_token={token}", body,
                 {"Content-Type": "application/json"})
    conn.getresponse().read()
elapsed = time.monotonic() - start
print(f"bare {count} sends {elapsed:.3f} s, {elapsed / count * 1000:.3f} ms each")
