#!/usr/bin/env bash
# One diary on two computers through a real sync engine: two Syncthing instances keep a folder equal
# between two homes; a Veldrin on each edits other days and the same day. First one saves, and the other,
# with unsaved changes, merges what arrives and saves; then both save while the sync is stopped, and the
# conflict copy Syncthing makes is merged in. Both folders end up holding every word typed on either
# side, the day changed on both sides holding both versions.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/syncthing_lib.sh"

set_up_two_computers desk laptop
desk="$WORK/desk/sync/journal.dry"
laptop="$WORK/laptop/sync/journal.dry"
make_diary "$desk" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 1);
INSERT INTO Diary VALUES ('2024-03-01', 1, 'Monday.' || char(13), 0), ('2024-03-02', 1, 'Tuesday.' || char(13), 0),
  ('2024-03-03', 1, 'Wednesday.' || char(13), 0);
SQL
wait_until 90 "the diary did not reach the laptop" same_file "$desk" "$laptop"

text_of() { sqlite3 "$1" "SELECT group_concat(strdata, '') FROM (SELECT strdata FROM Diary ORDER BY curday, code)" | tr '\r' '|'; }
day_of() { sqlite3 "$1" "SELECT group_concat(strdata, '') FROM (SELECT strdata FROM Diary WHERE curday = '$2' ORDER BY code)" | tr '\r' '|'; }

start_on() {
  on_computer "$1" start_veldrin "$2"
  printf -v "PID_$1" '%s' "$LAST_PID"
}
window_of() { wait_window "^$1\\*?\$"; }
# The question window of the instance with that pid, when it shows one.
question_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Question$' 2>/dev/null | head -n 1 || true; }
title_is() { [ "$(window_name "$1")" = "$2" ]; }
has_question() { [ -n "$(question_of "$1")" ]; }
# Presses a key in that question window once it has the focus: a question the other instance brings
# up at the same time takes the focus as it shows.
answer() {
  sleep 0.5
  focus "$1"
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && xdotool key "$2"
  sleep 0.3
}

start_on desk "$desk"
start_on laptop "$laptop"
desk_window="$(window_of "$desk")"
laptop_window="$(window_of "$laptop")"

# ---- the laptop types without saving; the desk saves first
focus "$laptop_window"
xdotool key ctrl+Home Down End
xdotool type --delay 15 " Laptop on Tuesday."
xdotool key Down End
xdotool type --delay 15 " Laptop on Wednesday."
focus "$desk_window"
xdotool key ctrl+Home End
xdotool type --delay 15 " Desk on Monday."
xdotool key Down Down End
xdotool type --delay 15 " Desk on Wednesday."
xdotool key ctrl+s
wait_until 20 "the desk's save did not end" title_is "$desk_window" "$desk"
wait_until 90 "the desk's save did not reach the laptop" same_file "$desk" "$laptop"

# The laptop has unsaved changes: the merge is offered at once. Merge, then save.
wait_until 30 "the laptop offered no merge" has_question "$PID_laptop"
for _ in $(seq 1 20); do
  has_question "$PID_laptop" || break
  answer "$(question_of "$PID_laptop")" Return
done
wait_window '^Days with both versions$' >/dev/null
focus "$laptop_window"
xdotool key ctrl+s
wait_until 20 "the laptop's save did not end" title_is "$laptop_window" "$laptop"
[ -z "$(question_of "$PID_laptop")" ] || fail "the laptop asked again after its merge"
wait_until 90 "the merged diary did not reach the desk" same_file "$laptop" "$desk"

merged="$(text_of "$desk")"
for words in "Desk on Monday." "Laptop on Tuesday." "Desk on Wednesday." "Laptop on Wednesday." "The other version"; do
  case "$merged" in *"$words"*) ;; *) fail "the merged diary lacks '$words': $merged" ;; esac
done
[ "$(day_of "$desk" 2024-03-01)" = "Monday. Desk on Monday.|" ] || fail "Monday: $(day_of "$desk" 2024-03-01)"
[ "$(day_of "$desk" 2024-03-02)" = "Tuesday. Laptop on Tuesday.|" ] || fail "Tuesday: $(day_of "$desk" 2024-03-02)"
wednesday="$(day_of "$desk" 2024-03-03)"
case "$wednesday" in "Wednesday. Laptop on Wednesday.|"*"|Wednesday. Desk on Wednesday.|") ;;
  *) fail "Wednesday should hold both versions: $wednesday" ;; esac

