#!/usr/bin/env bash
# corvane-cli messages and data import over a logged-in connection, against a TolvServer on the
# throwaway PostgreSQL (CORVANE_TEST_PG, as scripts/test exports it) and wecom-sim.
set -uo pipefail
cli=$1
server=$2
sim=$3
. "$(dirname "${BASH_SOURCE[0]}")/console_fixture.sh"
start_server "$server"
start_sim "$sim" 2 4
export CORVANE_WECOM_API=$SIM
corp=ww0123456789abcdef
member=user00001
sql "insert into dbo._parameter(nm,paravalue) values (81,'$corp'),(82,'sim-secret-0001'),(84,'1000002');
     insert into dbo.wx_agentlist(corpid,agentid,name) values ('$corp',1000002,'考勤');
     insert into dbo.wx_userlist(corpid,userid,name) values ('$corp','$member','张三');
     insert into dbo.wx_messages(corpid,datatag,createtime,fromusername,tousername,agentid,content,msgtype)
       values ('$corp',9810,dbo.unix_timestamp()-60,'$member','$corp',1000002,'请假一天','text'),
              ('$corp',9810,dbo.unix_timestamp()-30,'$member','$corp',1000002,'','voice')" || exit 1

check "messages without a login" 2 "$cli" messages chats
check "server add" 0 "$cli" server add 总部 --address "127.0.0.1:$port" --user admin --plain
printf '%s\n' 'Adm1n-命令' >"$home/in"
check "server login" 0 "$cli" server login --connection 总部

