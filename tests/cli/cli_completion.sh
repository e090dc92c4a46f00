#!/usr/bin/env bash
# The generated bash completion and manual page of corvane-cli.
set -uo pipefail
completion=$1
manual=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=/dev/null
source "$completion"
complete_of() { # WORDS...: what completing the last word offers
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _corvane_cli
  echo "${COMPREPLY[*]}"
}
[ "$(complete_of corvane-cli recip)" = "recipients" ] || fail "a command: $(complete_of corvane-cli recip)"
[ "$(complete_of corvane-cli recipients cl)" = "clear" ] || fail "a subcommand: $(complete_of corvane-cli recipients cl)"
[ "$(complete_of corvane-cli recipients clear --)" = "--help --project" ] \
  || fail "only the subcommand's options: $(complete_of corvane-cli recipients clear --)"
[ "$(complete_of corvane-cli send --project P --dr)" = "--dry-run" ] || fail "a command without subcommands"
# A required option is shown as required, an optional one in brackets.
grep -q '^\.B recipients clear \\-\\-project NAME$' "$manual" || fail "the manual lacks recipients clear"
grep -q '^\.B recipients list \\-\\-project NAME \[\\-\\-csv\]$' "$manual" || fail "the manual lacks recipients list"
grep -q '^\.SH EXIT STATUS$' "$manual" || fail "the manual lacks the exit codes"
[ $failures -eq 0 ] && echo "all passed"
exit $failures
