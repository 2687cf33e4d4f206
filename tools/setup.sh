#!/usr/bin/env bash
# Installs the Debian packages the build, tests, tools and benchmarks need, and
# any further packages named on the command line (setup.sh [PACKAGE...]).
# Installs only what is missing; runs apt-get through sudo when not root.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ninja-build python3
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev
    libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libgl-dev
    libcurl4-openssl-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth espeak-ng sox
    calf-plugins
    fonts-lato
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
