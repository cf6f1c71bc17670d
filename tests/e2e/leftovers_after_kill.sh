#!/usr/bin/env bash
# A Save As to a new name killed in the middle of its write leaves its hidden copy, the copy's journal and
# the new name's lock beside the target: the next start removes them, and nothing else. Files the program
# makes are the user's alone (0600); an existing diary keeps its own mode.
source "$(dirname "$0")/e2e_lib.sh"

diary="$WORK/long.dry"
make_diary "$diary" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1);
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3999)
INSERT INTO Diary SELECT date('2000-01-01', '+' || i || ' days'), 1, replace(hex(zeroblob(750)), '00', 'word ') || char(13), 0 FROM n;
SQL
chmod 0644 "$diary"
recovery="$XDG_STATE_HOME/Veldrin/recovery"
leftovers() { ls -A "$WORK" | grep -E '^\.copy\.dry-|^copy\.dry\.lck$' || true; }
# File > Save As... to $WORK/copy.dry from the window $frame.
save_as_copy() {
  focus "$frame"
  xdotool key alt+f
  sleep 0.3
  xdotool key a
  focus "$(wait_window '^Save As$')"
  xdotool type --delay 5 "$WORK/copy"
  xdotool key Return
}

# A running instance with files of its own, which the next start must leave alone.
other="$WORK/other.dry"
make_diary "$other" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Other' || char(13), 0);
SQL
start_veldrin "$other"
running=$LAST_PID
wait_window "^$other\$" >/dev/null

start_veldrin "$diary"
first=$LAST_PID
frame="$(wait_window "^$diary\$")"
save_as_copy
for _ in $(seq 1 1000); do [ -n "$(leftovers | grep '^\.copy')" ] && break; sleep 0.01; done
sleep 0.05
kill -KILL "$first"
wait "$first" 2>/dev/null || true
[ -n "$(leftovers)" ] || fail "the kill came after the save: $(ls -A "$WORK" | tr '\n' ' ')"
[ ! -e "$WORK/copy.dry" ] || fail "the save finished before the kill"
own="$(ls -A "$recovery" 2>/dev/null | grep '^instance-.*\.files$' | tr '\n' ' ' || true)"

start_veldrin "$diary"
frame="$(wait_window "^$diary\$")"
sleep 0.5
[ -z "$(leftovers)" ] || fail "left after the next start: $(leftovers | tr '\n' ' ')"
[ -e "$other.lck" ] || fail "the running instance's lock went"
[ "$(echo $own | wc -w)" = 2 ] || fail "notes before the next start: $own"
notes="$(ls "$recovery" | grep '^instance-.*\.files$' | tr '\n' ' ')"
[ "$(echo $notes | wc -w)" = 2 ] || fail "notes after the next start: $notes"
kept=0
for note in $own; do [ -e "$recovery/$note" ] && kept=$((kept + 1)); done
[ "$kept" = 1 ] || fail "notes before: $own; after: $notes"
kill -KILL "$running"
wait "$running" 2>/dev/null || true

# The Save As again, to the end: the new file is the user's alone; the diary itself keeps its mode.
save_as_copy
for _ in $(seq 1 300); do [ "$(window_name "$frame")" = "$WORK/copy.dry" ] && break; sleep 0.1; done
[ "$(window_name "$frame")" = "$WORK/copy.dry" ] || fail "title after Save As: $(window_name "$frame")"
[ "$(stat -c %a "$WORK/copy.dry")" = 600 ] || fail "mode of the new file: $(stat -c %a "$WORK/copy.dry")"
[ "$(stat -c %a "$diary")" = 644 ] || fail "mode of the diary: $(stat -c %a "$diary")"
[ "$(sqlite3 "$WORK/copy.dry" "SELECT count(*) FROM Diary")" = 4000 ] || fail "the copy is not whole"
[ "$(ls -A "$WORK" | grep -c '^\.')" = 0 ] || fail "hidden files after the save: $(ls -A "$WORK" | tr '\n' ' ')"
echo "1 passed, 0 failed"
