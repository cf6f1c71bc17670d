#!/bin/sh
# Starts a CUPS scheduler of the test's own, as root or as any user: its configuration, state, spool and
# logs live in one new folder, it listens only on a socket there, and its one queue "VeldrinPDF" (the
# cups-pdf driver's PPD) turns every job into a PDF file in the folder's "out".
#   private_cups.sh start [OWNER_PID]   prints the folder; CUPS_SERVER=<folder>/cups.sock reaches the
#                                       scheduler, which stops by itself once OWNER_PID has ended
#   private_cups.sh stop FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

start() {
  owner=${1:-}
  # cupsd and lpadmin live in sbin, which an ordinary user's PATH may lack.
  PATH="$PATH:/usr/sbin:/sbin"
  for tool in cupsd:cups lpadmin:cups-client gs:ghostscript; do
    command -v "${tool%%:*}" >/dev/null 2>&1 ||
      { echo "${tool%%:*} is missing (Debian package ${tool#*:})" >&2; exit 77; }
  done
  [ -r "$ppd" ] || { echo "$ppd is missing (Debian package printer-driver-cups-pdf)" >&2; exit 77; }
  # In /tmp whatever TMPDIR says: a socket's path holds at most 107 bytes, and when root starts the
  # scheduler its filters run as "lp", which must reach the spool.
  base=$(mktemp -d /tmp/vcups.XXXXXX)
  trap 'stop "$base"' EXIT
  chmod 0755 "$base"
  mkdir -p "$base/bin/backend" "$base/spool/temp" "$base/cache" "$base/log" "$base/out" "$base/ppd"
  for d in filter cgi-bin daemon monitor notifier driver; do ln -s "/usr/lib/cups/$d" "$base/bin/$d"; done
  install -m 0700 "$here/veldrin-pdf-backend.sh" "$base/bin/backend/veldrin-pdf"
  chmod 0777 "$base/spool/temp"
  cat > "$base/cups-files.conf" <<CONF
ServerRoot $base
StateDir $base
CacheDir $base/cache
DataDir /usr/share/cups
ServerBin $base/bin
RequestRoot $base/spool
TempDir $base/spool/temp
AccessLog $base/log/access_log
ErrorLog $base/log/error_log
PageLog $base/log/page_log
Printcap $base/printcap
FileDevice No
CONF
  cat > "$base/cupsd.conf" <<CONF
Listen $base/cups.sock
Browsing No
DefaultAuthType None
WebInterface No
LogLevel info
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
  cupsd -f -c "$base/cupsd.conf" -s "$base/cups-files.conf" >"$base/log/cupsd.out" 2>&1 &
  echo $! > "$base/cupsd.pid"
  i=0
  while [ ! -S "$base/cups.sock" ]; do
    i=$((i + 1))
    [ $i -le 200 ] || { echo "cupsd did not start:" >&2; cat "$base/log/"* >&2; exit 1; }
    sleep 0.05
  done
  # The driver's PPD, as cups-pdf's own queue has it; lpadmin says such drivers are deprecated.
  CUPS_SERVER="$base/cups.sock" lpadmin -p VeldrinPDF -E -v "veldrin-pdf:$base/out" -P "$ppd" 2>/dev/null
  CUPS_SERVER="$base/cups.sock" lpadmin -d VeldrinPDF
  trap - EXIT
  # A test killed on a time-out does not leave its scheduler running.
  if [ -n "$owner" ]; then
    (while kill -0 "$owner" 2>/dev/null; do sleep 1; done; stop "$base") </dev/null >/dev/null 2>&1 &
  fi
  echo "$base"
}

stop() {
  base=$1
  if [ -f "$base/cupsd.pid" ]; then
    pid=$(cat "$base/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    # It writes its state on the way out: the folder goes after it.
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do i=$((i + 1)); sleep 0.05; done
  fi
  rm -rf "$base"
}

case "${1:-}" in
  start) start "${2:-}" ;;
  stop) stop "$2" ;;
  *) echo "usage: $0 start | stop FOLDER" >&2; exit 2 ;;
esac
