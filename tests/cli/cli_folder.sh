#!/usr/bin/env bash
# corvane-cli and Corvane share one application folder without CORVANE_HOME: installed side by
# side in a folder the user cannot write, both use the per-user data folder of Corvane, so a
# project corvane-cli creates is in the database the window opens.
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

mkdir -p "$work/bin"
cp "$corvane" "$cli" "$work/bin/"
chmod 555 "$work/bin"
where=$("$work/bin/corvane-cli" where)
[ "$where" = "$XDG_DATA_HOME/Corvane" ] || fail "installed: where says '$where', not $XDG_DATA_HOME/Corvane"
"$work/bin/corvane-cli" project create 共用 >/dev/null || fail "project create: exit $?"
[ -f "$where/Data/WXData.db" ] || fail "the project's database is not in $where"

"$work/bin/corvane" >"$work/corvane.out" 2>&1 &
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

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
