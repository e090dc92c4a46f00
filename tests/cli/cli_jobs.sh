#!/usr/bin/env bash
# corvane-cli jobs over a logged-in connection, against a TolvServer on the throwaway PostgreSQL
# (CORVANE_TEST_PG, as scripts/test exports it) whose jobs reach wecom-sim.
set -uo pipefail
cli=$1
server=$2
simbin=$3
. "$(dirname "${BASH_SOURCE[0]}")/console_fixture.sh"
start_sim "$simbin" 2 5
start_server "$server" "WeComApiUrl=$SIM"
# A new database has its token refresh and directory sync, disabled until a corporation is there.
[ "$(sql "select string_agg(name || ':' || enable || ':' || autoenable, ',' order by uniqid) from dbo.jobschedule")" = "令牌刷新:0:1,通讯录同步:0:1" ] ||
  { echo "FAIL: standard jobs of a new database: $(sql "select string_agg(name || ':' || enable, ',') from dbo.jobschedule")"; failures=$((failures + 1)); }
sql "insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values ('ww0123456789abcdef',1000002,'通知','sim-secret-0001')" || exit 1

check "jobs list without a login" 2 "$cli" jobs list
check "server add" 0 "$cli" server add 总部 --address "127.0.0.1:$port" --user admin --plain
printf '%s\n' 'Adm1n-命令' >"$home/in"
check "server login" 0 "$cli" server login --connection 总部

check "jobs add every 30 minutes" 0 "$cli" jobs add --name "O'Brien 日报" --every 30m --between 08:00:00-18:00:00 \
  --from 2020-01-01
id1=$(cat "$home/out")
check "jobs add daily, every 3 days, ending" 0 "$cli" jobs add --name 周报 --daily-at 07:30:00 --interval-days 3 \
  --from 2020-01-01 --to 2099-12-31
id2=$(cat "$home/out")
check "jobs add with a '<' in the name" 2 "$cli" jobs add --name "a<b" --daily-at 07:30:00 --from 2020-01-01
check "jobs add with both kinds of frequency" 2 "$cli" jobs add --name x --daily-at 07:30:00 --every 1h \
  --between 08:00:00-09:00:00 --from 2020-01-01
check "jobs add every 5 seconds" 2 "$cli" jobs add --name x --every 5s --between 08:00:00-09:00:00 --from 2020-01-01
check "jobs add every second" 2 "$cli" jobs add --name x --every 1s --between 08:00:00-09:00:00 --from 2020-01-01
grep -q "at least 10s" "$home/err" || { echo "FAIL: every second said: $(cat "$home/err")"; failures=$((failures + 1)); }
check "jobs add every 0 minutes" 2 "$cli" jobs add --name x --every 0m --between 08:00:00-09:00:00 --from 2020-01-01
check "jobs add at 25:61:00" 2 "$cli" jobs add --name x --daily-at 25:61:00 --from 2020-01-01
check "jobs add of a second token job" 1 "$cli" jobs add --kind token
grep -q "a token job is there already: id" "$home/err" || { echo "FAIL: second token job said: $(cat "$home/err")"; failures=$((failures + 1)); }
check "jobs add of a sync job with a name" 2 "$cli" jobs add --kind sync --name x
check "jobs add of an unknown kind" 2 "$cli" jobs add --kind mail --name x --daily-at 07:30:00 --from 2020-01-01
check "jobs add with the window backwards" 2 "$cli" jobs add --name x --every 1h --between 18:00:00-08:00:00 \
  --from 2020-01-01
check "jobs add ending before it starts" 2 "$cli" jobs add --name x --daily-at 07:30:00 --from 2020-01-02 --to 2020-01-01
check "jobs disable" 0 "$cli" jobs disable --id "$id2"

# The server writes each enabled job's next run on its own clock.
for _ in $(seq 1 50); do
  [ -n "$(sql "select nexttime from dbo.jobschedule where uniqid=$id1")" ] && break; sleep 0.1
done
check "jobs list" 0 "$cli" jobs list --csv
next1=$(sql "select nexttime from dbo.jobschedule where uniqid=$id1")
token=$(sql "select uniqid from dbo.jobschedule where name='令牌刷新'")
today=$(date +%F)
for _ in $(seq 1 50); do
  [ "$(sql "select count(*) from dbo.jobschedule where enable=1 and datatag=6810 and nexttime like '20%'")" = 2 ] && break; sleep 0.1
