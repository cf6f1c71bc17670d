# Steps the end-to-end tests of encrypted diaries share; sourced after e2e_lib.sh.

MAGIC_HEX="56454c4452494e1a"  # "VELDRIN" 0x1A, the first bytes of an encrypted diary

is_encrypted() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "$MAGIC_HEX" ]; }

# Waits until the file at $1 is (or, with "plain" as $2, is no longer) encrypted.
wait_encrypted() {
  for _ in $(seq 1 100); do
    if [ "${2:-}" = plain ]; then ! is_encrypted "$1" && [ -s "$1" ] && return 0
    else is_encrypted "$1" && return 0; fi
    sleep 0.1
  done
  fail "$1 is not ${2:-encrypted}: $(head -c 16 "$1" | od -An -c)"
}

# Types $1 into the visible password dialog and confirms it.
answer_password() {
  local dialog
  dialog="$(wait_window '^Password$')"
  focus "$dialog"
  xdotool type --delay 10 "$1"
  xdotool key Return
}

# Types $1 twice into the new-password dialog captioned $2 and confirms it.
answer_new_password() {
  local dialog
  dialog="$(wait_window "^$2\$")"
  focus "$dialog"
  xdotool type --delay 10 "$1"
  xdotool key Tab
  xdotool type --delay 10 "$1"
  xdotool key Return
}

# The text of the visible message box captioned $1, selected with the mouse as a user would copy it; the
# box is then closed with Return.
message_text() {
  local box x y
  box="$(wait_window "^$1\$")"
  focus "$box"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  # The text starts right of the icon, on the first line.
  xdotool mousemove $((X + 80)) $((Y + 18)) click --repeat 3 --delay 80 1
  sleep 0.3
  xclip -o -selection primary 2>/dev/null || true
  focus "$box"
  xdotool key Return
}

# Runs a File menu item by its underlined letter.
file_menu() {
  focus "$1"
  xdotool key alt+f
  sleep 0.3
  xdotool key "$2"
}

# Every file under the folders given whose bytes hold the phrase $1 (shift it off first).
files_holding() {
  local phrase="$1"
  shift
  grep -rlaF -- "$phrase" "$@" 2>/dev/null || true
}
