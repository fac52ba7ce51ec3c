#!/bin/bash
# fwlint on each fixture gives exactly the fixture's expected lines and the
# exit code they call for (1 with an error, 0 with warnings only); the
# shipped script gives no error.
set -uo pipefail
root="$1" shipped="$2"
cd "$root"
status=0
for script in tests/lint/fixtures/*.txt; do
  expected="${script%.txt}.expected"
  actual="$(tools/fwlint "$script")"
  rc=$?
  want_rc=0
  grep -q ': error: ' "$expected" && want_rc=1
  if [ "$actual" != "$(cat "$expected")" ] || [ "$rc" -ne "$want_rc" ]; then
    echo "FAIL: $script (exit $rc, expected $want_rc)"
    diff <(echo "$actual") "$expected"
    status=1
  fi
done
out="$(tools/fwlint "$shipped")"
rc=$?
if [ "$rc" -ne 0 ] || grep -q ': error: ' <<<"$out"; then
  echo "FAIL: the shipped script (exit $rc):"
  echo "$out"
  status=1
fi
[ $status -eq 0 ] && echo "every fixture gives its diagnostic; the shipped script has no error"
exit $status
