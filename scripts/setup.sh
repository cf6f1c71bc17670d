#!/usr/bin/env bash
# Installs every Debian package that building, testing, packaging and running Veldrin needs.
# A fast no-op when everything is already there. Installing needs root: sudo is used when not run as root.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/fail-loudly.sh"

packages=(
  # building
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libpoco-dev libsqlite3-dev
  # importing other diaries: RedNotebook's YAML months, Day One's JSON
  libyaml-cpp-dev nlohmann-json3-dev
  # the program at run time: measured fonts, Qt's own translations, time zones of imported Day One entries
  fonts-liberation2 qt6-translations-l10n tzdata
  # tests: unit and GUI tests, end-to-end runs on a virtual display, PDFs of printed pages
  libgtest-dev libgmock-dev libbenchmark-dev sqlite3
  xvfb xauth xdotool xclip imagemagick poppler-utils
  # tests: printing through a CUPS scheduler of their own with a cups-pdf queue (cups-pdf is its virtual name)
  cups cups-client printer-driver-cups-pdf
  # tests of the Markdown export: GitHub's renderer reads what it wrote
  cmark-gfm
  # spelling: Enchant over Hunspell, the dictionaries the diary is written in
  libenchant-2-dev hunspell-en-us hunspell-de-de hunspell-ru
  # packaging and desktop integration: CPack's DEB generator runs dpkg-shlibdeps and `file`
  dpkg-dev file lintian shared-mime-info desktop-file-utils libglib2.0-bin
  # encrypted diaries: key derivation and authenticated encryption, the password strength hint
  libsodium-dev libzxcvbn-dev
  # accessibility tests: a session bus with the accessibility bus, read through AT-SPI from Python
  dbus-daemon at-spi2-core python3-pyatspi
  # one diary on two machines: fast file and day hashes; a real sync engine for its end-to-end test
  libxxhash-dev syncthing
  # Unicode word boundaries for statistics and spelling (ICU); the statistics test's own count (python3-regex)
  libicu-dev python3-regex
)

# dpkg-query exits non-zero as soon as one package is unknown, which is exactly the case to handle here,
# so its status is not the answer: the list it prints is.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"
missing=()
for p in "${packages[@]}"; do
  grep -qx -- "$p install ok installed" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup.sh: installing ${#missing[@]} Debian packages that building, testing or running Veldrin needs: ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup.sh: installing packages needs root, and sudo is not installed; as root, run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "setup.sh: not running as root, so apt-get runs through sudo (it may ask for your password)" >&2
  sudo=(sudo)
fi

# sudo resets the environment, so the front end goes on apt-get's own command line.
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
if ! "${apt_get[@]}" update -qq >&2; then
  echo "setup.sh: apt-get update failed (see apt's message above); check the network and /etc/apt/sources.list" >&2
  exit 1
fi
if ! "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}" >&2; then
  echo "setup.sh: apt-get install failed (see apt's message above); nothing was built" >&2
  exit 1
fi
