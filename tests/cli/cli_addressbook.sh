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

# A GBK file as a hand editor leaves it: a quote inside a value is a character, not a quoted value.
db=$home/Data/WXData.db
sqlite3 "$db" "delete from AddressBook"
printf '名称,办公室,公司\r\n周九,5,北京"华为\r\n李四,6,上海\r\n王五,7,深圳\r\n' | iconv -f UTF-8 -t GB18030 >"$home/gbk-quote.csv"
"$cli" addressbook import "$home/gbk-quote.csv" >"$home/out" 2>"$home/err" || fail "gbk quote import exit $?"
grep -q '^3 imported$' "$home/out" || fail "gbk quote import: $(cat "$home/out" "$home/err")"
grep -q 'read as GB18030' "$home/err" || fail "the encoding is not named: $(cat "$home/err")"
[ "$(sqlite3 "$db" "select Company from AddressBook where Name='周九'")" = '北京"华为' ] || fail "the quote in 周九's company"
[ "$(sqlite3 "$db" "select count(*) from AddressBook")" = 3 ] || fail "three contacts"

# A file that ends inside quotes is refused with the line the value starts on; nothing goes in.
sqlite3 "$db" "delete from AddressBook"
printf '名称,公司\n张三,上海\n李四,"北京\n王五,深圳\n' >"$home/open.csv"
"$cli" addressbook import "$home/open.csv" >"$home/out" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "an unclosed quote: exit $rc"
grep -q 'line 3' "$home/err" || fail "the unclosed quote's line: $(cat "$home/err")"
[ "$(sqlite3 "$db" "select count(*) from AddressBook")" = 0 ] || fail "an unclosed quote imported rows"

# Empty rows skipped, a row without a name refused by its line, the rest imported; exit 1.
printf '名称,手机号码\r\n张三,1\r\n,\r\n,2\r\n李四,3\r\n' >"$home/gaps.csv"
"$cli" addressbook import "$home/gaps.csv" >"$home/out" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "a refused row: exit $rc"
[ "$(cat "$home/out")" = "$(printf '2 imported\n1 skipped (every field empty)\n1 refused (no name)')" ] \
  || fail "gaps summary: $(cat "$home/out")"
grep -q 'gaps.csv line 4: no name' "$home/err" || fail "the refused line: $(cat "$home/err")"
[ "$(sqlite3 "$db" "select count(*) from AddressBook")" = 2 ] || fail "gaps count"

# The encoding can be chosen; a UTF-8 file with a stray byte is not read as GB18030 by itself.
sqlite3 "$db" "delete from AddressBook"
printf '名称,公司\n张三,华为\n李四,\xB1中兴\n' >"$home/stray.csv"
"$cli" addressbook import "$home/stray.csv" >"$home/out" 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "a stray byte: exit $rc"
grep -q 'line 3: byte 0xb1 is not UTF-8' "$home/err" || fail "the stray byte: $(cat "$home/err")"
[ "$(sqlite3 "$db" "select count(*) from AddressBook")" = 0 ] || fail "a stray byte imported rows"
"$cli" addressbook import "$home/gbk-quote.csv" --encoding utf-8 >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 1 ] || fail "GBK read as utf-8: exit $rc"
"$cli" addressbook import "$home/gbk-quote.csv" --encoding gb18030 >"$home/out" 2>&1 || fail "--encoding gb18030: $(cat "$home/out")"
grep -q '^3 imported$' "$home/out" || fail "--encoding gb18030: $(cat "$home/out")"
"$cli" addressbook import "$home/gbk-quote.csv" --encoding latin1 >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "an unknown encoding: exit $rc"
printf 'name\n\x80\x80\n' >"$home/neither.csv"
"$cli" addressbook import "$home/neither.csv" >/dev/null 2>"$home/err"; rc=$?
[ $rc -eq 1 ] && grep -q 'neither UTF-8 nor GB18030' "$home/err" || fail "neither: exit $rc $(cat "$home/err")"

echo "addressbook: $failures failures"
exit $((failures > 0))
