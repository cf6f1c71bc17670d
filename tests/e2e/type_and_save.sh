#!/usr/bin/env bash
# Two paragraphs typed into a new diary and saved through the save dialog end up as rows of the file.
source "$(dirname "$0")/e2e_lib.sh"

start_veldrin
frame="$(wait_window '^New Diary$')"
focus "$frame"
xdotool type --delay 15 "First paragraph"
xdotool key Return
xdotool type --delay 15 "Second one"
sleep 0.3
[ "$(window_name "$frame")" = "New Diary*" ] || fail "title after typing: $(window_name "$frame")"

target="$WORK/typed.dry"
xdotool key ctrl+s
dialog="$(wait_window 'Save')"
focus "$dialog"
xdotool type --delay 10 "$WORK/typed"
xdotool key Return
for _ in $(seq 1 50); do [ "$(window_name "$frame")" = "$target" ] && break; sleep 0.1; done
[ "$(window_name "$frame")" = "$target" ] || fail "title after saving: $(window_name "$frame")"

rows="$(sqlite3 "$target" "SELECT curday || '|' || code || '|' || replace(strdata, char(13), '<CR>') || '|' || keyid FROM Diary ORDER BY curday, code")"
today="$(date +%Y-%m-%d)"
expected="$today|1|First paragraph<CR>|0
$today|2|Second one<CR>|0"
[ "$rows" = "$expected" ] || fail "rows of the file: $rows"
[ "$(sqlite3 "$target" "SELECT strval FROM DiaryInfo WHERE keyid='diaryver'")" = "1" ] || fail "no version row"
[ "$(sqlite3 "$target" "SELECT count(*) FROM KeyGroups")" = "3" ] || fail "themes not stored"
grep -q "lastfilefull=$target" "$XDG_CONFIG_HOME/Veldrin/Veldrin.conf" || fail "last file not stored"
echo "1 passed, 0 failed"
