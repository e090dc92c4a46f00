#!/usr/bin/env bash
# corvane-cli's wecom and sync commands against wecom-sim started as its own process, as a user's
# script would run them.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
out=$home/out
err=$home/err
export CORVANE_HOME=$home
unset CORVANE_WECOM_SECRET
failures=0

"$sim" --port 0 --departments 4 --members 10 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do
  grep -q "listening on" "$home/sim.log" 2>/dev/null && break
  sleep 0.05
done
base=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
[ -n "$base" ] || { echo "wecom-sim did not start"; cat "$home/sim.log"; exit 1; }
export CORVANE_WECOM_API=$base
corp=ww0123456789abcdef
secret=sim-secret-0001

# expect CODE DESCRIPTION -- command...: runs it with stdin from $input, checks the exit code.
input=/dev/null
expect() {
  local code=$1 what=$2
  shift 3
  "$@" <"$input" >"$out" 2>"$err"
  local rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: $what: exit $rc, expected $code"
    sed 's/^/  stdout: /' "$out"
    sed 's/^/  stderr: /' "$err"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}
contains() { # FILE TEXT DESCRIPTION
  if ! grep -qF -- "$2" "$1"; then
    echo "FAIL: $3: '$2' not in $(basename "$1"):"
    sed 's/^/  /' "$1"
    failures=$((failures + 1))
  fi
}
lacks() { # FILE TEXT DESCRIPTION
  if grep -qF -- "$2" "$1"; then
    echo "FAIL: $3: '$2' found in $(basename "$1")"
    failures=$((failures + 1))
  fi
}
secret_in() { printf '%s\n' "$1" >"$home/secret"; input=$home/secret; }

expect 2 "no command is bad usage" -- "$cli"
expect 2 "an unknown command is bad usage" -- "$cli" frobnicate
contains "$err" "unknown command" "unknown command names itself"
expect 0 "wecom set --help" -- "$cli" wecom set --help
contains "$out" "never from an argument" "help says where the Secret comes from"
expect 2 "wecom token before any configuration" -- "$cli" wecom token
contains "$err" "no WeCom application configured" "missing configuration is named"
expect 2 "sync before any configuration" -- "$cli" sync

secret_in "$secret"
expect 2 "an AgentId given as CorpID" -- "$cli" wecom set --corpid 1000002
contains "$err" "请填写正确的企业ID(CorpID)(注意不是AgentId)." "numeric CorpID refused"
expect 2 "no CorpID" -- "$cli" wecom set
secret_in ""
expect 2 "an empty Secret" -- "$cli" wecom set --corpid "$corp"
contains "$err" "请填写管理组凭证密钥(Secret)." "empty Secret refused"
secret_in "wrong-secret"
expect 1 "a wrong Secret" -- "$cli" wecom set --corpid "$corp"
contains "$err" "企业微信授权获取失败." "token failure explained"
lacks "$err" "wrong-secret" "the Secret stays out of the message"

secret_in "$secret"
stored() { sqlite3 "$home/Data/WXData.db" "select ParaValue from _parameter where NM=$1"; }
expect 0 "wecom set --agentid" -- "$cli" wecom set --corpid "$corp" --agentid 1000002
contains "$out" "agent 1000002 企业通知" "the named application"
expect 2 "wecom set without --agentid when the corporation has two applications" -- "$cli" wecom set --corpid "$corp"
contains "$err" "1000002 企业通知, 1000003 工资条助手" "the applications are listed"
[ "$(stored 84)" = 1000002 ] || { echo "FAIL: an unsettled choice changed the application"; failures=$((failures + 1)); }
expect 2 "wecom set --agentid not in the list" -- "$cli" wecom set --corpid "$corp" --agentid 1000009
contains "$err" "application 1000009 is not in the corporation's list" "the unknown application is named"
[ "$(stored 84)" = 1000002 ] || { echo "FAIL: an unknown application was stored"; failures=$((failures + 1)); }
[ "$(stored 83)" != "" ] || { echo "FAIL: the stored token was dropped"; failures=$((failures + 1)); }
lacks "$out" "$secret" "no Secret on standard output"
lacks "$out" "simtoken" "no token on standard output"
input=/dev/null
CORVANE_WECOM_SECRET=$secret expect 0 "the Secret from the environment" -- "$cli" wecom set --corpid "$corp" --agentid 1000002
expect 2 "a Secret on the command line is no option" -- "$cli" wecom set --corpid "$corp" --secret "$secret"

expect 0 "wecom token" -- "$cli" wecom token
contains "$out" "agent 1000002 企业通知" "token names the application"
contains "$out" "expires in" "token gives its lifetime"
lacks "$out" "simtoken" "the token itself is not printed"
token=$(sqlite3 "$home/Data/WXData.db" "select ParaValue from _parameter where NM=83")
[ -n "$token" ] || { echo "FAIL: token not stored"; failures=$((failures + 1)); }

expect 0 "sync" -- "$cli" sync --pause 0
contains "$out" "departments 4" "departments counted"
contains "$out" "members 10" "members counted"
contains "$err" "(4/4)" "progress per department"
[ "$(sqlite3 "$home/Data/WXData.db" "select count(*) from wx_userlist")" = 10 ] \
  || { echo "FAIL: members not written"; failures=$((failures + 1)); }

curl -fsS -X POST "$base/sim/script" \
  -d '{"path":"/cgi-bin/user/list","match":{"department_id":"3"},"errcode":60011}' >/dev/null
expect 1 "sync with one department failing" -- "$cli" sync --pause 0
contains "$err" "1001.3." "the failed department is named"
contains "$err" "通讯录未作更改" "nothing changed, it says"
[ "$(sqlite3 "$home/Data/WXData.db" "select count(*) from wx_userlist")" = 10 ] \
  || { echo "FAIL: the directory was touched by a failed sync"; failures=$((failures + 1)); }

curl -fsS -X POST "$base/sim/expire-tokens" >/dev/null
expect 0 "sync renews an expired token" -- "$cli" sync --pause 0
[ "$(sqlite3 "$home/Data/WXData.db" "select ParaValue from _parameter where NM=83")" != "$token" ] \
  || { echo "FAIL: the renewed token was not stored"; failures=$((failures + 1)); }
expect 2 "sync --pause needs a number" -- "$cli" sync --pause soon

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
