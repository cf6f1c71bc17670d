#!/usr/bin/env bash
# A diary named on the command line opens; Select All and Copy put its text on the clipboard; a
# second instance on the same file opens it read-only.
source "$(dirname "$0")/e2e_lib.sh"

diary="$WORK/my diary.dry"
make_diary "$diary" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Morning ', 0), ('2024-03-01', 2, 'walk', 1), ('2024-03-01', 3, char(13), 0);
INSERT INTO Diary VALUES ('2024-03-02', 1, 'Rain all day' || char(13), 0);
SQL

# Unquoted words with a blank: the command line is one file name.
start_veldrin $diary
frame="$(wait_window "^$WORK/my diary.dry\$")"
focus "$frame"
xdotool key ctrl+a
xdotool key ctrl+c
sleep 0.5
clip="$(xclip -o -selection clipboard | od -An -c | tr -s ' \n' ' ')"
# Opening shows today: its empty page ends the diary, and Select All takes its paragraph end too.
expected="$(printf 'Morning walk\r\nRain all day\r\n\r\n' | od -An -c | tr -s ' \n' ' ')"
[ "$clip" = "$expected" ] || fail "clipboard: $clip"

start_veldrin "$diary"
notice="$(wait_window '^Error$')"
focus "$notice"
xdotool key Return
second="$(wait_window ' - Read only$')"
[ "$(window_name "$second")" = "$diary - Read only" ] || fail "second title: $(window_name "$second")"
[ "$(window_name "$frame")" = "$diary" ] || fail "first instance changed: $(window_name "$frame")"
echo "1 passed, 0 failed"
