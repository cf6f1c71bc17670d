# Two computers on this one: each a home of its own with a Syncthing instance that keeps a folder equal
# with the other's, offline (no discovery, relays, NAT, usage reports or upgrades; static 127.0.0.1
# addresses). Sourced after e2e_lib.sh. The instances end with the test.

command -v syncthing >/dev/null || fail "syncthing is not installed (scripts/setup.sh installs it)"

ST_PIDS=()
# The diaries may have unsaved changes at a failure, which a termination request would ask about: they
# are killed outright.
stop_everything() {
  local pid
  for pid in "${PIDS[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in "${ST_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  cleanup
}
trap stop_everything EXIT

# A TCP port on 127.0.0.1 that nothing listens on.
free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return 0; }
  done
  fail "no free port found"
}

# make_computer NAME: $WORK/NAME/{home,sync,config,state,data,tmp}, its Syncthing keys and device id.
make_computer() {
  local name="$1" root="$WORK/$1"
  mkdir -p "$root/home" "$root/sync" "$root/config" "$root/state" "$root/data" "$root/tmp"
  syncthing generate --home="$root/home/syncthing" --no-default-folder >"$root/generate.log" 2>&1 ||
    fail "syncthing generate for $name: $(cat "$root/generate.log")"
  syncthing serve --home="$root/home/syncthing" --device-id >"$root/device-id" 2>/dev/null ||
    fail "no device id for $name"
  free_port >"$root/port"
}

device_id() { cat "$WORK/$1/device-id"; }
sync_port() { cat "$WORK/$1/port"; }

# write_config NAME OTHER: both devices at their static addresses, the folder "diary" shared by both,
# changes picked up within a second; nothing reaches beyond this machine.
write_config() {
  local name="$1" other="$2" root="$WORK/$1"
  cat >"$root/home/syncthing/config.xml" <<XML
<configuration version="36">
    <folder id="diary" label="Diary" path="$root/sync" type="sendreceive" rescanIntervalS="3600" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <filesystemType>basic</filesystemType>
        <device id="$(device_id "$name")" introducedBy=""></device>
        <device id="$(device_id "$other")" introducedBy=""></device>
        <minDiskFree unit="%">0</minDiskFree>
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="$(device_id "$name")" name="$name" compression="metadata" introducer="false">
        <address>tcp://127.0.0.1:$(sync_port "$name")</address>
    </device>
    <device id="$(device_id "$other")" name="$other" compression="metadata" introducer="false">
        <address>tcp://127.0.0.1:$(sync_port "$other")</address>
    </device>
    <gui enabled="false" tls="false"><address>127.0.0.1:0</address></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:$(sync_port "$name")</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <urSeen>3</urSeen>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <startBrowser>false</startBrowser>
        <announceLANAddresses>false</announceLANAddresses>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <stunKeepaliveMinS>0</stunKeepaliveMinS>
        <stunServer></stunServer>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <minHomeDiskFree unit="%">0</minHomeDiskFree>
        <setLowPriority>false</setLowPriority>
    </options>
</configuration>
XML
}

# start_syncthing NAME: its pid goes to ST_PID_<NAME>.
start_syncthing() {
  local name="$1" root="$WORK/$1"
  HOME="$root/home" STNODEFAULTFOLDER=1 STNOUPGRADE=1 STNORESTART=1 \
    syncthing serve --home="$root/home/syncthing" --no-browser --no-restart --no-upgrade --skip-port-probing \
    >>"$root/syncthing.log" 2>&1 &
  local pid=$!
  ST_PIDS+=("$pid")
  printf -v "ST_PID_$name" '%s' "$pid"
}

stop_syncthing() {
  local var="ST_PID_$1"
  kill "${!var}" 2>/dev/null || true
  wait "${!var}" 2>/dev/null || true
}

# set_up_two_computers A B: both made, configured for each other and started.
set_up_two_computers() {
  make_computer "$1"
  make_computer "$2"
  write_config "$1" "$2"
  write_config "$2" "$1"
  start_syncthing "$1"
  start_syncthing "$2"
}

# Runs a command as on computer NAME: its own home and XDG folders.
on_computer() {
  local name="$1" root="$WORK/$1"
  shift
  HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_STATE_HOME="$root/state" XDG_DATA_HOME="$root/data" \
    TMPDIR="$root/tmp" "$@"
}

# Waits (up to the seconds given, 90 by default) until the command succeeds.
wait_until() {
  local seconds="$1" what="$2"
  shift 2
  for _ in $(seq 1 $((seconds * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  echo "--- syncthing logs" >&2
  tail -n 20 "$WORK"/*/syncthing.log >&2 || true
  fail "$what (waited ${seconds}s)"
}

same_file() { [ -f "$1" ] && [ -f "$2" ] && cmp -s "$1" "$2"; }
