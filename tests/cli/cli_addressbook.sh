#!/usr/bin/env bash
# corvane-cli addressbook import and export: header mapping, quoted values, both encodings.
set -uo pipefail
cli=$1
home=$(mktemp -d)
export CORVANE_HOME=$home
failures=0
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf '名称,工号,手机号码,公司\r\n"张三, 小张",A01,13800000001,"说 ""你好""\r\n第二行"\r\n李四,A02,13800000002,\r\n' >"$home/in.csv"
"$cli" addressbook import "$home/in.csv" >"$home/out" 2>"$home/err" || fail "import exit $?"
grep -q '^2 imported$' "$home/out" || fail "import count: $(cat "$home/out")"
grep -q '工号' "$home/err" || fail "the ignored column is not named: $(cat "$home/err")"
[ "$(sqlite3 "$home/Data/WXData.db" "select Company from AddressBook where Tel='' and Name='张三, 小张'")" = "$(printf '说 "你好"\r\n第二行')" ] \
  || fail "a quoted value did not come back exactly"

"$cli" addressbook export "$home/out.csv" --fields 名称,手机号码 || fail "export exit $?"
[ "$(head -c 3 "$home/out.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no byte-order mark"
[ "$(tail -c +4 "$home/out.csv")" = "$(printf '名称,手机号码\r\n"张三, 小张",13800000001\r\n李四,13800000002\r\n')" ] \
  || fail "export text: $(cat "$home/out.csv")"
"$cli" addressbook export "$home/gbk.csv" --encoding gbk || fail "gbk export exit $?"
iconv -f GB18030 -t UTF-8 "$home/gbk.csv" | head -1 | tr -d "\r" | grep -q '^名称,别名,性别,手机号码,国家/地区,省/市,市/县,职位,公司,部门,办公室,电话$' \
  || fail "gbk header: $(iconv -f GB18030 -t UTF-8 "$home/gbk.csv" | head -1)"
"$cli" addressbook export "$home/x.csv" --fields 名称,工号 2>/dev/null; [ $? -eq 2 ] || fail "an unknown field is not refused"
"$cli" addressbook import "$home/gbk.csv" >/dev/null 2>&1 || fail "gbk import"
[ "$(sqlite3 "$home/Data/WXData.db" "select count(*) from AddressBook")" = 4 ] || fail "gbk import count"
echo "addressbook: $failures failures"
exit $((failures > 0))
