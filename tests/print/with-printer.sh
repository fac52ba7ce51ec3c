#!/bin/bash
# Runs a Windows test program of the build under Wine with a real printer:
# a CUPS scheduler of the test's own (started here by hand, never as a
# system service) whose only printer, the default, writes PDF files through
# printer-driver-cups-pdf; Wine reaches it through libcups (CUPS_SERVER).
#
#   with-printer.sh pdf|rejecting|none -- program [arguments...]
#
# pdf: the printer "FormwellPDF" (US Letter; each file named after its job
# and numbered, so none is overwritten) is the default printer of the
# Wine prefix; rejecting: that printer refuses every job; none: the
# scheduler has no printer at all. The print tests
# use a Wine prefix of their own, so the other tests never see the printer.
# The program learns the folder the PDF files land in from FW_PDF_DIR.
set -u
mode="$1"
shift
[ "${1:-}" = "--" ] && shift

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
export FW_WINEPREFIX="${FW_PRINT_WINEPREFIX:-$ROOT/build/wineprefix-print}"
source "$ROOT/tools/wine-env"

for tool in cupsd lpadmin pdftotext pdftoppm; do
  if ! command -v "$tool" >/dev/null; then
    echo "with-printer: $tool is missing; tools/setup installs it" >&2
    exit 1
  fi
done
if [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "with-printer: printer-driver-cups-pdf is missing; tools/setup installs it" >&2
  exit 1
fi

state="$(mktemp -d "$ROOT/build/print-cups.XXXXXX")"
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; fi
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$state"
}
trap cleanup EXIT

mkdir -p "$state/conf/ppd" "$state/spool/tmp" "$state/cache" "$state/run" "$state/log"
chmod 0755 "$state" "$state/spool"
chmod 1777 "$state/spool/tmp"
socket="$state/run/cups.sock"
cat >"$state/conf/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$state/conf/cups-files.conf" <<CONF
ServerRoot $state/conf
RequestRoot $state/spool
CacheDir $state/cache
StateDir $state/run
TempDir $state/spool/tmp
ErrorLog $state/log/error_log
AccessLog $state/log/access_log
PageLog $state/log/page_log
CONF

setsid cupsd -f -c "$state/conf/cupsd.conf" -s "$state/conf/cups-files.conf" </dev/null >"$state/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$socket"
for _ in $(seq 1 100); do
  [ -S "$socket" ] && lpstat -r >/dev/null 2>&1 && break
  sleep 0.1
done
if ! lpstat -r >/dev/null 2>&1; then
  echo "with-printer: the CUPS scheduler did not start" >&2
  cat "$state/log/cupsd.out" "$state/log/error_log" 2>/dev/null >&2
  exit 1
fi

if [ "$mode" = pdf ] || [ "$mode" = rejecting ]; then
  lpadmin -p FormwellPDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E -o PageSize=Letter -o Label=2 \
    2> >(grep -v "deprecated" >&2) || exit 1
  lpadmin -d FormwellPDF || exit 1
  if [ "$mode" = rejecting ]; then cupsreject FormwellPDF || exit 1; fi
fi

# cups-pdf writes into the PDF folder of the job's user.
home="$(getent passwd "$(id -un)" | cut -d: -f6)"
export FW_PDF_DIR="${home:-$HOME}/PDF"
mkdir -p "$FW_PDF_DIR"

fw_ensure_prefix
# A fresh server, so that Wine takes the printers from this scheduler.
wineserver -k >/dev/null 2>&1 || true
fw_start_wine
out="$(mktemp)"
wine "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
if [ $rc -ne 0 ] && [ -s "$state/log/error_log" ]; then
  echo "-- CUPS error log:"
  cat "$state/log/error_log"
fi
exit $rc
