#!/usr/bin/env bash
# Installs exactly the Debian packages the build, the game and the tests need and that are missing.
# Idempotent: a machine that has everything installs nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libepoxy-dev libbullet-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libfmt-dev libopenal-dev libstb-dev libimgui-dev
  libavcodec-dev libavformat-dev libswscale-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei
  python3 python3-matplotlib
  # ./test.sh's clang suite (clang + libc++, GoogleTest built from its sources), the fuzzers and the checks
  clang libclang-rt-14-dev libc++-dev libc++abi-dev googletest clang-format clang-tidy
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
