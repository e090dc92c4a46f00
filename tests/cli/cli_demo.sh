#!/usr/bin/env bash
# scripts/run --demo as a newcomer runs it (offscreen, programs already built): the folder it
# prepares holds the configuration, the synchronised directory and the project, a send on that
# folder delivers to the five recipients, and the fake stops when Corvane exits.
set -uo pipefail
root=$1
build=$2
cli=$build/src/cli/corvane-cli
work=$(mktemp -d)
home=$work/home
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export QT_QPA_PLATFORM=offscreen CORVANE_HOME=$home CORVANE_BUILD_DIR=$build CORVANE_RUN_NO_BUILD=1
unset CORVANE_WECOM_API CORVANE_PICTURE_HOST CORVANE_WECOM_SECRET
bash "$root/scripts/run" --demo >"$work/out" 2>"$work/err" &
runpid=$!
cleanup() {
  kill "$runpid" 2>/dev/null
  wait "$runpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Bounded: the demo prints the pid of Corvane once everything is prepared.
for _ in $(seq 1200); do
  grep -q "^Corvane started" "$work/out" 2>/dev/null && break
  kill -0 "$runpid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "^Corvane started" "$work/out"; then
  echo "FAIL: the demo did not start Corvane"
  sed 's/^/  stdout: /' "$work/out"
  sed 's/^/  stderr: /' "$work/err"
  exit 1
fi
echo "ok: the demo started Corvane"
base=$(sed -n 's/^wecom-sim (a fake WeCom) listens on \([^:]*:[^:]*:[0-9]*\):.*/\1/p' "$work/out")
[ -n "$base" ] || fail "the fake's address is not printed"
grep -qF "Application folder: $home" "$work/out" || fail "the folder is not printed"
grep -qF "/sim/inbox?userid=" "$work/out" || fail "how to look at an inbox is not said"

db=$home/Data/WXData.db
[ "$(sqlite3 "$db" "select ParaValue from _parameter where NM=2007")" = "$base" ] || fail "API address not stored"
[ "$(sqlite3 "$db" "select ParaValue from _parameter where NM=84")" = 1000002 ] || fail "application not stored"
[ -n "$(sqlite3 "$db" "select ParaValue from _parameter where NM=81")" ] || fail "corporation not stored"
[ "$(sqlite3 "$db" "select count(*) from wx_userlist")" = 40 ] || fail "directory not synchronised"
[ "$(sqlite3 "$db" "select count(*) from SendSMS s join SendProject_SMS p on p.Uniqid=s.uSendProject \
    where p.Tagname='演示' and s.Status<>1")" = 5 ] || fail "the project has not five pending recipients"

"$cli" send --project 演示 --pause-ms 0 >"$work/send" 2>"$work/send.err" || fail "send exit $?"
grep -qF "sent 5, failed 0" "$work/send" || { fail "send did not deliver five"; cat "$work/send" "$work/send.err"; }
for k in 1 2 3 4 5; do
  curl -fsS "$base/sim/inbox?userid=user0000$k" | grep -qF "演示消息" || fail "nothing reached user0000$k"
done

pid=$(sed -n 's/^Corvane started (pid \([0-9]*\)).*/\1/p' "$work/out")
kill "$pid"
for _ in $(seq 300); do
  kill -0 "$runpid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$runpid" 2>/dev/null && fail "the demo did not end with Corvane"
curl -fsS -m 2 "$base/sim/requests" >/dev/null 2>&1 && fail "wecom-sim still answers after Corvane exited"

# A folder configured for another corporation is not taken over.
other=$work/other
CORVANE_HOME=$other "$cli" project list >/dev/null 2>&1
sqlite3 "$other/Data/WXData.db" "delete from _parameter where NM=81; insert into _parameter(NM,ParaValue) values (81,'wwother')"
CORVANE_HOME=$other bash "$root/scripts/run" --demo >"$work/out2" 2>"$work/err2"
code=$?
[ "$code" -eq 2 ] || fail "a demo on another corporation's folder: exit $code, not 2"
grep -qF "corporation wwother" "$work/err2" || { fail "the refusal does not name the corporation"; cat "$work/err2"; }
[ "$(sqlite3 "$other/Data/WXData.db" "select ParaValue from _parameter where NM=81")" = wwother ] \
  || fail "the other corporation's configuration was replaced"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
