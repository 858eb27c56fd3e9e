#!/usr/bin/env bash
# Installs the Debian packages Quorvane needs to build, test and run, when any is missing.
# Quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libexpat1-dev libzstd-dev libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev fonts-liberation2 xvfb pulseaudio pulseaudio-utils
  libx11-dev libxtst-dev xdotool
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
