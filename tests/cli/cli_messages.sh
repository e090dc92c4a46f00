#!/usr/bin/env bash
# corvane-cli's message commands: create from standard input, list, and each recipient's copy.
set -uo pipefail
cli=$1
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
trap 'rm -rf "$home"' EXIT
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
same() { # DESCRIPTION FILE EXPECTED
  if [ "$(cat "$2")" != "$3" ]; then
    echo "FAIL: $1:"; echo "--- got"; cat "$2"; echo "--- expected"; printf '%s\n' "$3"; failures=$((failures + 1))
  fi
}

check "project create" 0 "$cli" project create 通知
printf '%s\n' 'name,userid,extra' '张三,,请于周五前提交' '李四,,"{部门}销售部{/}{工号}A01"' \
  '王伟,,甲' '王伟,,乙' >"$home/r.csv"
check "recipients add" 0 "$cli" recipients add --project 通知 --csv "$home/r.csv"
# As if 张三 had been added from the directory.
sqlite3 "$home/Data/WXData.db" "update SendSMS set FxUserId='zhangsan' where Name='张三'"

printf '%s您好：\n{附加消息内容}\n工号 {工号}' '{收信人名称}' >"$home/in"
check "message create text" 0 "$cli" message create --project 通知 --kind text
text_id=$(cut -f1 "$home/out")
check "message list" 0 "$cli" message list --project 通知
same "the new message is listed as current" "$home/out" "$(printf '%s\ttext\t*\t%s' "$text_id" '[文本]-{收信人名称}您好： {附加消息内容...')"

check "show for a name" 0 "$cli" message show --project 通知 --id "$text_id" --for 张三
same "plain extra content" "$home/out" "$(printf '张三您好：\n请于周五前提交\n工号 {工号}')"
check "show for a keyword list" 0 "$cli" message show --project 通知 --id "$text_id" --for 李四
same "keyword list" "$home/out" "$(printf '李四您好：\n\n工号 A01')"
check "show by user id" 0 "$cli" message show --project 通知 --id "$text_id" --for zhangsan
same "by user id" "$home/out" "$(printf '张三您好：\n请于周五前提交\n工号 {工号}')"
check "a shared name is refused" 1 "$cli" message show --project 通知 --id "$text_id" --for 王伟
grep -q "give a row id" "$home/err" || { echo "FAIL: shared name message"; cat "$home/err"; failures=$((failures + 1)); }
row=$(sqlite3 "$home/Data/WXData.db" "select Uniqid from SendSMS where Name='王伟' order by Uniqid desc limit 1")
check "show by row id" 0 "$cli" message show --project 通知 --id "$text_id" --for "$row"
same "by row id" "$home/out" "$(printf '王伟您好：\n乙\n工号 {工号}')"
check "an unknown recipient" 1 "$cli" message show --project 通知 --id "$text_id" --for 无此人
check "an unknown message" 1 "$cli" message show --project 通知 --id 9999 --for 张三

printf '{附加消息内容}' >"$home/in"
check "message create news" 0 "$cli" message create --project 通知 --kind news --title '{收信人名称}的通知' \
  --url 'http://example.org/a?t=[%s]&d=[%s]' --picture https://example.org/p.png
news_id=$(cut -f1 "$home/out")
check "show news" 0 "$cli" message show --project 通知 --id "$news_id" --for 张三
grep -qx '标题: 张三的通知' "$home/out" && grep -qx '链接: http://example.org/a?t=\[%s\]&d=\[%s\]' "$home/out" \
  && grep -qx '图片: https://example.org/p.png' "$home/out" \
  || { echo "FAIL: news copy"; cat "$home/out"; failures=$((failures + 1)); }
check "the newest message is current" 0 "$cli" message list --project 通知
grep -q $'^'"$news_id"$'\tnews\t\\*\t' "$home/out" || { echo "FAIL: current after create"; cat "$home/out"; failures=$((failures + 1)); }

head -c 600000 /dev/zero >"$home/big.png"
check "a picture over 500 KB" 2 "$cli" message create --project 通知 --kind image --picture "$home/big.png"
check "an unknown kind" 2 "$cli" message create --project 通知 --kind video
check "a text with a title" 2 "$cli" message create --project 通知 --kind text --title x
check "no project" 2 "$cli" message list --project 无此方案
check "help" 0 "$cli" message --help
exit $((failures > 0))
