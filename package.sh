#!/usr/bin/env bash
# Builds Veldrin (Release) and its Debian package: ./package.sh -> build/package/veldrin_<version>_<arch>.deb
# Install it with: sudo apt install ./build/package/veldrin_*.deb
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/lib/fail-loudly.sh"

FAIL_HINT="setting up the packages failed"
"$here/scripts/setup.sh"

build_dir="$here/build/run"
FAIL_HINT="the build failed: see the messages above; a fresh start is rm -rf $build_dir"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRIN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target veldrin -j "$(nproc)" >&2
FAIL_HINT="CPack could not make the package: see its messages above"
(cd "$build_dir" && cpack -G DEB -B "$here/build/package" >&2)
ls "$here"/build/package/veldrin_*.deb
