#!/usr/bin/env bash
# Cross-builds the Windows VST3 plug-in in Release with MinGW-w64 and checks
# what the module exports and imports:
#   build-windows.sh [64|32]       (default 64)
# 64: build-windows/targets/Velmora_artefacts/Release/VST3/Velmora.vst3, with
#     velmora-host.exe beside it for the checks under Wine
# 32: build-windows32/targets/Velmora_artefacts/Release/VST3/Velmora (32-bit).vst3
# Installs the toolchain from Debian's archive, as setup.sh does the rest, and
# builds the libraries Debian has no MinGW build of once per machine
# (windows-deps.sh caches them). The about pictures are drawn by the native
# tool of the Linux build folder, build/.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "$0")/.." && pwd)"
bits="${1:-64}"
case "$bits" in
    64) triple=x86_64-w64-mingw32; arch=x86-64; toolchain=windows-x86_64; folder=build-windows; tools=ON
        module="Velmora.vst3/Contents/x86_64-win/Velmora.vst3" ;;
    32) triple=i686-w64-mingw32; arch=i686; toolchain=windows-i686; folder=build-windows32; tools=OFF
        module="Velmora (32-bit).vst3/Contents/x86-win/Velmora (32-bit).vst3" ;;
    *) echo "usage: build-windows.sh [64|32]" >&2; exit 2 ;;
esac

bash "$root/tools/setup.sh" "g++-mingw-w64-$arch-posix" "gcc-mingw-w64-$arch-posix" \
    "binutils-mingw-w64-$arch" libz-mingw-w64-dev dpkg-dev

timed() {
    local start=$SECONDS
    "$@"
    echo "build-windows: $1 took $((SECONDS - start)) s" >&2
}

build_native_artwork_tool() {
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$root/build" --parallel "${VELMORA_JOBS:-$(nproc)}" --target velmora-about-artwork >/dev/null
}

cross_build() {
    # Debian's JUCE package config lives in the build machine's library folder.
    local juce_dir
    juce_dir="/usr/lib/$(gcc -print-multiarch)/cmake/JUCE-7.0.5"
    # Libraries found in an earlier dependency folder would stay in the cache.
    local cache_file="$root/$folder/CMakeCache.txt"
    if [ -f "$cache_file" ] && ! grep -qxF "VELMORA_WINDOWS_DEPS:PATH=$deps" "$cache_file"; then
        rm "$cache_file"
    fi
    cmake -S "$root" -B "$root/$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake" \
        -DVELMORA_WINDOWS_DEPS:PATH="$deps" -DJUCE_DIR="$juce_dir" \
        -DVELMORA_ABOUT_ARTWORK_TOOL="$root/build/editor/velmora-about-artwork" \
        -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_TOOLS="$tools" >/dev/null
    local targets=(Velmora_VST3)
    [ "$tools" = OFF ] || targets+=(velmora-host)
    cmake --build "$root/$folder" --parallel "${VELMORA_JOBS:-$(nproc)}" --target "${targets[@]}"
}

deps_start=$SECONDS
deps="$(bash "$root/tools/windows-deps.sh" "$triple")"
echo "build-windows: windows-deps.sh took $((SECONDS - deps_start)) s" >&2
timed build_native_artwork_tool
timed cross_build
bash "$root/tools/check-windows-module.sh" "$triple" "$root/$folder/targets/Velmora_artefacts/Release/VST3/$module"
