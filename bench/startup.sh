#!/usr/bin/env bash
# Every figure of the start-up in one run. Under Xvfb: a bare Qt window (bench/bare_window, the floor of
# any Qt program), the program on an empty, a 20-year and a 40-year diary: the time from process start
# to the first painted frame, the time until every day is in, and the resident memory at the first
# paint and once idle with every day in. Then storage_bench: Load beside LoadBaseline and ReadDiary
# beside ReadRowsBaseline.
#   bench/startup.sh [build-dir] [runs]     (default build/release, 5 runs of each)
# The four programs take turns and the benchmarks interleave their repetitions, so that a change in the
# machine's load reaches all of them alike; the load average is printed before and after. Prints every
# run, the medians, and each ratio beside its target.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
runs="${2:-5}"
cmake --build "$build" --target veldrin make_diary bare_window storage_bench >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_diary" "$work/empty.dry" 0
"$build/bench/make_diary" "$work/twenty-years.dry" 7300
"$build/bench/make_diary" "$work/forty-years.dry" 14600
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" TMPDIR="$work"
export VELDRIN_STARTUP_PROBE=1

echo "load before: $(uptime)"
cat >"$work/measure.sh" <<SCRIPT
value() { printf '%s\\n' "\$1" | sed -n "s/^\$2 //p"; }
for i in \$(seq 1 $runs); do
  for program in bare empty twenty-years forty-years; do
    start=\$(date +%s%N)
    if [ "\$program" = bare ]; then
      probe=\$("$build/bench/bare_window" 2>&1 >/dev/null)
    else
      probe=\$("$build/src/app/veldrin" "$work/\$program.dry" 2>&1 >/dev/null)
    fi
    paint=\$(value "\$probe" first-paint)
    loaded=\$(value "\$probe" loaded)
    echo "\$program \$(( (paint - start) / 1000000 )) \$(( (\${loaded:-\$paint} - start) / 1000000 ))" \\
      "\$(value "\$probe" first-paint-rss) \$(value "\$probe" idle-rss)"
  done
done
SCRIPT
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/measure.sh" >"$work/runs.txt"
"$build/bench/storage_bench" --benchmark_filter='^(Load|LoadBaseline|ReadDiary|ReadRowsBaseline)$' \
  --benchmark_repetitions="$runs" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null | grep '_median ' >"$work/storage.txt"
echo "load after:  $(uptime)"

awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return a[int((n + 1) / 2)]
  }
  function ratio(label, numerator, denominator, target) {
    if (numerator <= 0 || denominator <= 0) { printf "%-60s   (no figure)\n", label; return }
    printf "%-60s %5.2fx  target at most %.1fx  %s\n", label, numerator / denominator, target,
           numerator / denominator <= target ? "met" : "MISSED"
  }
  FILENAME ~ /runs/ {
    printf "run %-13s first paint %5d ms   every day in %5d ms   resident %6.1f MB at the paint, %6.1f MB idle\n",
           $1, $2, $3, $4 / 1024, ($5 == "" ? $4 : $5) / 1024
    paint[$1] = paint[$1] " " $2; loaded[$1] = loaded[$1] " " $3
    rss[$1] = rss[$1] " " ($5 == "" ? $4 : $5) / 1024
    next
  }
  { sub(/_median$/, "", $1); bench[$1] = $2 * ($3 == "us" ? 0.001 : 1) }
  END {
    for (p in paint) { P[p] = median(paint[p]); L[p] = median(loaded[p]); R[p] = median(rss[p]) }
    printf "median   bare window %d ms %.1f MB\n", P["bare"], R["bare"]
    printf "median   empty %d ms %.1f MB   20 years %d ms (every day in %d ms) %.1f MB   40 years %d ms (every day in %d ms) %.1f MB\n",
           P["empty"], R["empty"], P["twenty-years"], L["twenty-years"], R["twenty-years"],
           P["forty-years"], L["forty-years"], R["forty-years"]
    printf "storage_bench medians: Load %.1f ms, LoadBaseline %.1f ms, ReadDiary %.1f ms, ReadRowsBaseline %.1f ms\n",
           bench["Load"], bench["LoadBaseline"], bench["ReadDiary"], bench["ReadRowsBaseline"]
    ratio("first paint, 20 years / empty", P["twenty-years"], P["empty"], 1.2)
    ratio("first paint, 40 years / empty", P["forty-years"], P["empty"], 1.2)
    ratio("idle resident memory, 20 years / empty", R["twenty-years"], R["empty"], 1.4)
    ratio("idle resident memory, 40 years / empty", R["forty-years"], R["empty"], 1.8)
    ratio("Load / LoadBaseline (storage_bench)", bench["Load"], bench["LoadBaseline"], 1.5)
    ratio("ReadDiary / ReadRowsBaseline (storage_bench)", bench["ReadDiary"], bench["ReadRowsBaseline"], 2.0)
    ratio("first paint, empty diary / bare Qt window", P["empty"], P["bare"], 1.3)
  }' "$work/runs.txt" "$work/storage.txt"
