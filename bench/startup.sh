#!/usr/bin/env bash
# Start-up to the first painted frame of the 20-year diary given on the command line, under Xvfb.
#   bench/startup.sh [build-dir] [runs]     (default build/release, 7 runs); prints every run and the median.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
runs="${2:-7}"
cmake --build "$build" --target veldrin make_diary >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_diary" "$work/twenty-years.dry" 7300
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work" VELDRIN_STARTUP_PROBE=1

cat >"$work/measure.sh" <<SCRIPT
times=()
for i in \$(seq 1 $runs); do
  start=\$(date +%s%N)
  end=\$("$build/src/app/veldrin" "$work/twenty-years.dry" 2>&1 >/dev/null | sed -n 's/^first-paint //p')
  t=\$(( (end - start) / 1000000 ))
  times+=("\$t")
  echo "run \$i: \$t ms"
done
printf "%s\\n" "\${times[@]}" | sort -n | awk '{a[NR]=\$1} END {print "median: " a[int((NR+1)/2)] " ms"}'
SCRIPT
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/measure.sh"
