#!/usr/bin/env bash
# Words typed and not saved survive a kill: a few seconds after the last key they are in a recovery file,
# a second instance on the same diary leaves that file alone, and after a SIGKILL the next start offers
# them back. Saving them also leaves a backup of the diary as it was.
source "$(dirname "$0")/e2e_lib.sh"

diary="$WORK/journal.dry"
make_diary "$diary" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Old entry' || char(13), 0);
SQL
recovery="$XDG_STATE_HOME/Veldrin/recovery"
backups="$XDG_DATA_HOME/Veldrin/backups"
words="Words typed before the crash"

start_veldrin "$diary"
first=$LAST_PID
frame="$(wait_window "^$diary\$")"
focus "$frame"
xdotool type --delay 15 "$words"

file=""
for _ in $(seq 1 100); do
  file="$(ls "$recovery"/journal-*-"$first"-*.dry 2>/dev/null | head -n 1 || true)"
  [ -n "$file" ] && break
  sleep 0.1
done
[ -n "$file" ] || fail "no recovery file in $recovery: $(ls -a "$recovery" 2>&1 | tr '\n' ' ')"
sleep 0.5  # a write still in flight settles
text="$(sqlite3 "$file" "SELECT group_concat(strdata, '') FROM (SELECT strdata FROM Diary ORDER BY curday, code)")"
case "$text" in *"$words"*) ;; *) fail "recovery file holds: $text" ;; esac
[ "$(sqlite3 "$file" "SELECT strval FROM DiaryInfo WHERE keyid='recoverypid'")" = "$first" ] || fail "writer pid not recorded"
[ "$(sqlite3 "$file" "SELECT strval FROM DiaryInfo WHERE keyid='recoveryof'")" = "$diary" ] || fail "diary not recorded"
before="$(stat -c '%i %Y %s' "$file") $(md5sum <"$file")"

# A second instance gets the diary read-only and never touches the first one's recovery file.
start_veldrin "$diary"
second=$LAST_PID
notice="$(wait_window '^Error$')"
focus "$notice"
xdotool key Return
wait_window ' - Read only$' >/dev/null
sleep 1
[ "$(stat -c '%i %Y %s' "$file") $(md5sum <"$file")" = "$before" ] || fail "the second instance changed the recovery file"
# Beside each running instance's note of its files (instance-*.files): the first one's file and its lock.
[ "$(ls -A "$recovery" | grep -vc '^instance-.*\.files$')" = 2 ] || fail "recovery folder after the second start: $(ls -A "$recovery" | tr '\n' ' ')"
kill -KILL "$second"
wait "$second" 2>/dev/null || true

kill -KILL "$first"
wait "$first" 2>/dev/null || true
[ -f "$file" ] || fail "the recovery file went with the killed instance"

start_veldrin "$diary"
question="$(wait_window '^Question$')"
focus "$question"
xdotool key Return  # Yes: restore
restored="$(wait_window "^$diary\\*\$")"
focus "$restored"
[ ! -e "$file" ] || fail "the restored recovery file is still there"
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(window_name "$restored")" = "$diary" ] && break; sleep 0.1; done
[ "$(window_name "$restored")" = "$diary" ] || fail "title after saving: $(window_name "$restored")"

saved="$(sqlite3 "$diary" "SELECT group_concat(strdata, '') FROM (SELECT strdata FROM Diary ORDER BY curday, code)")"
case "$saved" in *"Old entry"*"$words"*) ;; *) fail "the saved diary holds: $saved" ;; esac
[ -z "$(ls -A "$recovery" 2>/dev/null | grep -v '^instance-.*\.files$')" ] || fail "recovery files left after saving: $(ls -A "$recovery" | tr '\n' ' ')"
[ "$(ls -A "$recovery" | grep -c '^instance-.*\.files$')" = 1 ] || fail "the killed instances' notes are still there: $(ls -A "$recovery" | tr '\n' ' ')"

backup="$(ls "$backups"/journal-*.dry 2>/dev/null)"
[ "$(echo "$backup" | grep -c .)" = 1 ] || fail "backups: $backup"
[ "$(sqlite3 "$backup" "SELECT group_concat(strdata, '') FROM Diary")" = "$(printf 'Old entry\r')" ] || fail "backup content"
echo "1 passed, 0 failed"
