#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again:
# packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential g++ clang cmake ninja-build ccache pkg-config lld
  # The sanitized test builds are compiled by clang: its sanitizer run-time
  # libraries, and the symbolizer that puts files and lines in their reports.
  libclang-rt-14-dev llvm
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libqt6sql6-sqlite
  qt6-svg-dev qt6-declarative-dev qt6-scxml-dev
  qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-workerscript
  libarchive-dev liblua5.3-dev libpcre2-dev libfmt-dev libboost-dev zlib1g-dev libssl-dev
  # A theme's zstd blocks are unpacked and checked before Qt reads them.
  libzstd-dev
  libavformat-dev libavcodec-dev libavfilter-dev libavutil-dev libswscale-dev libswresample-dev
  libgtest-dev libgmock-dev libbenchmark-dev tzdata jq xvfb fonts-noto-core fonts-dejavu-core openssl
  # A window manager frames the program's window on the virtual display in the tests of its placement.
  openbox
  python3
  # The cities of the location list: scripts/make_citylist.py reads its Locations.xml.
  libgweather-4-common
  # The clock moved for the date- and zone-dependent suites (scripts/run_dated_tests.sh).
  faketime
  # The installed program's test runs the desktop's validators on what is
  # installed: the menu entry, the project file type (and xdg-mime, which
  # asks GLib's gio for it), the AppStream record and the manual page.
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin groff-base
  # The theme's test of the desktop's high-contrast setting starts a session
  # bus of its own, with the settings portal played on it.
  dbus-daemon
  # The discovery test joins two network namespaces of its own by a veth pair.
  iproute2
  # Walks of the integrations only (no test needs them): a broker on
  # 127.0.0.1 for the played controller's MQTT, and mosquitto_sub to watch it.
  mosquitto mosquitto-clients
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
