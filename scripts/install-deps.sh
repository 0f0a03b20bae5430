#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when absent.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev ccache mold pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libglm-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-wqy-microhei xvfb xauth)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
