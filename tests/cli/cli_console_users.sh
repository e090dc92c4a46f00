#!/usr/bin/env bash
# corvane-cli users, reports and log over a logged-in connection, against a TolvServer on the
# throwaway PostgreSQL (CORVANE_TEST_PG, as scripts/test exports it).
set -uo pipefail
cli=$1
server=$2
. "$(dirname "${BASH_SOURCE[0]}")/console_fixture.sh"
admin_password='Adm1n-用户'
start_server "$server"
sql "insert into dbo._parameter(nm,paravalue) values (81,'wwcli');
     insert into dbo.wx_agentlist(corpid,agentid,name) values ('wwcli',1000002,'考勤');
     insert into dbo.wx_userlist(corpid,userid,name) values ('wwcli','zhangsan','张三'),('wwcli','lisi','李四')" || exit 1

sql "insert into dbo.w_report(reportid,reportname,corpid,agentid) values (501,'考勤月报','wwcli',1000002);
     insert into dbo.w_reportdet(reportid,sort,queryname) values (501,10,'月份');
     insert into dbo.systemlogs(datatag,errcode,remark,createtime) values
       (10030,0,'启动','2026-12-01 08:00:00'),(10020,40014,'作业失败','2026-12-02 09:30:00')" || exit 1

check "users without a login" 2 "$cli" users list
check "users with an unknown command" 2 "$cli" users rename x
check "server add" 0 "$cli" server add 总部 --address "127.0.0.1:$port" --user admin --plain
printf '%s\n' 'Adm1n-用户' >"$home/in"
check "server login" 0 "$cli" server login --connection 总部

check "users add without a password" 2 "$cli" users add clerk --name 职员
printf '%s\n' 'clerk-pw1' >"$home/in"
check "users add" 0 "$cli" users add clerk --name 职员
printf '%s\n' 'again' >"$home/in"
check "users add twice" 1 "$cli" users add CLERK --name 又一个
same "exists" "$home/err" "corvane-cli: 用户ID已存在"
check "users grant a bad code" 2 "$cli" users grant clerk 88x
check "users grant an unknown code" 1 "$cli" users grant clerk 12345
check "users grant" 0 "$cli" users grant clerk 8890 8810 8810
check "users list" 0 "$cli" users list --csv
grep -q "^clerk,职员,1,8810 8890" "$home/out" || { echo "FAIL: users list"; cat "$home/out"; failures=$((failures + 1)); }
head -c 40 "$home/out" | grep -q "userid,name,enabled,functions" || { echo "FAIL: header"; failures=$((failures + 1)); }
check "stored hash" 0 sql "select password like '%clerk-pw%' from dbo.users where userid='clerk'"
same "not in the clear" "$home/out" "f"
printf '%s\n' 'clerk-pw2' >"$home/in"
check "users passwd" 0 "$cli" users passwd clerk

check "server add for the new user" 0 "$cli" server add 分部 --address "127.0.0.1:$port" --user clerk --plain
printf '%s\n' 'clerk-pw1' >"$home/in"
check "server login with the old password" 1 "$cli" server login --connection 分部
printf '%s\n' 'clerk-pw2' >"$home/in"
check "server login as the new user" 0 "$cli" server login --connection 分部
printf '%s\n' 'x' >"$home/in"
check "a user without the rights function adds nobody" 1 "$cli" users add other --name 别人 --connection 分部
check "nor disables ADMIN" 1 "$cli" users disable admin --connection 分部
check "ADMIN is not disabled" 1 "$cli" users disable ADMIN --connection 总部
check "ADMIN is not deleted" 1 "$cli" users delete admin --connection 总部
check "users disable" 0 "$cli" users disable clerk --connection 总部
check "the disabled user's saved login fails" 1 "$cli" users list --connection 分部
printf '%s\n' 'clerk-pw2' >"$home/in"
check "server login after users disable" 1 "$cli" server login --connection 分部
check "users enable" 0 "$cli" users enable clerk --connection 总部
printf '%s\n' 'clerk-pw2' >"$home/in"
check "server login after users enable" 0 "$cli" server login --connection 分部
check "users revoke" 0 "$cli" users revoke clerk 8890 --connection 总部
check "functions left" 0 sql "select string_agg(nm::text,',') from dbo.userprivileges p join dbo.users u on u.uniqid=p.uusers where u.userid='clerk' and p.enable=1 and p.isdel=0"
same "one left" "$home/out" "8810"

check "reports list" 0 "$cli" reports list --connection 总部
same "report row" "$home/out" "$(printf '501\t考勤月报\t1000002\t\t\t1\t1\t0')"
check "reports grant one" 0 "$cli" reports grant --report 501 --user zhangsan --connection 总部
same "one granted" "$home/out" "1"
check "reports grant two, one of them new" 0 "$cli" reports grant --report 501 --user zhangsan lisi --connection 总部
same "the count added, not a row id" "$home/out" "1"
check "reports grant again" 0 "$cli" reports grant --report 501 --user zhangsan --connection 总部
same "none added" "$home/out" "0"
check "reports grant to a non-member" 1 "$cli" reports grant --report 501 --user lisi wangwu --connection 总部
same "stranger named" "$home/err" "corvane-cli: not members of the corporation: wangwu; nothing granted"
check "grant rows" 0 sql "select count(*) from dbo.w_reportauth where reportid=501"
same "one row each" "$home/out" "2"
check "reports grant a missing report" 1 "$cli" reports grant --report 999 --user zhangsan --connection 总部
check "reports grant without users" 2 "$cli" reports grant --report 501 --connection 总部
check "reports revoke" 0 "$cli" reports revoke --report 501 --user lisi --connection 总部
same "one revoked" "$home/out" "1"

check "log" 0 "$cli" log --connection 总部
same "log rows" "$home/out" "$(printf '%s\t2026-12-02 09:30:00\t作业日志\t40014\t作业失败\n%s\t2026-12-01 08:00:00\t系统日志\t0\t启动' \
  "$(sql "select uniqid from dbo.systemlogs where errcode<>0")" "$(sql "select uniqid from dbo.systemlogs where errcode=0")")"
check "log of a day" 0 "$cli" log --from 2026-12-01 --to 2026-12-01 --csv --connection 总部
[ "$(grep -c 启动 "$home/out")" -eq 1 ] && ! grep -q 作业失败 "$home/out" \
  || { echo "FAIL: log of a day"; cat "$home/out"; failures=$((failures + 1)); }
check "log with a bad date" 2 "$cli" log --from 2026-13-01 --to 2026-12-01

check "users delete" 0 "$cli" users delete clerk --connection 总部
printf '%s\n' 'clerk-pw2' >"$home/in"
check "server login after users delete" 1 "$cli" server login --connection 分部

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
