#!/usr/bin/env bash
# Builds Veldrin with its tests and benchmarks and runs every test with ctest.
#   ./test.sh          normal build (build/test)
#   ./test.sh --asan   the same suite under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan)
# Extra arguments after the options are passed to ctest (for example -R Storage).
cd "$(dirname "$0")"
source scripts/lib/fail-loudly.sh

variant=test
sanitize=OFF
if [ "${1:-}" = "--asan" ]; then
  variant=asan
  sanitize=ON
  shift
fi

FAIL_HINT="setting up the packages failed"
scripts/setup.sh

build_dir="build/$variant"
FAIL_HINT="the build failed: see the messages above; a fresh start is rm -rf $build_dir"
cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELDRIN_SANITIZE="$sanitize" \
  -DVELDRIN_WERROR=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
# A second build must find nothing to do: a dependency on a missing file would rebuild on every run.
if ! cmake --build "$build_dir" -- -n | grep -q 'no work to do'; then
  echo "test.sh: a second build of $build_dir still finds work to do:" >&2
  ninja -C "$build_dir" -n -d explain 2>&1 | grep -v 'phony edge\|/all is dirty' | head -n 20 >&2
  exit 1
fi

# Parameterised tests carry readable names: ctest names them after the printed parameter, and a raw
# memory dump there changes from build to build. Give the parameter's type a PrintTo.
dumped="$(ctest --test-dir "$build_dir" -N | grep -- '-byte object <' || true)"
if [ -n "$dumped" ]; then
  echo "test.sh: parameterised tests named by raw memory dumps:" >&2
  head -n 20 <<<"$dumped" >&2
  exit 1
fi

if [ "$sanitize" = ON ]; then
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build_dir"
FAIL_HINT="some tests failed: see their output above; run one again with ./test.sh -R <name>"
ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"
