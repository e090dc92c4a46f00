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

# What can be checked is checked before the QR code: no login starts, no QR code is written.
jslogins() { curl -s "$SIM/sim/requests?path=/jslogin" | python3 -c "import json,sys; print(len(json.load(sys.stdin)))"; }
"$cli" project create 空项目 >/dev/null
before=$(jslogins)
check_refused() { # expected exit, text, arguments...
  local want=$1 text=$2
  shift 2
  rm -f "$home/qr3.jpg"
  "$cli" wechat send "$@" --qr "$home/qr3.jpg" --timeout 2 >"$home/out" 2>"$home/err"
  rc=$?
  [ "$rc" -eq "$want" ] || fail "$*: exit $rc, $(cat "$home/err")"
  grep -q "$text" "$home/err" || fail "$*: $(cat "$home/err")"
  [ ! -e "$home/qr3.jpg" ] || fail "$*: a QR code was written"
}
check_refused 2 "no project named" --project 没有这个项目
check_refused 2 "no message 999 in this project" --project 微信 --message 999
check_refused 2 "no current message" --project 空项目
printf '联系人001\n' | "$cli" message create --project 空项目 --kind text >/dev/null
check_refused 1 "no checked pending recipient" --project 空项目
[ "$(jslogins)" = "$before" ] || fail "a login began for a refused send"

# The session ends in the middle of a run (Ret 1101): the first recipient failed with the
# logged-out text, the rest are not attempted, and no new QR code comes mid-run.
"$cli" project create 会话结束 >/dev/null
"$cli" recipients add --project 会话结束 --csv "$home/r.csv" >/dev/null 2>&1
printf '会话' | "$cli" message create --project 会话结束 --kind text >/dev/null
curl -s -X POST -d '{"path":"webwxsendmsg","times":1,"raw_body":"{\"BaseResponse\":{\"Ret\":1101,\"ErrMsg\":\"\"}}"}' "$SIM/sim/script" >/dev/null
before=$(jslogins)
rm -f "$home/qr.jpg"
phone &
phonepid=$!
"$cli" wechat send --project 会话结束 --qr "$home/qr.jpg" --timeout 30 >"$home/out" 2>"$home/err"
rc=$?
wait $phonepid
[ "$rc" -eq 1 ] || fail "session end: exit $rc"
grep -q "FAILED  联系人001 (-): ret: 1101 与服务器会话失效，请重新登录微信." "$home/err" || fail "session end, first: $(cat "$home/err")"
grep -q "the run ended by an error: ret: 1101 与服务器会话失效，请重新登录微信.; 4 checked recipients were not attempted" "$home/err" \
  || fail "session end, the rest: $(cat "$home/err")"
grep -q "ERR001" "$home/err" && fail "session end: not-found errors: $(cat "$home/err")"
[ "$(grep -c "the QR code is in" "$home/err")" -eq 1 ] || fail "session end: a new QR code mid-run: $(cat "$home/err")"
[ "$(jslogins)" -eq $((before + 1)) ] || fail "session end: a new login began"
grep -q "sent 0, failed 1, skipped 0" "$home/out" || fail "session end summary: $(cat "$home/out")"

# A connection cut after the request left: 结果未知, and the next run does not send it again.
"$cli" project create 未知 >/dev/null
printf 'name,userid\n联系人003,\n联系人004,\n' >"$home/r2.csv"
"$cli" recipients add --project 未知 --csv "$home/r2.csv" >/dev/null 2>&1
printf '未知' | "$cli" message create --project 未知 --kind text >/dev/null
curl -s -X POST -d '{"path":"webwxsendmsg","times":1,"drop":true}' "$SIM/sim/script" >/dev/null
rm -f "$home/qr.jpg"
phone &
phonepid=$!
"$cli" wechat send --project 未知 --qr "$home/qr.jpg" --timeout 30 >"$home/out" 2>"$home/err"
rc=$?
wait $phonepid
[ "$rc" -eq 1 ] || fail "cut: exit $rc"
grep -q "sent 1, failed 0" "$home/out" || fail "cut, first run: $(cat "$home/out" "$home/err")"
grep -q "1 recipients with an unknown outcome (结果未知)" "$home/err" || fail "cut, unknown: $(cat "$home/err")"
# The next run has nobody to send to: the unknown one waits for the user's check.
check_refused 1 "no checked pending recipient" --project 未知
inbox_count() {
  local to
  to=$(python3 -c "import json; print(json.load(open('$home/contacts.json'))['contacts'][$1 - 1]['UserName'])")
  curl -s "$SIM/sim/wechat/inbox?to=$to" | python3 -c "import json,sys; print(sum(m['Content'] == '未知' for m in json.load(sys.stdin)['messages']))"
}
[ "$(inbox_count 3)" -eq 0 ] || fail "cut: 联系人003 was sent again"
[ "$(inbox_count 4)" -eq 1 ] || fail "cut: 联系人004 got $(inbox_count 4)"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
