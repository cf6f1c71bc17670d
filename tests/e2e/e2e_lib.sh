# Shared steps of the end-to-end tests: the real veldrin binary on a virtual display, driven with
# xdotool, read back with xclip and the sqlite3 tool. Sourced by each test; runs inside xvfb-run.
set -euo pipefail

VELDRIN="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/veldrin-e2e-XXXXXX")"
export XDG_CONFIG_HOME="$WORK/config"
# Recovery files and backups stay inside the test's folder too.
export XDG_STATE_HOME="$WORK/state" XDG_DATA_HOME="$WORK/data"
export TMPDIR="$WORK/tmp"
mkdir -p "$XDG_CONFIG_HOME" "$TMPDIR"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
PIDS=()

cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts veldrin with the given arguments; its pid goes to LAST_PID.
start_veldrin() {
  "$VELDRIN" "$@" >"$WORK/stdout.$$.$RANDOM" 2>&1 &
  LAST_PID=$!
  PIDS+=("$LAST_PID")
}

# Waits until a visible window whose name matches the pattern exists; prints its id.
wait_window() {
  local pattern="$1" id=""
  for _ in $(seq 1 150); do
    id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n 1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  fail "no window named like '$pattern' (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
}

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.2; }

window_name() { xdotool getwindowname "$1"; }
