#!/usr/bin/env bash
# scripts/setup.sh against fake dpkg-query, apt-get, sudo and id: which packages it asks apt for, what it
# says and how it ends, without touching this machine's packages.
#   setup_logic.sh <source dir>
set -euo pipefail
setup="$1/scripts/setup.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/veldrin-setup-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*" >&2; failures=$((failures + 1)); }

# Only the basic tools the script needs and the fakes are on the PATH, so that a case can lack sudo.
tools="$work/tools"
mkdir -p "$tools"
for t in bash env grep dirname cat awk; do ln -s "$(command -v "$t")" "$tools/$t"; done
all_packages="$(sed -n '/^packages=(/,/^)/p' "$setup" | grep -v '^ *#' | sed 's/packages=(//; s/)//' | tr -s ' \n' '\n' | grep . )"

# Writes the fakes into $1. Like the real dpkg-query, the fake prints a line per known package and exits 1
# when any is not installed.
make_fakes() {
  local bin="$1" with_sudo="$2"
  mkdir -p "$bin"
  cat >"$bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
shift 2
rc=0
for p in "$@"; do
  if grep -qx -- "$p" "$FAKE_STATE/installed"; then echo "$p install ok installed"; else echo "dpkg-query: no packages found matching $p" >&2; rc=1; fi
done
exit $rc
FAKE
  cat >"$bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} as=$(cat "$FAKE_STATE/as")]" >>"$FAKE_STATE/apt.log"
if [ "$1" = install ] && [ -e "$FAKE_STATE/apt-fails" ]; then echo "E: Unable to locate package ${!#}" >&2; exit 100; fi
exit 0
FAKE
  cat >"$bin/id" <<'FAKE'
#!/usr/bin/env bash
cat "$FAKE_STATE/uid"
FAKE
  if [ "$with_sudo" = yes ]; then
    cat >"$bin/sudo" <<'FAKE'
#!/usr/bin/env bash
echo root >"$FAKE_STATE/as"
exec "$@"
FAKE
  fi
  chmod +x "$bin"/*
}

# case name | installed (all, none, or a list) | uid | sudo present | apt fails | expected exit | installs | stderr says
cases=(
  "nothing missing|all|1000|yes|no|0||"
  "some missing as root|all-but:file lintian|0|no|no|0|file lintian|installing 2 Debian packages"
  "some missing through sudo|all-but:xvfb|1000|yes|no|0|xvfb|runs through sudo"
  "all missing|none|1000|yes|no|0|ALL|installing"
  "apt failing|all-but:lintian|0|no|yes|1|lintian|apt-get install failed"
  "not root without sudo|all-but:file|1000|no|no|1|NONE|sudo is not installed"
)

for row in "${cases[@]}"; do
  IFS='|' read -r case_name installed uid with_sudo apt_fails want_rc want_installs want_text <<<"$row"
  state="$work/$RANDOM$RANDOM"
  mkdir -p "$state"
  make_fakes "$state/bin" "$with_sudo"
  echo "$uid" >"$state/uid"
  echo "user" >"$state/as"
  [ "$uid" = 0 ] && echo root >"$state/as"
  [ "$apt_fails" = yes ] && touch "$state/apt-fails"
  case "$installed" in
    all) echo "$all_packages" >"$state/installed" ;;
    none) : >"$state/installed" ;;
    all-but:*) grep -vxF -f <(tr ' ' '\n' <<<"${installed#all-but:}") <<<"$all_packages" >"$state/installed" || true ;;
  esac
  touch "$state/apt.log"

  rc=0
  FAKE_STATE="$state" PATH="$state/bin:$tools" "$tools/bash" "$setup" >"$state/stdout" 2>"$state/stderr" || rc=$?
  [ "$rc" = "$want_rc" ] || fail "exit code $rc, expected $want_rc; stderr: $(cat "$state/stderr")"
  [ -s "$state/stdout" ] && fail "printed on standard output: $(cat "$state/stdout")"

  asked="$(grep '^apt-get install' "$state/apt.log" | sed 's/.*--no-install-recommends //; s/ \[.*//' || true)"
  case "$want_installs" in
    "") [ -z "$(cat "$state/apt.log")" ] || fail "ran apt-get although nothing was missing: $(cat "$state/apt.log")"
        [ -z "$(cat "$state/stderr")" ] || fail "said something although nothing was missing: $(cat "$state/stderr")" ;;
    NONE) [ -z "$(cat "$state/apt.log")" ] || fail "ran apt-get without the rights to: $(cat "$state/apt.log")" ;;
    ALL) [ "$asked" = "$(tr '\n' ' ' <<<"$all_packages" | sed 's/ $//')" ] || fail "asked apt for: $asked" ;;
    *) [ "$asked" = "$want_installs" ] || fail "asked apt for '$asked', expected '$want_installs'" ;;
  esac
  if [ -n "$want_installs" ] && [ "$want_installs" != NONE ]; then
    grep -q '^apt-get update' "$state/apt.log" || fail "no apt-get update before the install"
    grep -q 'DEBIAN_FRONTEND=noninteractive as=root' "$state/apt.log" || fail "apt-get not run as root non-interactively: $(cat "$state/apt.log")"
  fi
  if [ -n "$want_text" ]; then
    grep -q -- "$want_text" "$state/stderr" || fail "stderr lacks '$want_text': $(cat "$state/stderr")"
  fi
  # What apt said on failure stays visible.
  if [ "$apt_fails" = yes ]; then
    grep -q "E: Unable to locate package" "$state/stderr" || fail "apt's own message was hidden: $(cat "$state/stderr")"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "set-up logic: ${#cases[@]} cases passed"
