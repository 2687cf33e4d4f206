#!/usr/bin/env bash
# Builds the libraries the Windows plug-in links that Debian has no MinGW build
# of (libpng, libjpeg and libcurl with Windows' own TLS), as static libraries,
# from Debian's own source packages, and prints the folder they are installed in.
#   windows-deps.sh TRIPLE       (x86_64-w64-mingw32 or i686-w64-mingw32)
# The builds are kept in a cache outside the checkout ($VELMORA_CACHE, default
# ~/.cache/velmora), one folder per target, source versions, compiler and this
# script, so later builds on the same machine reuse them. The source packages
# come through a source list of our own; the machine's apt setup is left as it is.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "$0")/.." && pwd)"
triple="$1"
case "$triple" in
    x86_64-w64-mingw32) toolchain="$root/cmake/toolchains/windows-x86_64.cmake" ;;
    i686-w64-mingw32) toolchain="$root/cmake/toolchains/windows-i686.cmake" ;;
    *) echo "Unknown target: $triple" >&2; exit 2 ;;
esac

cache="${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}"
sources=(libpng1.6 libjpeg-turbo curl)

log() { echo "windows-deps: $*" >&2; }

# apt-get and apt-cache on a list of Debian's source packages of our own.
apt_dir="$cache/apt"
apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
    -o APT::Get::Only-Source=true)

# The source list mirrors the machine's own package sources (the archive it is
# set up to reach), each taken as a source of source packages.
update_source_list() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    rm -f "$apt_dir/sources.list.d/"*
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
    else
        : >"$apt_dir/sources.list"
    fi
    local list
    for list in /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
    done
    apt-get "${apt_options[@]}" update >"$apt_dir/update.log" 2>&1 \
        || { cat "$apt_dir/update.log" >&2; exit 1; }
}

# The newest version of a source package in our list.
source_version() {
    apt-cache "${apt_options[@]}" showsrc "$1" \
        | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

update_source_list
key="$triple"
for package in "${sources[@]}"; do
    version="$(source_version "$package")"
    [ -n "$version" ] || { log "no source package $package"; exit 1; }
    key+="_${package}-${version//:/_}"
done
key+="_gcc-$("$triple-gcc-posix" -dumpversion)_$(sha256sum "$0" "$toolchain" "$root/cmake/toolchains/MinGW-w64.cmake" | sha256sum | cut -c1-12)"

prefix="$cache/windows-deps/$key"
if [ -f "$prefix/.complete" ]; then
    log "cached in $prefix"
    echo "$prefix"
    exit 0
fi

# Builds for the same target under an older key are of no more use.
rm -rf "$cache/windows-deps/${triple}_"*
work="$(mktemp -d "$cache/windows-deps-work.XXXXXX")"
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"

fetch_source() {
    (cd "$work" && apt-get "${apt_options[@]}" source "$1" >"$work/$1-source.log" 2>&1) \
        || { cat "$work/$1-source.log" >&2; exit 1; }
    find "$work" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1
}

cmake_build() {
    local source="$1"; shift
    cmake -S "$source" -B "$source/build-windows" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$source.configure.log" 2>&1 \
        || { cat "$source.configure.log" >&2; exit 1; }
    cmake --build "$source/build-windows" --parallel "${VELMORA_JOBS:-$(nproc)}" --target install >"$source.build.log" 2>&1 \
        || { tail -n 50 "$source.build.log" >&2; exit 1; }
}

build_libpng() {
    local source; source="$(fetch_source libpng1.6 libpng1.6)"
    cmake_build "$source" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

# JUCE's loader includes the library's internals (it defines JPEG_INTERNALS),
# which want jpegint.h beside the public headers, and it reads the headers inside
# a namespace of its own, where `boolean` must be declared even when Windows'
# headers have declared it already: jconfig.h declares it unconditionally.
build_libjpeg() {
    local source; source="$(fetch_source libjpeg-turbo libjpeg-turbo)"
    cmake_build "$source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    cp "$source/jpegint.h" "$prefix/include/"
    local config="$prefix/include/jconfig.h"
    sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/ { /^#ifndef __RPCNDR_H__/d; /^#endif/d }' "$config"
    grep -q '^typedef unsigned char boolean;' "$config" && ! grep -q '__RPCNDR_H__' "$config" \
        || { log "jconfig.h does not look as expected"; exit 1; }
}

# HTTP only, through Windows' own TLS (Schannel) and certificate store; no
# certificate file or folder of the build machine baked in.
build_libcurl() {
    local source; source="$(fetch_source curl curl)"
    cmake_build "$source" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_WINDOWS_SSPI=ON \
        -DHTTP_ONLY=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
        -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON \
        -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_ZLIB=OFF \
        -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DENABLE_UNIX_SOCKETS=OFF
}

for step in build_libpng build_libjpeg build_libcurl; do
    start=$SECONDS
    "$step"
    log "$step took $((SECONDS - start)) s"
done

touch "$prefix/.complete"
log "built into $prefix"
echo "$prefix"