# The desk had nothing unsaved: it shows the merged diary, loaded again in place, and asks nothing.
wait_until 20 "the desk does not show the merged diary" bash -c "
  xdotool windowactivate --sync $desk_window 2>/dev/null || xdotool windowfocus --sync $desk_window
  xdotool key ctrl+a ctrl+c; sleep 0.3
  xclip -o -selection clipboard 2>/dev/null | grep -q 'Laptop on Tuesday'"
[ -z "$(question_of "$PID_desk")" ] || fail "the desk asked a question"
title_is "$desk_window" "$desk" || fail "the desk's title: $(window_name "$desk_window")"

# ---- both save while the sync is stopped: Syncthing keeps one and makes the other a conflict copy
stop_syncthing laptop
focus "$desk_window"
xdotool key ctrl+Home End Return
xdotool type --delay 15 "Desk again on Monday."
xdotool key ctrl+s
wait_until 20 "the desk's second save did not end" title_is "$desk_window" "$desk"
sleep 1.2  # the laptop's save is the newer one: its file wins, the desk's becomes the conflict copy
focus "$laptop_window"
xdotool key ctrl+Home Down End Return
xdotool type --delay 15 "Laptop again on Tuesday."
xdotool key ctrl+s
wait_until 20 "the laptop's second save did not end" title_is "$laptop_window" "$laptop"
start_syncthing laptop

# Each instance offers the conflict copy: the desk merges it and saves, the laptop leaves it for now.
copies() { ls "$WORK/desk/sync" "$WORK/laptop/sync" 2>/dev/null | grep -c 'sync-conflict-.*\.dry$' || true; }
merged_copy=""
for _ in $(seq 1 450); do
  q="$(question_of "$PID_desk")"
  if [ -n "$q" ]; then answer "$q" Return; [ -n "$(question_of "$PID_desk")" ] || merged_copy=yes; continue; fi
  q="$(question_of "$PID_laptop")"
  if [ -n "$q" ]; then answer "$q" Escape; continue; fi
  if [ -n "$merged_copy" ] && title_is "$desk_window" "$desk*"; then
    focus "$desk_window"
    [ "$(xdotool getwindowfocus)" = "$desk_window" ] && xdotool key ctrl+s
  fi
  if [ -n "$merged_copy" ] && [ "$(copies)" = 0 ] && same_file "$desk" "$laptop" &&
     title_is "$desk_window" "$desk" && title_is "$laptop_window" "$laptop"; then break; fi
  sleep 0.2
done
[ -n "$merged_copy" ] || fail "no conflict copy was offered on the desk: $(ls "$WORK/desk/sync" | tr '\n' ' ')"
[ "$(copies)" = 0 ] || fail "conflict copies left: $(ls "$WORK/desk/sync" "$WORK/laptop/sync" | tr '\n' ' ')"
same_file "$desk" "$laptop" || fail "the two computers hold different diaries: $(text_of "$desk") / $(text_of "$laptop")"
ls "$WORK/desk/data/Veldrin/backups/" | grep -q -- '-merged-' ||
  fail "the merged copy is not in the desk's backups: $(ls "$WORK"/*/data/Veldrin/backups/ | tr '\n' ' '); $(text_of "$desk")"

final="$(text_of "$laptop")"
for words in "Desk on Monday." "Laptop on Tuesday." "Desk on Wednesday." "Laptop on Wednesday." \
             "Desk again on Monday." "Laptop again on Tuesday."; do
  case "$final" in *"$words"*) ;; *) fail "the diary lacks '$words': $final" ;; esac
done
[ "$(day_of "$laptop" 2024-03-01)" = "Monday. Desk on Monday.|Desk again on Monday.|" ] ||
  fail "Monday after the conflict: $(day_of "$laptop" 2024-03-01)"
[ "$(day_of "$laptop" 2024-03-02)" = "Tuesday. Laptop on Tuesday.|Laptop again on Tuesday.|" ] ||
  fail "Tuesday after the conflict: $(day_of "$laptop" 2024-03-02)"
echo "1 passed, 0 failed"
