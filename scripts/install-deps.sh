#!/usr/bin/env bash
# Installs the Debian packages the player, its tests and its tools need, when any is missing.
set -euo pipefail
packages=(
  g++ cmake make pkg-config libgtest-dev googletest
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins qt6-svg-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
  gstreamer1.0-libav gstreamer1.0-tools timgm6mb-soundfont
  fonts-liberation2 fonts-dejavu-core xdg-utils
  xvfb xauth imagemagick ffmpeg sox libsox-fmt-mp3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
install_cmd="apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && $install_cmd" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq -o DPkg::Lock::Timeout=300
$install_cmd
