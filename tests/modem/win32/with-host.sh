#!/bin/bash
# Runs a command beside the registration host, whose line is the Wine
# prefix's COM1: with-host.sh <host program> <command...>. The command finds
# the host's folder (store, behaviour, reply and PAD files) in FW_HOST_DIR.
set -u
host="$1"
shift
source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/wine-env"
fw_modem_line
dir="$(mktemp -d /tmp/fwline-XXXXXX)"
: >"$dir/behaviour"
: >"$dir/reply"
: >"$dir/pad"
mkfifo "$dir/ready"
"$host" --store "$dir/store" --behaviour "$dir/behaviour" --reply "$dir/reply" --pad "$dir/pad" \
  --link "$FW_MODEM_LINE" "${FW_HOST_ARGS[@]+"${FW_HOST_ARGS[@]}"}" >"$dir/ready" &
pid=$!
read -r word terminal <"$dir/ready"
if [ "$word" != ready ]; then
  echo "the registration host did not start" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
FW_HOST_DIR="$dir" "$@"
rc=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -rf "$dir"
exit $rc
