#!/bin/bash
# The centre end to end, beside the registration host (run by with-host.sh,
# which names the host's folder in FW_HOST_DIR):
#   centre-e2e.sh CENTRE WINE-RUN DELIVERIES-TEST DROP-FOLDER ARTIFACTS CHECKER
# The wizard under Wine delivers by modem, FTP and e-mail file; then the
# centre collects the three folders (twice), exports CSV and serves its
# page, which headless Chromium reads and photographs; the checker compares
# the store, the CSV and the page with the files that arrived.
set -u
centre="$1" wine_run="$2" deliveries="$3" drop="$4" artifacts="$5" checker="$6"
mkdir -p "$artifacts" "$FW_HOST_DIR/mail"
work="$(mktemp -d /tmp/fwcentre-XXXXXX)"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "centre-e2e: $*" >&2; exit 1; }

"$wine_run" "$deliveries" --gtest_brief=1 || fail "the wizard's deliveries failed"

# A call record cut short, as a damaged disc would leave it: set aside.
head -c 150 "$FW_HOST_DIR/store/call-0002.rec" >"$FW_HOST_DIR/store/call-0099.rec"
store="$work/centre.db"
"$centre" collect --store "$store" --ftp "$drop" --modem "$FW_HOST_DIR/store" --mail "$FW_HOST_DIR/mail" \
  --set-aside "$work/aside" >"$work/collect-1.txt"
rc=$?
cat "$work/collect-1.txt"
[ $rc = 1 ] || fail "collect ended with $rc, not 1 (something set aside)"
cmp -s "$FW_HOST_DIR/store/call-0099.rec" "$work/aside/modem/call-0099.rec" || fail "the cut record was not kept aside"
grep -q '^reason: cut short: frame ' "$work/aside/modem/call-0099.rec.reason" || fail "no reason beside the cut record"
"$centre" collect --store "$store" --ftp "$drop" --modem "$FW_HOST_DIR/store" --mail "$FW_HOST_DIR/mail" \
  --set-aside "$work/aside" >"$work/collect-2.txt" || fail "the second collect ended with $?"
cat "$work/collect-2.txt"
"$centre" export --store "$store" --output "$work/registrations.csv" || fail "export ended with $?"
cp "$work/registrations.csv" "$artifacts/"

"$centre" serve --store "$store" --port 0 >"$work/serve.txt" &
server=$!
for _ in $(seq 50); do
  grep -q '^serving ' "$work/serve.txt" && break
  sleep 0.1
done
url="$(sed -n 's/^serving //p' "$work/serve.txt")"
[ -n "$url" ] || fail "the page did not start"
browse() {  # browse WHAT URL: the page's DOM as Chromium built it, into $work/WHAT.html
  timeout 60 chromium --headless --no-sandbox --disable-gpu --user-data-dir="$work/chromium" \
    --dump-dom "$2" >"$work/$1.html" 2>"$work/chromium-$1.log" || fail "chromium could not show $2"
}
shoot() {
  timeout 60 chromium --headless --no-sandbox --disable-gpu --user-data-dir="$work/chromium" \
    --window-size=1200,900 --screenshot="$artifacts/$1.png" "$2" >/dev/null 2>&1 || fail "no screenshot of $2"
}
browse list "$url"
shoot list "$url"
for id in 1 2 3; do
  browse "registration-$id" "${url}registration/$id"
done
shoot registration-1 "${url}registration/1"
cp "$work"/*.html "$artifacts/"
# A write through the page is refused.
post="$(python3 - "${url}registration/1" <<'PY'
import sys, urllib.error, urllib.request
try:
    urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=b"x", method="POST"))
    print(200)
except urllib.error.HTTPError as e:
    print(e.code)
PY
)"
[ "$post" = 405 ] || fail "POST answered $post, not 405"

python3 "$checker" "$store" "$work/registrations.csv" "$work" "$drop" "$FW_HOST_DIR/store" "$FW_HOST_DIR/mail" \
  "$work/collect-2.txt" || fail "the checks failed"
echo "centre-e2e: all checks passed"
