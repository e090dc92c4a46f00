#!/usr/bin/env bash
# corvane-cli's project and recipients commands on a directory synchronised from wecom-sim.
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
export CORVANE_WECOM_API=$(sed -n 's/^wecom-sim listening on //p' "$home/sim.log")
check() { # DESCRIPTION EXPECTED-CODE command...
  local what=$1 code=$2
  shift 2
  "$@" >"$home/out" 2>"$home/err" </dev/null
  local rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: $what: exit $rc, expected $code"; cat "$home/out" "$home/err"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}
same() { # DESCRIPTION FILE EXPECTED
  if [ "$(cat "$2")" != "$3" ]; then
    echo "FAIL: $1:"; echo "--- got"; cat "$2"; echo "--- expected"; printf '%s\n' "$3"; failures=$((failures + 1))
  fi
}

echo sim-secret-0001 | "$cli" wecom set --corpid ww0123456789abcdef --agentid 1000002 >/dev/null 2>&1
"$cli" sync --pause 0 >/dev/null 2>&1 || { echo "FAIL: sync"; exit 1; }

check "project create" 0 "$cli" project create 工资条
check "project create twice" 1 "$cli" project create 工资条
check "project create without a name" 2 "$cli" project create
check "project list" 0 "$cli" project list
grep -q $'\t工资条\t0 pending' "$home/out" || { echo "FAIL: project list"; cat "$home/out"; failures=$((failures + 1)); }
check "recipients of an unknown project" 2 "$cli" recipients list --project 无此方案

# Two members share a name: added by id they stay two recipients with their own ids.
check "add by user id" 0 "$cli" recipients add --project 工资条 --user user00001 user00002
check "add by party" 0 "$cli" recipients add --project 工资条 --party 3
check "an unknown member adds nothing" 1 "$cli" recipients add --project 工资条 --user user00003 nobody
check "no source is bad usage" 2 "$cli" recipients add --project 工资条
printf '\xEF\xBB\xBFname,userid,extra\r\n随便写,user00004,"第一行\r\n第二行, 含逗号"\r\n外部人,,"说 ""你好"""\r\n' >"$home/in.csv"
check "add from CSV" 0 "$cli" recipients add --project 工资条 --csv "$home/in.csv"
check "list as CSV" 0 "$cli" recipients list --project 工资条 --csv
name1=$(sqlite3 "$home/Data/WXData.db" "select name from wx_userlist where userid='user00001'")
name4=$(sqlite3 "$home/Data/WXData.db" "select name from wx_userlist where userid='user00004'")
same "the CSV list" "$home/out" "$(printf '\xEF\xBB\xBFstatus,name,userid,checked,extra\r\n未发送,%s,user00001,1,\r\n未发送,%s,user00002,1,\r\n未发送,市场部,dept.3,1,\r\n未发送,%s,user00004,1,"第一行\r\n第二行, 含逗号"\r\n未发送,外部人,,1,"说 ""你好"""\r' "$name1" "$name1" "$name4")"
# GBK chosen or found; a bare-commas row skipped, a row with neither name nor userid refused by line.
check "clear before GBK" 0 "$cli" recipients clear --project 工资条
printf 'name,userid,extra\r\n张三,,北京"华为\r\n,,\r\n,,只有附加内容\r\n李四,,上海\r\n' | iconv -f UTF-8 -t GB18030 >"$home/gbk.csv"
check "add from a GBK CSV with a refused row" 1 "$cli" recipients add --project 工资条 --csv "$home/gbk.csv" --encoding gb18030
same "GBK summary" "$home/out" "$(printf '2 added\n1 skipped (every field empty)\n1 refused (neither name nor userid)')"
grep -q 'gbk.csv line 4: neither name nor userid' "$home/err" || { echo "FAIL: the refused line"; cat "$home/err"; failures=$((failures + 1)); }
check "list the GBK rows" 0 "$cli" recipients list --project 工资条
same "GBK rows" "$home/out" "$(printf '未发送\t张三\t\t1\t北京"华为\n未发送\t李四\t\t1\t上海')"
check "--encoding only with --csv" 2 "$cli" recipients add --project 工资条 --user user00001 --encoding utf-8
check "an unclosed quote adds nothing" 1 "$cli" recipients add --project 工资条 --csv <(printf 'name,userid,extra\n甲,,"x\n乙,,y\n')
check "list after the unclosed quote" 0 "$cli" recipients list --project 工资条
same "nothing added by it" "$home/out" "$(printf '未发送\t张三\t\t1\t北京"华为\n未发送\t李四\t\t1\t上海')"
check "clear" 0 "$cli" recipients clear --project 工资条
check "list after clear" 0 "$cli" recipients list --project 工资条
same "nothing left" "$home/out" ""

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
