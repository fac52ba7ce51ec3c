#!/bin/bash
# The previews of the shipped script: one picture for each of its seven
# pages, each a real PNG, no two the same.
set -uo pipefail
root="$1" script="$2" out="$3"
"$root/tools/preview" --no-build "$script" "$out" || { echo "FAIL: tools/preview ended with $?"; exit 1; }
shopt -s nullglob
pngs=("$out"/page-*.png)
status=0
if [ "${#pngs[@]}" -ne 7 ]; then
  echo "FAIL: ${#pngs[@]} pictures, expected 7: ${pngs[*]}"
  status=1
fi
for p in "${pngs[@]}"; do
  size="$(identify -format '%wx%h' "$p" 2>/dev/null)"
  colours="$(identify -format '%k' "$p" 2>/dev/null)"
  if [ -z "$size" ] || [ "${colours:-0}" -lt 3 ]; then
    echo "FAIL: $p is no picture of a page (size '$size', $colours colours)"
    status=1
  fi
done
distinct="$(for p in "${pngs[@]}"; do identify -format '%#\n' "$p"; done | sort -u | wc -l)"
if [ "$distinct" -ne "${#pngs[@]}" ]; then
  echo "FAIL: only $distinct different pictures among ${#pngs[@]}"
  status=1
fi
[ $status -eq 0 ] && echo "7 distinct page pictures in $out"
exit $status
