#!/usr/bin/env bash
# An encrypted 20-year diary killed (SIGKILL) again and again while it saves: every time the old or the
# new file is there and opens with its password, and no half-written file is left beside it.
#   encrypted_kill_loop.sh <veldrin> <make_diary>
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/encryption_lib.sh"
MAKE_DIARY="$2"

diary="$WORK/years.dry"
"$MAKE_DIARY" "$diary" 7300 || fail "make_diary failed"
days="$(sqlite3 "$diary" "SELECT count(DISTINCT curday) FROM Diary")"

start_veldrin "$diary"
pid=$LAST_PID
frame="$(wait_window "^$diary\$")"
file_menu "$frame" w
answer_new_password "kill safe" "Set password"
wait_encrypted "$diary"
for _ in $(seq 1 100); do [ -z "$(ls -A "$WORK" | grep '^\.years' || true)" ] && break; sleep 0.1; done
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true

# Opens the diary with its password and waits for its window; a recovery offered is declined.
open_diary() {
  start_veldrin "$diary"
  pid=$LAST_PID
  answer_password "kill safe"
  local id=""
  for _ in $(seq 1 300); do
    id="$(xdotool search --onlyvisible --name "^$diary\$" 2>/dev/null | tail -n 1 || true)"
    [ -n "$id" ] && break
    if xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; then fail "round $round: $(message_text Error)"; fi
    if question="$(xdotool search --onlyvisible --name '^Question$' 2>/dev/null | tail -n 1)" && [ -n "$question" ]; then
      focus "$question"; xdotool key Escape
    fi
    sleep 0.1
  done
  [ -n "$id" ] || fail "round $round: the diary did not open"
  frame="$id"
}

rounds=14
cut=0
for round in $(seq 1 $rounds); do
  open_diary
  # Taking the lock removed what a killed save left beside the diary.
  leftovers="$(ls -A "$WORK" | grep '^\.years' || true)"
  [ -z "$leftovers" ] || fail "round $round: left beside the diary: $leftovers"
  focus "$frame"
  xdotool type --delay 5 "k"
  xdotool key ctrl+s
  sleep "0.$(printf '%03d' $((RANDOM % 250)))"
  kill -KILL "$pid"; wait "$pid" 2>/dev/null || true
  if ls -A "$WORK" | grep -q '^\.years'; then cut=$((cut + 1)); fi
  is_encrypted "$diary" || fail "round $round: the diary is not an encrypted diary"
done
echo "saves cut short by the kill with their new file half written: $cut of $rounds"

# Every day is still there; the marks typed are those of the saves that finished.
round=last
open_diary
file_menu "$frame" v
answer_password "kill safe"
wait_encrypted "$diary" plain
sleep 0.5
[ "$(sqlite3 "$diary" "SELECT count(DISTINCT curday) FROM Diary WHERE curday <> date('now', 'localtime')")" = "$days" ] ||
  fail "days after the kills: $(sqlite3 "$diary" "SELECT count(DISTINCT curday) FROM Diary")"
marks="$(sqlite3 "$diary" "SELECT group_concat(strdata, '') FROM Diary WHERE curday = date('now', 'localtime')")"
[[ "$marks" =~ ^k{0,$rounds}$'\r'?$ ]] || fail "today holds: $marks"
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
echo "1 passed, 0 failed"
