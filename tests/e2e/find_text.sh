#!/usr/bin/env bash
# Finding text with the real keyboard: Ctrl+F, typing, Enter and F3, Esc; the match is the selection
# that Ctrl+C copies. Matches run across stored theme runs and fold case in German and Russian.
source "$(dirname "$0")/e2e_lib.sh"

diary="$WORK/find.dry"
make_diary "$diary" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Morning ', 0), ('2024-03-01', 2, 'walk', 1), ('2024-03-01', 3, ' in the Straße' || char(13), 0);
INSERT INTO Diary VALUES ('2024-03-02', 1, 'Привет, morning' || char(13), 0);
SQL

copy_selection() {
  xdotool key ctrl+c
  sleep 0.4
  xclip -o -selection clipboard
}

start_veldrin "$diary"
frame="$(wait_window "^$diary\$")"
focus "$frame"

xdotool key ctrl+f
sleep 0.3
xdotool type --delay 50 "NING WA"
sleep 0.5
xdotool key Escape
sleep 0.3
[ "$(copy_selection)" = "ning wa" ] || fail "across theme runs: $(copy_selection)"

xdotool key ctrl+f
sleep 0.3
xdotool type --delay 50 "strasse"
sleep 0.5
xdotool key Escape
sleep 0.3
[ "$(copy_selection)" = "Straße" ] || fail "sharp s: $(copy_selection)"

xdotool key ctrl+f
sleep 0.3
xdotool type --delay 50 "ПРИВЕТ"
sleep 0.5
xdotool key Escape
sleep 0.3
[ "$(copy_selection)" = "Привет" ] || fail "Cyrillic: $(copy_selection)"

# F3 with the bar closed: the last search goes on round the diary.
xdotool key ctrl+f
sleep 0.3
xdotool type --delay 50 "morning"
sleep 0.5
xdotool key Return
sleep 0.3
xdotool key Escape
sleep 0.3
[ "$(copy_selection)" = "morning" ] || fail "Enter: $(copy_selection)"
xdotool key F3
sleep 0.4
[ "$(copy_selection)" = "Morning" ] || fail "F3, round the end: $(copy_selection)"
echo "1 passed, 0 failed"
