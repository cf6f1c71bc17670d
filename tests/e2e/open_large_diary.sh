#!/usr/bin/env bash
# A 40-year diary in the real program: killed while the rest of the diary is still being read, the file
# is as it was; typed into and saved right after its window shows, every other day stays as stored.
#   open_large_diary.sh <veldrin> <make_diary>
source "$(dirname "$0")/e2e_lib.sh"
MAKE_DIARY="$2"

diary="$WORK/decades.dry"
"$MAKE_DIARY" "$diary" 14600 || fail "make_diary failed"
runs() { sqlite3 "$diary" "SELECT curday, code, hex(strdata), keyid FROM Diary WHERE curday <> '$1' ORDER BY curday, code" | md5sum; }
last="$(sqlite3 "$diary" "SELECT max(curday) FROM Diary")"
stored="$(runs "$last")"
bytes="$(md5sum <"$diary")"

start_veldrin "$diary"
wait_window '^.*decades\.dry$' >/dev/null
kill -9 "$LAST_PID"
wait "$LAST_PID" 2>/dev/null || true
[ "$(md5sum <"$diary")" = "$bytes" ] || fail "a kill during the load changed the file"
for entry in "$WORK"/.decades* "$WORK"/decades.dry-*; do
  [ -e "$entry" ] && fail "the kill left $entry"
done

start_veldrin "$diary"
frame="$(wait_window '^.*decades\.dry$')"
focus "$frame"
xdotool type --delay 5 "Zzz"
xdotool key ctrl+s
for _ in $(seq 1 100); do [ "$(window_name "$frame")" = "$diary" ] && break; sleep 0.1; done
[ "$(window_name "$frame")" = "$diary" ] || fail "title after saving: $(window_name "$frame")"
[ "$(runs "$last")" = "$stored" ] || fail "days other than the last one changed"
text="$(sqlite3 "$diary" "SELECT group_concat(strdata, '') FROM (SELECT strdata FROM Diary WHERE curday = '$last' ORDER BY code)")"
case "$text" in *Zzz*) ;; *) fail "the typed text is not in the last day" ;; esac
[ "$(sqlite3 "$diary" "SELECT count(DISTINCT curday) FROM Diary")" = "14600" ] || fail "days lost"
echo "1 passed, 0 failed"
