#!/usr/bin/env bash
# Start-up of an empty, a 20-year and a 40-year diary under Xvfb, in one run: the time from process start
# to the first painted frame and the resident memory at that frame.
#   bench/startup.sh [build-dir] [runs]     (default build/release, 5 runs of each diary)
# The three diaries take turns, so that a change in the machine's load reaches all of them alike. Prints
# every run, the medians, and the ratios 20-year / empty and 40-year / 20-year (linear growth: 2.0).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
runs="${2:-5}"
cmake --build "$build" --target veldrin make_diary >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_diary" "$work/empty.dry" 0
"$build/bench/make_diary" "$work/twenty-years.dry" 7300
"$build/bench/make_diary" "$work/forty-years.dry" 14600
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work" VELDRIN_STARTUP_PROBE=1

cat >"$work/measure.sh" <<SCRIPT
for i in \$(seq 1 $runs); do
  for diary in empty twenty-years forty-years; do
    start=\$(date +%s%N)
    probe=\$("$build/src/app/veldrin" "$work/\$diary.dry" 2>&1 >/dev/null)
    end=\$(printf '%s\\n' "\$probe" | sed -n 's/^first-paint //p')
    rss=\$(printf '%s\\n' "\$probe" | sed -n 's/^first-paint-rss //p')
    echo "\$diary \$(( (end - start) / 1000000 )) \$rss"
  done
done
SCRIPT
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/measure.sh" | awk '
  { printf "run %-13s first paint %5d ms   resident %6.1f MB\n", $1, $2, $3 / 1024; ms[$1] = ms[$1] " " $2; mb[$1] = mb[$1] " " $3 / 1024 }
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return a[int((n + 1) / 2)]
  }
  END {
    e = median(ms["empty"]); t = median(ms["twenty-years"]); f = median(ms["forty-years"])
    E = median(mb["empty"]); T = median(mb["twenty-years"]); F = median(mb["forty-years"])
    printf "median   empty %d ms %.1f MB   20 years %d ms %.1f MB   40 years %d ms %.1f MB\n", e, E, t, T, f, F
    if (e > 0 && t > 0) printf "first paint: 20 years / empty %.2fx   40 years / 20 years %.2fx\n", t / e, f / t
    if (E > 0 && T > 0) printf "resident:    20 years / empty %.2fx   40 years / 20 years %.2fx\n", T / E, F / T
  }'
