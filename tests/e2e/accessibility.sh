#!/usr/bin/env bash
# A screen reader's view of the real program through a real accessibility bus (run inside
# dbus-run-session): in English, German and Russian, the diary view's text, the caret word by word, a
# selection, typing heard as it happens, every ribbon button and palette entry by name; a second
# instance of the diary is read-only and says so.
source "$(dirname "$0")/e2e_lib.sh"
STRINGS="$2"
CHECK="$(dirname "$0")/atspi_check.py"
PYTHON=/usr/bin/python3  # the system's, which has pyatspi, whatever python3 the PATH finds first

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this test inside dbus-run-session"
"$PYTHON" -c "import pyatspi" 2>/dev/null || fail "python3-pyatspi is missing: run scripts/setup.sh"
# As a screen reader does: the accessibility bus is told that assistive technology is on.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled "<true>" >/dev/null \
  || fail "the accessibility bus (at-spi2-core) could not be started"

template="$WORK/template.dry"
make_diary "$template" <<'SQL'
INSERT INTO KeyGroups VALUES (0, 'Main text', 0), (1, 'Urgent', 4), (2, 'Special', 2);
INSERT INTO Diary VALUES ('2026-03-01', 1, 'Morning walk by the river.' || char(13), 0);
INSERT INTO Diary VALUES ('2026-03-01', 2, 'Second paragraph, with more words.' || char(13), 1);
INSERT INTO Diary VALUES ('2026-03-02', 1, 'Rain all day.' || char(13), 0);
SQL

# Each language gets its diary and its recovery folder: the typing leaves the diary modified, and the
# instance is killed rather than asked about it.
for language in en de ru; do
  export LANGUAGE="$language" XDG_STATE_HOME="$WORK/state-$language"
  mkdir -p "$WORK/$language"
  diary="$WORK/$language/a11y.dry"
  cp "$template" "$diary"
  start_veldrin "$diary"
  main_pid="$LAST_PID"
  frame="$(wait_window 'a11y\.dry')"
  focus "$frame"
  read_only=()
  if [ "$language" = en ]; then
    start_veldrin "$diary"
    read_only=("$LAST_PID")
    notice="$(wait_window '^Error$')"  # the read-only notice
    focus "$notice"
    xdotool key Return
    wait_window ' - Read only$' >/dev/null
    focus "$frame"
  fi
  if ! "$PYTHON" "$CHECK" "$STRINGS" "$language" "$main_pid" "$frame" "${read_only[@]}"; then
    kill -KILL "$main_pid" "${read_only[@]}" 2>/dev/null || true
    fail "what a screen reader finds, in language '$language'"
  fi
  for pid in "$main_pid" "${read_only[@]}"; do kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
done
echo "1 passed, 0 failed"
