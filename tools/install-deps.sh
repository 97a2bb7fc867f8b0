#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ondric need
# (with --fuzz: also clang 16 and its libFuzzer runtime, for `make fuzz`).
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
  libpugixml-dev zlib1g-dev libgl-dev libgl1-mesa-dri
  libgtest-dev libbenchmark-dev libvorbis-dev fonts-dejavu-core
  libcurl4-openssl-dev ca-certificates libstb-dev
  xvfb xauth libxtst-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
