#!/usr/bin/env bash
# LANGUAGE lists languages by preference: the program speaks the first one it has, in its own texts (the
# new diary's title) and in Qt's (the open dialog's title).
source "$(dirname "$0")/e2e_lib.sh"

# Waits for a visible window named exactly $1 and prints its id; xdotool's own search matches no
# character beyond ASCII.
wait_window_named() {
  local id
  for _ in $(seq 1 150); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  fail "no window named '$1' (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
}

try_list() {
  local list="$1" lang="$2" title="$3" open="$4"
  LANGUAGE="$list" LANG="$lang" LC_ALL= start_veldrin
  local pid="$LAST_PID" frame dialog
  frame="$(wait_window_named "$title")"
  focus "$frame"
  xdotool key ctrl+o
  dialog="$(wait_window_named "$open")"
  focus "$dialog"
  xdotool key Escape
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

try_list "fr:de" "fr_FR.UTF-8" "Neues Tagebuch" "Öffnen"
try_list "pt_BR:ru" "pt_BR.UTF-8" "Новый дневник" "Открыть"
try_list "es_ES:fr:de" "C.UTF-8" "Neues Tagebuch" "Öffnen"
try_list "fr:en_GB:de" "de_DE.UTF-8" "New Diary" "Open"
echo "1 passed, 0 failed"
