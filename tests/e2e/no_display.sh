#!/usr/bin/env bash
# Without a display to reach, the program says so in one line on standard error, in the interface
# language, and ends with exit code 4; it writes no crash report. Runs without Xvfb.
source "$(dirname "$0")/e2e_lib.sh"

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

check() {  # display language expected-line
  local display="$1" language="$2" expected="$3" status=0
  if [ -n "$display" ]; then export DISPLAY="$display"; else unset DISPLAY; fi
  LANGUAGE="$language" "$VELDRIN" "some diary.dry" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 4 ] || fail "DISPLAY='$display': exit status $status, expected 4 (stderr: $(cat "$WORK/err"))"
  [ "$(cat "$WORK/err")" = "$expected" ] || fail "DISPLAY='$display': standard error: $(cat "$WORK/err")"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "DISPLAY='$display': not one line"
  [ ! -s "$WORK/out" ] || fail "DISPLAY='$display': standard output: $(cat "$WORK/out")"
  if compgen -G "$TMPDIR/dmp*" >/dev/null; then fail "DISPLAY='$display': a crash report was written"; fi
}

check "" "" "veldrin: cannot connect to a display"
check ":97" "" "veldrin: cannot connect to a display"
check ":97" "de" "veldrin: keine Verbindung zu einem Display möglich"
check "" "ru" "veldrin: не удаётся подключиться к дисплею"
echo "4 passed, 0 failed"
