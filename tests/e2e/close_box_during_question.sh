#!/usr/bin/env bash
# SIGTERM brings the save question for unsaved words; a click on the close box while it is up changes
# nothing (one question at a time), and the answer still decides: Cancel keeps the program, No ends it.
# Usage: close_box_during_question.sh VELDRIN CLOSE_BOX
source "$(dirname "$0")/e2e_lib.sh"
CLOSE_BOX="$2"

start_veldrin
pid=$LAST_PID
frame="$(wait_window '^New Diary$')"
focus "$frame"
xdotool type --delay 15 "unsaved words"
sleep 0.3

kill -TERM "$pid"
question="$(wait_window '^Question$')"
"$CLOSE_BOX" "$frame"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the close box ended the program while the save question was up"
[ -n "$(xdotool search --onlyvisible --name '^Question$' 2>/dev/null)" ] || fail "the question went away"
[ "$(xdotool search --onlyvisible --name '^Question$' | wc -l)" = 1 ] || fail "more than one question"
focus "$question"
xdotool key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Cancel did not keep the program"
[ "$(window_name "$frame")" = "New Diary*" ] || fail "title after Cancel: $(window_name "$frame")"

# The close box on its own asks again; a second SIGTERM while that question is up changes nothing either.
"$CLOSE_BOX" "$frame"
question="$(wait_window '^Question$')"
kill -TERM "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "SIGTERM ended the program while the save question was up"
focus "$question"
xdotool key alt+n
status=0
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit code after No: $status"
echo "1 passed, 0 failed"
