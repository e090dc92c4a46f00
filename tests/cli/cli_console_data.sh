#!/usr/bin/env bash
# corvane-cli data and templates over a logged-in connection, against a TolvServer on the
# throwaway PostgreSQL (CORVANE_TEST_PG, as scripts/test exports it).
set -uo pipefail
cli=$1
server=$2
. "$(dirname "${BASH_SOURCE[0]}")/console_fixture.sh"
start_server "$server"
sql "insert into dbo._parameter(nm,paravalue) values (81,'wwcli');
     insert into dbo.wx_agentlist(corpid,agentid,name) values ('wwcli',1000002,'考勤');
     insert into dbo.wx_userlist(corpid,userid,name) values ('wwcli','zhangsan','张三')" || exit 1

check "data list without a login" 2 "$cli" data list --kind public
check "data list with a bad kind" 2 "$cli" data list --kind private
check "server add" 0 "$cli" server add 总部 --address "127.0.0.1:$port" --user admin --plain
printf '%s\n' 'Adm1n-命令' >"$home/in"
check "server login" 0 "$cli" server login --connection 总部

printf '%s\n' "{姓名}'s 100% 工资_明细" >"$home/in"
check "data add personal" 0 "$cli" data add --kind personal --tag "工资" --agent 1000002 --user zhangsan \
  --title "O'Brien" --start 2026-12-01 --expire 2026-12-31
id1=$(cat "$home/out")
printf '%s\n' '欢迎' >"$home/in"
check "data add event" 0 "$cli" data add --kind event --tag enter_agent --agent 1000002 --start 2026-12-02 \
  --connection 总部
id2=$(cat "$home/out")
check "data add without content" 2 "$cli" data add --kind public --tag t --agent 1000002 --start 2026-12-02
same "refusal" "$home/err" "corvane-cli: 请输入消息内容."
check "data add with a bad agent" 2 "$cli" data add --kind public --tag t --agent x --start 2026-12-02
check "data add with a bad date" 2 "$cli" data add --kind public --tag t --agent 1 --start 2026-13-01
# What the dialog's lists guarantee, the command line checks on the server.
printf 'x\n' >"$home/in"
check "data add, unknown application" 2 "$cli" data add --kind public --tag t --agent 1 --start 2026-12-02
same "application named" "$home/err" "corvane-cli: 应用ID 1 不存在."
printf 'x\n' >"$home/in"
check "data add, unknown member" 2 "$cli" data add --kind personal --tag t --agent 1000002 --user nobody --start 2026-12-02
same "member named" "$home/err" 'corvane-cli: "数据归属ID(成员ID)" nobody 不存在.'
printf 'x\n' >"$home/in"
check "data add, personal without member" 2 "$cli" data add --kind personal --tag t --agent 1000002 --start 2026-12-02
printf 'x\n' >"$home/in"
check "data add, unknown template" 2 "$cli" data add --kind public --tag t --agent 1000002 --template 777 --start 2026-12-02
printf 'x\n' >"$home/in"
check "data add, tag too long" 2 "$cli" data add --kind public --tag 1234567890123456789012345 --agent 1000002 --start 2026-12-02
same "limit named" "$home/err" 'corvane-cli: "交互标签"不能超过 24 个字符.'
check "nothing added" 0 sql "select count(*) from dbo.corpdata"
same "still two" "$home/out" "2"

