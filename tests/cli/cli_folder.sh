#!/usr/bin/env bash
# corvane-cli and Corvane share one application folder without CORVANE_HOME: corvane-cli decides
# it from the program corvane beside it (one folder up in a build tree), so a project corvane-cli
# creates is in the database the window opens.
set -uo pipefail
corvane=$1
cli=$2
work=$(mktemp -d)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT
unset CORVANE_HOME
export HOME=$work/home XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

# In a build tree the companion sits one folder below the program.
where=$("$cli" where) || fail "where: exit $?"
[ "$where" = "$(cd "$(dirname "$corvane")" && pwd)" ] || fail "build tree: where says '$where', not the folder of corvane"
"$cli" where extra >/dev/null 2>&1
[ $? -eq 2 ] || fail "where with an argument is not bad usage"

# Installed as in a build tree, the companion one folder below the program: a project corvane-cli
# creates is in the database the window opens.
mkdir -p "$work/app/cli"
cp "$corvane" "$work/app/"
cp "$cli" "$work/app/cli/"
where=$("$work/app/cli/corvane-cli" where)
[ "$where" = "$work/app" ] || fail "beside corvane: where says '$where', not $work/app"
"$work/app/cli/corvane-cli" project create 共用 >/dev/null || fail "project create: exit $?"
"$work/app/corvane" >"$work/corvane.out" 2>&1 &
pid=$!
for _ in $(seq 300); do
  ls "$where"/Log/*.log >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$where"/Log/*.log >/dev/null 2>&1 || fail "Corvane did not start in $where"
databases=$(find "$work" -name WXData.db | wc -l)
[ "$databases" -eq 1 ] || { fail "$databases databases, not one:"; find "$work" -name WXData.db; }
[ "$(sqlite3 "$where/Data/WXData.db" "select count(*) from SendProject_SMS where Tagname='共用'")" = 1 ] \
  || fail "the project is not in the database Corvane opened"
kill "$pid"
wait "$pid" 2>/dev/null
pid=

# Installed where the user cannot write (root writes everywhere, so only for other users): both
# use Corvane's per-user data folder.
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$work/bin"
  cp "$corvane" "$cli" "$work/bin/"
  chmod 555 "$work/bin"
  where=$("$work/bin/corvane-cli" where)
  [ "$where" = "$XDG_DATA_HOME/Corvane" ] || fail "read-only install: where says '$where', not $XDG_DATA_HOME/Corvane"
else
  echo "skipped: the read-only install (running as root)"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
