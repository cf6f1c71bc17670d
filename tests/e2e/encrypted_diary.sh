#!/usr/bin/env bash
# A password set on a diary through the File menu: the file, its recovery file, its backup and a crash
# report hold none of its words; reopening asks for the password ("Wrong password" and again after a miss);
# a second instance asks too and opens read-only; the password can be changed and removed again.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/encryption_lib.sh"

diary="$WORK/journal.dry"
make_diary "$diary" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Zebra crossing at dawn' || char(13), 0);
SQL
old_phrase="Zebra crossing at dawn"
typed="Quokka under the table"
# Everything the program writes: the diary's folder, settings, recovery files, backups, logs.
folders=("$WORK")

start_veldrin "$diary"
first=$LAST_PID
frame="$(wait_window "^$diary\$")"
file_menu "$frame" w
answer_new_password "first secret" "Set password"
wait_encrypted "$diary"
[ "$(stat -c %a "$diary")" = 600 ] || fail "mode of the encrypted diary: $(stat -c %a "$diary")"
sleep 0.3
[ "$(window_name "$frame")" = "$diary" ] || fail "title after setting the password: $(window_name "$frame")"

focus "$frame"
xdotool type --delay 15 "$typed"
recovery="$XDG_STATE_HOME/Veldrin/recovery"
for _ in $(seq 1 100); do ls "$recovery"/journal-*-"$first"-*.dry >/dev/null 2>&1 && break; sleep 0.1; done
file="$(ls "$recovery"/journal-*-"$first"-*.dry 2>/dev/null | head -n 1)"
[ -n "$file" ] || fail "no recovery file"
sleep 0.5
is_encrypted "$file" || fail "the recovery file is not encrypted"
[ "$(stat -c %a "$file")" = 600 ] || fail "mode of the recovery file"
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(window_name "$frame")" = "$diary" ] && break; sleep 0.1; done
backups="$(ls "$XDG_DATA_HOME"/Veldrin/backups/journal-*.dry 2>/dev/null)"
[ -n "$backups" ] || fail "no backup"
for b in $backups; do is_encrypted "$b" || fail "backup $b is not encrypted"; done
xdotool type --delay 15 " and more"
sleep 4  # a recovery file of the new words
for phrase in "$old_phrase" "$typed" "Zebra" "Quokka"; do
  found="$(files_holding "$phrase" "${folders[@]}")"
  [ -z "$found" ] || fail "files holding '$phrase': $found"
done

# A second instance asks for the password too and opens the diary read-only.
start_veldrin "$diary"
second=$LAST_PID
answer_password "first secret"
notice="$(wait_window '^Error$')"
focus "$notice"
xdotool key Return
wait_window ' - Read only$' >/dev/null
kill -KILL "$second"; wait "$second" 2>/dev/null || true

focus "$frame"
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(window_name "$frame")" = "$diary" ] && break; sleep 0.1; done
# A crash while the diary is open: its report holds nothing of the diary either.
kill -SEGV "$first"; wait "$first" 2>/dev/null || true
ls "$TMPDIR"/dmp*.tmp >/dev/null 2>&1 || fail "no crash report"
for phrase in "$old_phrase" "$typed" "Zebra" "Quokka"; do
  found="$(files_holding "$phrase" "${folders[@]}")"
  [ -z "$found" ] || fail "after the crash, files holding '$phrase': $found"
done
# The crashed instance leaves only its lock and its note of the files it made: a recovery file holds
# the unsaved, and after the save there was none.
[ -z "$(ls "$recovery" 2>/dev/null | grep -v -e '\.lck$' -e '^instance-.*\.files$' || true)" ] || fail "recovery files left: $(ls "$recovery")"

# Reopened: a wrong password says so and asks again.
start_veldrin "$diary"
third=$LAST_PID
answer_password "wrong secret"
text="$(message_text Error)"
[ "$text" = "Wrong password" ] || fail "after a wrong password: '$text'"
answer_password "first secret"
frame="$(wait_window "^$diary\$")"

# Change the password: the current one first, then the new one twice.
file_menu "$frame" h
answer_password "first secret"
answer_new_password "second secret" "Change password"
sleep 2
kill -TERM "$third"; wait "$third" 2>/dev/null || true
is_encrypted "$diary" || fail "not encrypted after the change"

start_veldrin "$diary"
fourth=$LAST_PID
answer_password "first secret"
[ "$(message_text Error)" = "Wrong password" ] || fail "the old password still opens the diary"
answer_password "second secret"
frame="$(wait_window "^$diary\$")"

# Remove it: the diary is a plain SQLite diary again, with every word.
file_menu "$frame" v
answer_password "second secret"
wait_encrypted "$diary" plain
saved="$(sqlite3 "$diary" "SELECT group_concat(strdata, '') FROM (SELECT strdata FROM Diary ORDER BY curday, code)")"
case "$saved" in *"$old_phrase"*"$typed and more"*) ;; *) fail "the plain diary holds: $saved" ;; esac
kill -TERM "$fourth"; wait "$fourth" 2>/dev/null || true
echo "1 passed, 0 failed"