done
nextt=$(sql "select nexttime from dbo.jobschedule where uniqid=$token")
nexts=$(sql "select nexttime from dbo.jobschedule where name='通讯录同步'")
[[ $next1 =~ ^20[0-9][0-9]-[0-9][0-9]-[0-9][0-9]\ [0-9][0-9]:[03]0:00$ ]] || { echo "FAIL: next run '$next1'"; failures=$((failures + 1)); }
sync=$(sql "select uniqid from dbo.jobschedule where name='通讯录同步'")
check "jobs list again" 0 "$cli" jobs list --csv
same "job rows" "$home/out" "$(printf '\xef\xbb\xbfid,name,enabled,summary,next,lasttime,result\r
%s,令牌刷新,1,每天在 00:00:00 和 23:59:59 之间、每 5 分钟 执行。将从 %s 开始使用计划。,%s,,\r
%s,通讯录同步,1,在每天的 02:00:00 执行。将从 %s 开始使用计划。,%s,,\r
%s,O'"'"'Brien 日报,1,每天在 08:00:00 和 18:00:00 之间、每 30 分钟 执行。将从 2020-01-01 开始使用计划。,%s,,\r
%s,周报,0,每 3 天的 07:30:00 执行。将在 2020-01-01 到 2099-12-31之间使用计划。,未计划,,\r' "$token" "$today" "$nextt" "$sync" "$today" "$nexts" "$id1" "$next1" "$id2")"

check "jobs run of the directory sync" 0 "$cli" jobs run --id "$sync"
grep -q "^成功: 通讯录同步: ww0123456789abcdef: 部门 2 个, 成员 5 个" "$home/out" || { echo "FAIL: run said: $(cat "$home/out")"; failures=$((failures + 1)); }
[ "$(sql "select count(*) from dbo.wx_userlist")" = 5 ] || { echo "FAIL: members not synchronised"; failures=$((failures + 1)); }
[ "$(sql "select count(*) from dbo.systemlogs where datatag=10020 and remark like '通讯录同步:%'")" = 1 ] || { echo "FAIL: no job log"; failures=$((failures + 1)); }
check "jobs run of a custom job without a tag fails" 1 "$cli" jobs run --id "$id1"
grep -q "^失败: 作业没有数据标签" "$home/out" || { echo "FAIL: run said: $(cat "$home/out")"; failures=$((failures + 1)); }
sql "insert into dbo.corpdata(corpid,agentid,datatag,keyword,userid,content,starttime)
     select 'ww0123456789abcdef',1000002,7820,'早报',userid,'早上好',0 from dbo.wx_userlist order by userid limit 2" || exit 1
check "jobs add with a tag" 0 "$cli" jobs add --name 早报推送 --daily-at 06:00:00 --from 2020-01-01 --tag 早报
id3=$(cat "$home/out")
check "jobs add with a long tag" 2 "$cli" jobs add --name x --daily-at 06:00:00 --from 2020-01-01 \
  --tag 1234567890123456789012345
check "jobs run of the custom job" 0 "$cli" jobs run --id "$id3"
same "push result" "$home/out" "成功: 推送: 发送 2 条, 已发送过 0 条, 失败 0 条"
check "jobs run of the custom job again" 0 "$cli" jobs run --id "$id3"
same "second push result" "$home/out" "成功: 推送: 发送 0 条, 已发送过 2 条, 失败 0 条"
u=$(sql "select userid from dbo.wx_userlist order by userid limit 1")
[ "$(curl -s "$SIM/sim/inbox?userid=$u" | grep -o 早上好 | wc -l)" = 1 ] || { echo "FAIL: inbox of $u: $(curl -s "$SIM/sim/inbox?userid=$u")"; failures=$((failures + 1)); }
sql "delete from dbo.jobschedule where uniqid=$id3" || exit 1
# A run no server can take (its job is held, as another server's run would hold it) ends at the deadline
# and the request is taken back.
"${psql:-psql}" -X -q -A -t "$CORVANE_TEST_PG dbname=$db" -c "select pg_advisory_lock(6800, $id1::int)" -c "select pg_sleep(6)" >/dev/null &
holder=$!
sleep 0.5
check "jobs run past its deadline" 1 "$cli" jobs run --id "$id1" --timeout 2
grep -q "no server took the run of job $id1 within 2 s" "$home/err" || { echo "FAIL: deadline said: $(cat "$home/err")"; failures=$((failures + 1)); }
[ "$(sql "select runnow from dbo.jobschedule where uniqid=$id1")" = 0 ] || { echo "FAIL: request not withdrawn"; failures=$((failures + 1)); }
wait "$holder"
check "jobs run with a bad timeout" 2 "$cli" jobs run --id "$id1" --timeout 0
sql "delete from dbo.jobschedule where uniqid=$token" || exit 1
check "jobs add of the token job" 0 "$cli" jobs add --kind token
token=$(cat "$home/out")
[ "$(sql "select enable || ' ' || name from dbo.jobschedule where uniqid=$token")" = "1 令牌刷新" ] || { echo "FAIL: token job added"; failures=$((failures + 1)); }
check "jobs run of no job" 1 "$cli" jobs run --id 999999
check "jobs run with a bad id" 2 "$cli" jobs run --id x
check "jobs delete of a standard job" 1 "$cli" jobs delete --id "$sync"
check "jobs delete" 0 "$cli" jobs delete --id "$id2"
check "jobs enable of a deleted job" 1 "$cli" jobs enable --id "$id2"
[ "$(sql "select count(*) from dbo.jobschedule")" = 3 ] || { echo "FAIL: delete"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all jobs commands behaved"
