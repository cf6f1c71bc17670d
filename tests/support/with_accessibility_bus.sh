#!/usr/bin/env bash
# Runs a command with assistive technology switched on, as a screen reader does it: the session's
# accessibility bus (at-spi2-core) is started and told that it is enabled. Run inside dbus-run-session.
set -euo pipefail
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "with_accessibility_bus.sh: no session bus; run it inside dbus-run-session" >&2; exit 1; }
if ! gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
     --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled "<true>" >/dev/null; then
  echo "with_accessibility_bus.sh: the accessibility bus (at-spi2-core) could not be started; run scripts/setup.sh" >&2
  exit 1
fi
exec "$@"
