#!/usr/bin/env bash
# Builds Veldrin (Release) and starts it: ./run.sh [diary.dry]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

"$here/scripts/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Veldrin needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "Without a screen you can run it on a virtual one: xvfb-run ./run.sh $*" >&2
  exit 1
fi

build_dir="$here/build/run"
# Configured once; afterwards ninja re-runs CMake by itself when a CMakeLists.txt changes.
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRIN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target veldrin -j "$(nproc)" >&2

# A diary named with a relative path is found from where run.sh was started.
exec "$build_dir/src/app/veldrin" "$@"
