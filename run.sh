#!/usr/bin/env bash
# Builds Veldrin (Release) and starts it: ./run.sh [diary.dry]
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/lib/fail-loudly.sh"

FAIL_HINT="setting up the packages failed"
"$here/scripts/setup.sh"

# The same line and exit code as the program's own when it cannot reach a display, said before building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "veldrin: cannot connect to a display (DISPLAY and WAYLAND_DISPLAY are not set); without a screen, run it on a virtual one: xvfb-run ./run.sh $*" >&2
  exit 4
fi

build_dir="$here/build/run"
FAIL_HINT="the build failed: see the messages above; a fresh start is rm -rf $build_dir"
# Configured once; afterwards ninja re-runs CMake by itself when a CMakeLists.txt changes.
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRIN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target veldrin -j "$(nproc)" >&2

FAIL_HINT="the messages above say why"
# A diary named with a relative path is found from where run.sh was started.
exec "$build_dir/src/app/veldrin" "$@"
