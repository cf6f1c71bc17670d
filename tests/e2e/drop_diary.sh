#!/usr/bin/env bash
# A diary file dragged from another program and dropped on the window opens after the save question, as
# Open would open it, under its exact name even when that is not UTF-8; a text file is not taken.
# Usage: drop_diary.sh VELDRIN DRAG_SOURCE
source "$(dirname "$0")/e2e_lib.sh"
DRAG_SOURCE="$2"

first="$WORK/first.dry"
make_diary "$first" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'First diary' || char(13), 0);
SQL
dropped="$(printf '%s/tagebuch\xe4.dry' "$WORK")"
make_diary "$dropped" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0);
INSERT INTO Diary VALUES ('2024-03-02', 1, 'Dropped diary' || char(13), 0);
SQL
notes="$WORK/notes.txt"
echo "notes" >"$notes"

start_veldrin "$first"
frame="$(wait_window "^$first\$")"
focus "$frame"
xdotool type --delay 15 "unsaved words"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$frame")"
target_x=$((X + WIDTH / 2)) target_y=$((Y + HEIGHT / 2))

# Drags file from the source window onto the middle of the diary window; prints what the source saw.
drag() {
  "$DRAG_SOURCE" "$1" >"$WORK/drag.out" 2>"$WORK/drag.err" &
  local source_pid=$!
  wait_window '^drag source$' >/dev/null
  xdotool mousemove 60 60 mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((60 + (target_x - 60) * step / 6)) $((60 + (target_y - 60) * step / 6))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 1 50); do kill -0 "$source_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$source_pid" 2>/dev/null || true
  wait "$source_pid" 2>/dev/null || true
  cat "$WORK/drag.out"
}

got="$(drag "$notes")"; [ "$got" = "ignored" ] || fail "a text file was taken: $got"
sleep 0.5
[ "$(window_name "$frame")" = "$first*" ] || fail "title after the text file: $(window_name "$frame")"

[ "$(drag "$dropped")" = "dropped" ] || fail "the diary file was not taken: $(cat "$WORK/drag.out")"
question="$(wait_window '^Question$')"
focus "$question"
xdotool key alt+n
for _ in $(seq 1 50); do case "$(window_name "$frame")" in "$WORK/tagebuch"*) break ;; esac; sleep 0.1; done
case "$(window_name "$frame")" in "$WORK/tagebuch"*.dry) ;; *) fail "title after the drop: $(window_name "$frame")" ;; esac

# The diary shown is that very file: a save writes into it.
focus "$frame"
xdotool type --delay 15 "saved"
xdotool key ctrl+s
for _ in $(seq 1 100); do case "$(window_name "$frame")" in *'*') sleep 0.1 ;; *) break ;; esac; done
text="$(sqlite3 -cmd ".timeout 3000" "$dropped" "SELECT group_concat(strdata, '') FROM (SELECT strdata FROM Diary ORDER BY curday, code)")"
case "$text" in *"Dropped diary"*saved*) ;; *) fail "the dropped file holds: $text" ;; esac
[ "$(sqlite3 "$first" "SELECT group_concat(strdata, '') FROM Diary")" = "$(printf 'First diary\r')" ] || fail "the first diary changed"
echo "1 passed, 0 failed"
