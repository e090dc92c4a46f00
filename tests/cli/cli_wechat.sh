#!/usr/bin/env bash
# corvane-cli wechat send against the fake WeChat web service of wecom-sim: the phone's scan and
# confirmation through /sim/wechat/, five contacts each getting the text once.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
"$sim" --port 0 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECHAT_WEB=$SIM
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

curl -s -X POST -d '{"count":60}' "$SIM/sim/wechat/contacts" >"$home/contacts.json"
"$cli" project create 微信 >/dev/null
# Names as the contact tree shows them: the nickname, the remark name where one is set.
printf 'name,userid\n联系人001,\n联系人002,\n备注005,\n联系人011,\n联系人012,\n' >"$home/r.csv"
"$cli" recipients add --project 微信 --csv "$home/r.csv" >/dev/null 2>&1 || fail "recipients add"
printf '你好{收信人名称}\n第二行 \\ "引号"' | "$cli" message create --project 微信 --kind text >/dev/null || fail "message create"

# The phone: scan once the QR code was fetched, confirm after the scan was seen.
phone() {
  for _ in $(seq 100); do [ -s "$home/qr.jpg" ] && break; sleep 0.1; done
  curl -s -X POST "$SIM/sim/wechat/scan" >/dev/null
  sleep 1.5
  curl -s -X POST "$SIM/sim/wechat/confirm" >/dev/null
}
phone &
phonepid=$!
"$cli" wechat send --project 微信 --qr "$home/qr.jpg" --timeout 30 >"$home/out" 2>"$home/err"
rc=$?
wait $phonepid
[ "$rc" -eq 0 ] || { fail "wechat send: exit $rc"; cat "$home/out" "$home/err"; }
grep -q "sent 5, failed 0, skipped 0" "$home/out" || fail "summary: $(cat "$home/out")"
[ "$(head -c 2 "$home/qr.jpg" | od -An -tx1 | tr -d ' ')" = "ffd8" ] || fail "the QR code is not a JPEG"
for n in 1 2 5 11 12; do
  to=$(python3 -c "import json; print(json.load(open('$home/contacts.json'))['contacts'][$n - 1]['UserName'])")
  name=$(python3 -c "import json; c=json.load(open('$home/contacts.json'))['contacts'][$n - 1]; print(c['RemarkName'] or c['NickName'])")
  got=$(curl -s "$SIM/sim/wechat/inbox?to=$to")
  python3 - "$got" "$name" <<'PY' || fail "inbox of $name: $got"
import json, sys
messages = json.loads(sys.argv[1])["messages"]
assert [m["Content"] for m in messages] == ["你好" + sys.argv[2] + "\n第二行 \\ \"引号\""], messages
PY
done
# The session was logged out at the end.
curl -s "$SIM/sim/requests" | grep -q webwxlogout || fail "no logout"

# No scan: exit 1 at the timeout, nothing sent.
"$cli" recipients add --project 微信 --csv "$home/r.csv" >/dev/null 2>&1
"$cli" wechat send --project 微信 --qr "$home/qr2.jpg" --timeout 2 >"$home/out" 2>"$home/err"
rc=$?
[ "$rc" -eq 1 ] || fail "no scan: exit $rc"
grep -q "no scan came within 2 s" "$home/err" || fail "no scan: $(cat "$home/err")"
# Usage.
"$cli" wechat send --project 微信 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--qr is required"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