check "data list personal" 0 "$cli" data list --kind personal --csv
same "personal rows" "$home/out" "$(printf '\xef\xbb\xbfid,kind,tag,agentid,userid,title,starttime,expiretime\r
%s,personal,工资,1000002,zhangsan,O'"'"'Brien,2026-12-01 00:00:00,2026-12-31 23:59:59\r' "$id1")"
same "status" "$home/err" "第 1 页 共 1 页  [总记录数: 1]"
check "data list by title with a quote" 0 "$cli" data list --kind personal --keyword "'B" --field 6
same "found by title" "$home/out" "$(printf '%s\tpersonal\t工资\t1000002\tzhangsan\tO'"'"'Brien\t2026-12-01 00:00:00\t2026-12-31 23:59:59' "$id1")"
check "data list by a percent in the content" 0 "$cli" data list --kind personal --keyword "0%" --field 7
same "found by percent" "$home/out" "$(printf '%s\tpersonal\t工资\t1000002\tzhangsan\tO'"'"'Brien\t2026-12-01 00:00:00\t2026-12-31 23:59:59' "$id1")"
check "data list, a bare percent finds nothing" 0 "$cli" data list --kind event --keyword "%" --field 7
same "nothing" "$home/out" ""
check "data list of days before" 0 "$cli" data list --kind event --from 2026-11-01 --to 2026-12-01
same "nothing before" "$home/out" ""
check "data list of the day" 0 "$cli" data list --kind event --from 2026-12-02 --to 2026-12-02
same "event row" "$home/out" "$(printf '%s\tevent\tenter_agent\t1000002\t\t\t2026-12-02 00:00:00\t' "$id2")"
check "keyword without field" 2 "$cli" data list --kind event --keyword x
check "page size out of range" 2 "$cli" data list --kind event --page-size 0
check "stored content" 0 sql "select content from dbo.corpdata where uniqid=$id1"
same "content intact" "$home/out" "{姓名}'s 100% 工资_明细"

# 250 rows, page 2 of 3.
sql "insert into dbo.corpdata(corpid,agentid,datatag,keyword,starttime) select 'wwcli',1000002,7810,'k'||g,g from generate_series(1,250) g" || exit 1
check "data list page 2" 0 "$cli" data list --kind public --page 2
same "page 2" "$home/err" "第 2 页 共 3 页  [总记录数: 250]"
[ "$(wc -l <"$home/out")" -eq 100 ] || { echo "FAIL: page 2 has $(wc -l <"$home/out") rows"; failures=$((failures + 1)); }

check "data delete a bad id" 2 "$cli" data delete --id 1x
check "data delete" 0 "$cli" data delete --id "$id1" "$id2"
same "deleted" "$home/out" "deleted 2"
check "data delete again" 1 "$cli" data delete --id "$id1"
check "rows left" 0 sql "select count(*) from dbo.corpdata where datatag<>7810"
same "none left" "$home/out" "0"

python3 - "$home" <<'PY'
import struct, sys, zlib
def png(path, w, h, noise):
    raw = b''.join(b'\x00' + (bytes((x * 7 + y * 13) % 256 for x in range(w * 3)) if noise else bytes(w * 3)) for y in range(h))
    chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 0)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
png(sys.argv[1] + '/small.png', 64, 64, False)
png(sys.argv[1] + '/big.png', 420, 420, True)
PY
check "templates add with a big picture" 1 "$cli" templates add --name 大图 --url http://x --picture "$home/big.png"
same "too big" "$home/err" "corvane-cli: $home/big.png: 图片过大,请选择500KB以下的图片"
check "templates add without url" 2 "$cli" templates add --name 卡片 --url ""
check "templates add" 0 "$cli" templates add --name "周'报" --url "http://x/tpl/index.aspx?id=[%s]" \
  --picture "$home/small.png" --summary "本周摘要"
tid=$(cat "$home/out")
check "templates list" 0 "$cli" templates list --csv
pic=$(sql "select pic_url from dbo.wx_template where uniqid=$tid")
same "template row" "$home/out" "$(printf '\xef\xbb\xbfid,name,url,picture,summary\r
%s,周'"'"'报,http://x/tpl/index.aspx?id=[%%s],%s,本周摘要\r' "$tid" "$pic")"
[ -f "$home/srv/Pictures/$pic" ] || { echo "FAIL: the picture was not stored"; failures=$((failures + 1)); }
printf 'x\n' >"$home/in"
check "data using the template" 0 "$cli" data add --kind public --tag t --agent 1000002 --start 2026-12-02 --template "$tid"
did=$(cat "$home/out")
check "templates delete while used" 1 "$cli" templates delete --id "$tid"
same "used" "$home/err" "corvane-cli: template $tid is used by 1 business data row(s); nothing deleted"
check "data delete the user" 0 "$cli" data delete --id "$did"
check "templates delete" 0 "$cli" templates delete --id "$tid"
[ ! -e "$home/srv/Pictures/$pic" ] || { echo "FAIL: the picture stayed"; failures=$((failures + 1)); }
check "templates list empty" 0 "$cli" templates list
same "no templates" "$home/out" ""
check "templates delete a missing one" 1 "$cli" templates delete --id "$tid"
check "templates delete two" 2 "$cli" templates delete --id 1 2

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
