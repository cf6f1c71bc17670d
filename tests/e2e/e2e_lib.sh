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

# On failure the programs' own output and any crash report or error log go with the message: the folder
# they are in is removed at exit.
fail() {
  echo "FAIL: $*" >&2
  local f
  for f in "$WORK"/stdout.* "$TMPDIR"/dmp*.tmp "$TMPDIR"/der*.tmp; do
    [ -s "$f" ] && { echo "--- ${f##*/}" >&2; head -c 4000 "$f" >&2; }
  done
  exit 1
}

# Makes the diary file $1 as the program writes it (its three tables, format version 1) and runs the SQL
# on standard input in it: the themes and the days.
make_diary() {
  sqlite3 "$1" "CREATE TABLE Diary (curday VARCHAR(10), code INTEGER, strdata VARCHAR(255), keyid INTEGER, PRIMARY KEY(curday ASC, code ASC));
CREATE TABLE KeyGroups (keyid INTEGER, name VARCHAR(255), color INTEGER, PRIMARY KEY(keyid ASC));
CREATE TABLE DiaryInfo (keyid VARCHAR(20), strval VARCHAR(255), PRIMARY KEY(keyid ASC));
INSERT INTO DiaryInfo VALUES ('diaryver', '1');"
  sqlite3 "$1"
}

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
