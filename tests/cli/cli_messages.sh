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
# Every field of every kind.
printf '{附加消息内容}' >"$home/in"
check "news with a digest" 0 "$cli" message create --project 通知 --kind news --title 通知 --digest '{收信人名称}请阅' \
  --url http://example.org/n
news_id=$(cut -f1 "$home/out")
check "show news with a digest" 0 "$cli" message show --project 通知 --id "$news_id" --for 张三
grep -qx '摘要: 张三请阅' "$home/out" || { echo "FAIL: news digest"; cat "$home/out"; failures=$((failures + 1)); }
printf '<p>{收信人名称}：<b>年度总结</b></p>' >"$home/article.html"
python3 -c "import zlib,struct,sys
def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',1,1,8,2,0,0,0))+chunk(b'IDAT',zlib.compress(b'\x00\xff\x00\x00'))+chunk(b'IEND',b''))" >"$home/cover.png"
check "a rich article from a file" 0 "$cli" message create --project 通知 --kind mpnews --title 总结 --author 行政部 \
  --digest 请查阅 --url http://example.org/src --picture "$home/cover.png" --content-file "$home/article.html"
mp_id=$(cut -f1 "$home/out")
check "show the rich article" 0 "$cli" message show --project 通知 --id "$mp_id" --for 张三
for line in '标题: 总结' '作者: 行政部' '摘要: 请查阅' '原文链接: http://example.org/src' "封面: $home/cover.png" \
  '<p>张三：<b>年度总结</b></p>'; do
  grep -qxF -- "$line" "$home/out" || { echo "FAIL: rich article lacks '$line'"; cat "$home/out"; failures=$((failures + 1)); }
done
printf '请查收附件' >"$home/in"
printf 'report' >"$home/报告.txt"
check "a file message with its file" 0 "$cli" message create --project 通知 --kind file --file "$home/报告.txt"
file_id=$(cut -f1 "$home/out")
check "show the file message" 0 "$cli" message show --project 通知 --id "$file_id" --for 张三
grep -qxF "文件: $home/报告.txt" "$home/out" || { echo "FAIL: file message"; cat "$home/out"; failures=$((failures + 1)); }
check "a text with a digest" 2 "$cli" message create --project 通知 --kind text --digest x
grep -qF "takes no --digest" "$home/err" || { echo "FAIL: the refused option is not named"; failures=$((failures + 1)); }
check "an image with a file" 2 "$cli" message create --project 通知 --kind image --file "$home/报告.txt"
check "a missing file" 2 "$cli" message create --project 通知 --kind file --file "$home/none.txt"
check "a missing content file" 2 "$cli" message create --project 通知 --kind mpnews --content-file "$home/none.html"
check "no project" 2 "$cli" message list --project 无此方案
check "help" 0 "$cli" message --help
exit $((failures > 0))
