#!/usr/bin/env bash
# Builds the Debian package from a configured build tree and checks what it carries: the program, its
# desktop entry, icon, MIME type, copyright, changelog and manual page, the run-time dependencies apt must
# install with it, and that lintian finds nothing wrong. Then installs
# the same files into a private prefix and checks that the desktop finds a *.dry file to be a diary that
# opens in Veldrin.
#   package_contents.sh <build dir>
set -euo pipefail

build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/veldrin-package-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/package/veldrin_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "no veldrin_*.deb in $work/package"

# Exactly these files, nothing of the tests or the build tree.
files="$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)"
expected="$(printf '%s\n' \
  ./usr/bin/veldrin \
  ./usr/share/applications/veldrin.desktop \
  ./usr/share/doc/veldrin/changelog.gz \
  ./usr/share/doc/veldrin/copyright \
  ./usr/share/man/man1/veldrin.1.gz \
  ./usr/share/icons/hicolor/scalable/apps/veldrin.svg \
  ./usr/share/mime/packages/veldrin.xml | sort)"
[ "$files" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$files") || true)"

# Dependencies: the shared libraries found by dpkg-shlibdeps and what is loaded at run time.
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libqt6widgets6 libqt6printsupport6 libqt6svg6 libpoco libsqlite3 libsodium23 libzxcvbn0 fonts-liberation2 \
  qt6-translations-l10n tzdata; do
  grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = veldrin ] || fail "package name"

# Debian's own checker: no error and no warning.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian reports problems"; }

mkdir -p "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
readelf -S "$work/deb/usr/bin/veldrin" | grep -q "\.debug_info" && fail "the program carries debug information"
desktop-file-validate "$work/deb/usr/share/applications/veldrin.desktop" || fail "invalid desktop entry"

# A plain install into a prefix refreshes that prefix's MIME and desktop databases.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ -f "$prefix/share/mime/application/x-veldrin-diary.xml" ] || fail "the MIME database of the prefix was not updated"
grep -q 'application/x-veldrin-diary=veldrin.desktop' "$prefix/share/applications/mimeinfo.cache" \
  || fail "the desktop database of the prefix does not name veldrin.desktop"

# A diary is an SQLite file, recognised by its name.
diary="$work/2026.dry"
sqlite3 "$diary" 'CREATE TABLE DiaryInfo(diaryver INTEGER); INSERT INTO DiaryInfo VALUES(1);'
export XDG_DATA_HOME="$work/home-data" XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_CONFIG_HOME="$work/config"
# The desktop lists an application only when its program is found on the PATH.
export PATH="$prefix/bin:$PATH"
type="$(gio info -a standard::content-type "$diary" | awk '/standard::content-type/ {print $2}')"
[ "$type" = application/x-veldrin-diary ] || fail "a .dry file is typed '$type'"
handlers="$(gio mime application/x-veldrin-diary)"
grep -q "Default application.*veldrin.desktop" <<<"$handlers" || fail "gio names no Veldrin for diaries: $handlers"
echo "package $(basename "$deb") checked"
