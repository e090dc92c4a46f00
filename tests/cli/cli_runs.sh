#!/usr/bin/env bash
# corvane-cli runs and recall against wecom-sim run as its own process.
set -uo pipefail
cli=$1
sim=$2
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
"$sim" --port 0 --departments 4 --members 10 >"$home/sim.log" 2>&1 &
simpid=$!
trap 'kill $simpid 2>/dev/null; wait $simpid 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$home/sim.log" 2>/dev/null && break; sleep 0.05; done
SIM=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
export CORVANE_WECOM_API=$SIM
check() { # DESCRIPTION EXPECTED-CODE command... (standard input from $home/in when it exists)
  local what=$1 code=$2
  shift 2
  local input=/dev/null
  [ -f "$home/in" ] && input=$home/in
  "$@" >"$home/out" 2>"$home/err" <"$input"
  local rc=$?
  rm -f "$home/in"
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: $what: exit $rc, expected $code"; cat "$home/out" "$home/err"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}
expect() { # DESCRIPTION FILE EXTENDED-REGEX
  grep -Eq "$3" "$2" || { echo "FAIL: $1"; cat "$2"; failures=$((failures + 1)); }
}
count() { curl -s "$1" | grep -o "$2" | wc -l; }

echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1
"$cli" sync --pause 0 >/dev/null 2>&1 || { echo "FAIL: sync"; exit 1; }
"$cli" project create 工资 >/dev/null 2>&1
"$cli" recipients add --project 工资 --user user00001 user00003 >/dev/null 2>&1
printf '三月工资条已发放' >"$home/in"
check "message create" 0 "$cli" message create --project 工资 --kind text
check "send" 0 "$cli" send --project 工资

check "runs list" 0 "$cli" runs list
expect "a line per run" "$home/out" $'^1\t工资\t\\[文本\\] 三月工资条已发放\t[0-9-]+ [0-9:]+\t[0-9-]+ [0-9:]+\t2\t0\t0$'
check "runs list as CSV" 0 "$cli" runs list --project 工资 --csv
expect "runs CSV header" "$home/out" '^.?.?.?id,project,message,started,ended,sent,failed,unknown'
expect "runs CSV line" "$home/out" '^1,工资,\[文本\] 三月工资条已发放,.*,2,0,0'
check "runs list of another project" 0 "$cli" runs list --project 没有
[ ! -s "$home/out" ] || { echo "FAIL: another project's runs"; failures=$((failures + 1)); }
check "runs show as CSV" 0 "$cli" runs show --id 1 --csv
expect "receipt header" "$home/out" '^.?.?.?name,userid,status,time,msgid,reason'
expect "receipt line" "$home/out" '^.*,user00003,已发送,[0-9-]+ [0-9:]+,sim-msg-[0-9]+,'
check "runs show" 0 "$cli" runs show --id 1
expect "run summary" "$home/out" '^sent 2, failed 0, unknown 0$'
check "an unknown run" 2 "$cli" runs show --id 99
check "runs show without --id" 2 "$cli" runs show
check "an unknown runs command" 2 "$cli" runs delete

check "recall dry run" 0 "$cli" recall --run 1 --dry-run
expect "dry run names each message" "$home/out" $'user00001\t.*would be recalled'
[ "$(curl -s "$SIM/sim/recalled")" = "[]" ] || { echo "FAIL: dry run recalled"; failures=$((failures + 1)); }
check "recall a run" 0 "$cli" recall --run 1
expect "recall summary" "$home/out" '^recalled 2, failed 0, recalled before 0$'
[ "$(curl -s "$SIM/sim/inbox?userid=user00001")" = "[]" ] || { echo "FAIL: inbox not empty"; failures=$((failures + 1)); }
[ "$(count "$SIM/sim/recalled" '"msgid"')" -eq 2 ] || { echo "FAIL: /sim/recalled"; failures=$((failures + 1)); }
# Both went in one call: one recall.
[ "$(count "$SIM/sim/requests?path=/cgi-bin/message/recall" '"path"')" -eq 1 ] \
  || { echo "FAIL: one recall call expected"; failures=$((failures + 1)); }
check "receipt after the recall" 0 "$cli" runs show --id 1 --csv
expect "recalled in the receipt" "$home/out" '^.*,user00001,已撤回,'
check "a second recall skips what is recalled" 0 "$cli" recall --run 1
expect "nothing recalled twice" "$home/out" '^recalled 0, failed 0, recalled before 2$'
[ "$(count "$SIM/sim/requests?path=/cgi-bin/message/recall" '"path"')" -eq 1 ] \
  || { echo "FAIL: a second recall called WeCom"; failures=$((failures + 1)); }

# A run older than 24 hours by WeCom's clock is refused per message, with why.
"$cli" recipients add --project 工资 --user user00004 >/dev/null 2>&1
check "second send" 0 "$cli" send --project 工资
id=$("$cli" history --csv | tail -1 | tr -d '"\r' | awk -F, '{print $NF}')
curl -s -X POST "$SIM/sim/clock" -d '{"advance_seconds":90000}' >/dev/null
check "recall of an old message" 1 "$cli" recall --history-id "$id"
expect "the failure is named with why" "$home/err" "^FAILED  .* \\(user00004\\) #$id: 发送已超过24小时,无法撤回$"
[ "$(count "$SIM/sim/inbox?userid=user00004" '"msgtype"')" -eq 1 ] || { echo "FAIL: old message gone"; failures=$((failures + 1)); }

check "recall without a target" 2 "$cli" recall
check "recall with both targets" 2 "$cli" recall --run 1 --history-id 1
check "recall of a bad id" 2 "$cli" recall --run x
check "recall of an unknown row" 2 "$cli" recall --history-id 9999
check "recall help" 0 "$cli" recall --help

[ "$failures" -eq 0 ] && echo "all passed" || echo "$failures failed"
exit $((failures > 0))