check "messages chats" 0 "$cli" messages chats --days 7
same "one conversation" "$home/out" "$(printf '%s\t张三\t[语音]\t1000002\t' "$member")$(sql "select to_char(to_timestamp(max(createtime)) at time zone 'UTC','YYYY-MM-DD HH24:MI:SS') from dbo.wx_messages")"
check "messages chats with bad days" 2 "$cli" messages chats --days x
check "messages send without text" 2 "$cli" messages send --user "$member" --agent 1000002
check "messages send with a bad agent" 2 "$cli" messages send --user "$member" --agent "1 or 1=1"
printf '%s\n' "好的,已批准 it's" >"$home/in"
check "messages send" 0 "$cli" messages send --user "$member" --agent 1000002
same "sent" "$home/out" "sent"
curl -s "$SIM/sim/inbox?userid=$member" | grep -q "已批准 it's" || { echo "FAIL: not in the inbox"; failures=$((failures + 1)); }
check "stored reply" 0 sql "select datatag||'|'||msgtype||'|'||content from dbo.wx_messages where datatag=9820"
same "stored as an application message" "$home/out" "9820|text|好的,已批准 it's"
python3 - "$home/p.png" <<'PY'
import struct, sys, zlib
raw = b''.join(b'\x00' + bytes(16 * 3) for _ in range(16))
chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
open(sys.argv[1], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 16, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
PY
check "messages send a picture" 0 "$cli" messages send --user "$member" --agent 1000002 --picture "$home/p.png"
[ "$(curl -s "$SIM/sim/requests?path=/cgi-bin/media/upload" | grep -o '"path"' | wc -l)" -eq 1 ] || { echo "FAIL: uploads"; failures=$((failures + 1)); }
curl -s -X POST "$SIM/sim/script" -d '{"path":"/cgi-bin/message/send","times":1,"http_status":200}' >/dev/null
printf 'x\n' >"$home/in"
check "an empty answer is a failure" 1 "$cli" messages send --user "$member" --agent 1000002
check "messages show" 0 "$cli" messages show --user "$member" --csv
[ "$(wc -l <"$home/out")" -eq 5 ] || { echo "FAIL: show has $(wc -l <"$home/out") lines"; cat "$home/out"; failures=$((failures + 1)); }
grep -q "\[图片\]" "$home/out" || { echo "FAIL: no picture line"; failures=$((failures + 1)); }

# data import
{ printf 'start\texpire\ttag\ttitle\tid\tname\tcontent\n'
  for i in $(seq 1 5); do printf '2026-12-01\t\t工资\t标题%s\t\t张三\t第%s行\n' "$i" "$i"; done
  printf '2026-12-01\t\t\t无标签\t%s\t\tx\n' "$member"
  printf '2026-12-01\t\t工资\t末行\tnobody\t\tx\n'; } >"$home/pay.txt"
check "data import with a bad kind" 2 "$cli" data import --kind private --file "$home/pay.txt"
check "data import blank for personal" 2 "$cli" data import --kind personal --file "$home/pay.txt" --separator blank
check "data import dry run" 1 "$cli" data import --kind personal --file "$home/pay.txt" --agent 1000002 --dry-run
same "dry run" "$home/out" 'refused line 7: "交互标签"不能为空.
refused line 8: "数据归属ID(成员ID)" nobody 不存在.'
check "nothing stored by the dry run" 0 sql "select count(*) from dbo.corpdata"
same "none" "$home/out" "0"
# One bad line stores nothing: the other rows wait until the file is right.
check "data import with bad lines" 1 "$cli" data import --kind personal --file "$home/pay.txt"
same "every bad line named" "$home/out" 'refused line 7: "交互标签"不能为空.
refused line 8: "数据归属ID(成员ID)" nobody 不存在.'
same "nothing stored said" "$home/err" "corvane-cli: 2 of 7 row(s) refused; nothing stored"
check "nothing stored by a refused import" 0 sql "select count(*) from dbo.corpdata"
same "still none" "$home/out" "0"
head -n 6 "$home/pay.txt" >"$home/good.txt"
printf '2026-12-01	2026-12-31	工资	末行	%s		x
' "$member" >>"$home/good.txt"
check "data import" 0 "$cli" data import --kind personal --file "$home/good.txt"
same "imported" "$home/out" 'imported 6'
check "stored rows" 0 sql "select count(*) from dbo.corpdata where userid='$member' and agentid=1000002"
same "six" "$home/out" "6"
check "a bare end date ends the day" 0 sql "select to_char(to_timestamp(expiretime) at time zone 'UTC','HH24:MI:SS') from dbo.corpdata where title='末行'"
same "end of day" "$home/out" "23:59:59"
check "data import again" 1 "$cli" data import --kind personal --file "$home/good.txt"
same "refused again" "$home/err" "corvane-cli: 6 row(s) are already stored; nothing stored (--again imports them again)"
check "still six" 0 sql "select count(*) from dbo.corpdata"
same "six after the second try" "$home/out" "6"
check "data import again on purpose" 0 "$cli" data import --kind personal --file "$home/good.txt" --again --dry-run
same "would import" "$home/out" "would import 6 in 1 batch(es)"
# Blank-line blocks carry no dates or tag: the batch options give them.
printf '第一条
内容


第二条
' >"$home/blocks.txt"
check "blank blocks without dates" 1 "$cli" data import --kind public --file "$home/blocks.txt" --separator blank --dry-run
check "a bad batch date" 2 "$cli" data import --kind public --file "$home/blocks.txt" --separator blank --start 2026-13-40
check "a long batch tag" 2 "$cli" data import --kind public --file "$home/blocks.txt" --separator blank --start 2026-12-01 --tag 1234567890123456789012345
check "blank blocks with the batch options" 0 "$cli" data import --kind public --file "$home/blocks.txt" --separator blank \
  --start "2026-12-01 08:00:00" --end 2026-12-31 --tag 通知 --title 公告
same "two blocks" "$home/out" "imported 2"
check "public rows" 0 sql "select string_agg(keyword||'|'||title||'|'||content, ';' order by uniqid) from dbo.corpdata where datatag=7810"
same "blocks stored" "$home/out" "$(printf '通知|公告|第一条\r\n内容;通知|公告|第二条')"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
