#!/usr/bin/env bash
# Words that Qt takes for its own options ("-reverse", "-platform offscreen") are the diary's name like
# any other command line: the diary of that name opens, on this display. Had Qt seen them, it would have
# mirrored the layout and opened the last diary, or started on no display at all.
source "$(dirname "$0")/e2e_lib.sh"

make_option_diary() {
  make_diary "$1" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Named like an option' || char(13), 0);
SQL
}

cd "$WORK"
make_option_diary "$WORK/-reverse"
make_option_diary "$WORK/-platform offscreen"

start_veldrin -reverse
wait_window "^$WORK/-reverse\$" >/dev/null
kill "$LAST_PID"

start_veldrin -platform offscreen
wait_window "^$WORK/-platform offscreen\$" >/dev/null
kill "$LAST_PID"
echo "2 passed, 0 failed"
