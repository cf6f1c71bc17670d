#!/usr/bin/env bash
# Builds Veldrin (Release) and its Debian package: ./package.sh -> build/package/veldrin_<version>_<arch>.deb
# Install it with: sudo apt install ./build/package/veldrin_*.deb
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

"$here/scripts/setup.sh"

build_dir="$here/build/run"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRIN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target veldrin -j "$(nproc)" >&2
(cd "$build_dir" && cpack -G DEB -B "$here/build/package" >&2)
ls "$here"/build/package/veldrin_*.deb
