#!/usr/bin/env bash
# Two instances, each with a diary never saved, are killed: the next start offers both, one after the
# other, newest first.
source "$(dirname "$0")/e2e_lib.sh"

recovery="$XDG_STATE_HOME/Veldrin/recovery"
pids=()
for words in "Older words" "Newer words"; do
  start_veldrin
  pids+=("$LAST_PID")
  frame="$(wait_window '^New Diary$')"
  focus "$frame"
  xdotool type --delay 15 "$words"
  for _ in $(seq 1 100); do ls "$recovery"/new-diary-"$LAST_PID"-*.dry >/dev/null 2>&1 && break; sleep 0.1; done
  ls "$recovery"/new-diary-"$LAST_PID"-*.dry >/dev/null 2>&1 || fail "no recovery file of $LAST_PID"
  sleep 1.1  # the second one's changes are the newer by a second
done
sleep 0.5
for pid in "${pids[@]}"; do kill -KILL "$pid"; wait "$pid" 2>/dev/null || true; done

start_veldrin
third=$LAST_PID
first="$(wait_window '^Question$')"
focus "$first"
xdotool key Escape  # No: set aside
second=""
for _ in $(seq 1 100); do
  second="$(xdotool search --onlyvisible --name '^Question$' 2>/dev/null | grep -vx "$first" | tail -n 1 || true)"
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] || fail "only one of the two diaries was offered"
focus "$second"
xdotool key Return  # Yes: restore
restored="$(wait_window '^New Diary\*$')"
focus "$restored"
xdotool key ctrl+a ctrl+c
sleep 0.3
text="$(xclip -selection clipboard -o 2>/dev/null || true)"
case "$text" in *"Older words"*) ;; *) fail "the second question did not restore the older diary: $text" ;; esac
case "$text" in *"Newer words"*) fail "the newer diary was restored too: $text" ;; esac
[ "$(ls "$recovery" | grep -Ec '^new-diary-[0-9]{4}-[0-9]{2}-[0-9]{2}_')" = 1 ] || fail "the declined one is not set aside: $(ls -A "$recovery" | tr '\n' ' ')"
kill -KILL "$third"  # the restored diary is unsaved: a polite end would ask about it
wait "$third" 2>/dev/null || true
echo "1 passed, 0 failed"
