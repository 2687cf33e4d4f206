#!/usr/bin/env bash
# Checks the cross-built Windows plug-in under Wine against the Linux build:
# velmora-host.exe must see the same identity and parameters, render the speech
# sample at every row of the settings table within 1e-6 of the Linux render with
# the same latency, and open the editor at its default size, grabbed into
# build-windows/checks/editor.png. Needs tools/build.sh build Release and
# tools/build-windows.sh first.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/wine.sh"

# Wine's whole session (its server and desktop) must start on the display
# that the editor's window is to appear on.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24" bash "$0" "$@"
fi

linux_host="$root/build/tools/velmora-host"
linux_bundle="$root/build/targets/Velmora_artefacts/Release/VST3/Velmora.vst3"
windows_host="$root/build-windows/tools/velmora-host.exe"
windows_bundle="$root/build-windows/targets/Velmora_artefacts/Release/VST3/Velmora.vst3"
speech="$root/build/tools/speech.wav"
checks="$root/build-windows/checks"
limit=1e-6

# Each row: a name, the block size, then the parameter assignments. All rows
# de-ess audibly (threshold -40 dB, ratio 10 from 6 kHz), so the band,
# detector and gain computer all work on the signal.
settings=(
    "quality-1x         512   oversample:=1X"
    "quality-2x         37    oversample:=2X"
    "quality-4x         512   oversample:=4x"
    "quality-8x         1001  oversample:=8x"
    "quality-16x        64    oversample:=16x"
    "lookahead          333   lookahead=1"
    "lookahead-4x       511   lookahead=1 oversample:=4x"
    "mid-side           512   msencode=1"
    "audition-diff      97    audition:=Difference"
    "audition-filter    512   audition:=Filter oversample:=2X"
    "saturation         512   saturation:=100"
    "everything         77    saturation:=40 msencode=1 lookahead=1 oversample:=8x audition:=Difference"
)

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

on_wine() { wine "$windows_host" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

check_info() {
    diff <("$linux_host" info "$linux_bundle") <(on_wine info "$(windows_path "$windows_bundle")") \
        >"$checks/info.diff" && echo "info: the same as the Linux build's" \
        || fail "info differs from the Linux build's (see $checks/info.diff)"
}

check_render() {
    local name="$1" block="$2"; shift 2
    local options=(--block "$block" --param thresh:=-40 --param ratio:=10 --param freqLo:=6)
    for assignment in "$@"; do options+=(--param "$assignment"); done

    local linux_latency windows_latency difference
    linux_latency="$("$linux_host" render "$linux_bundle" "$speech" "$checks/$name-linux.wav" "${options[@]}" | grep '^Latency:')"
    windows_latency="$(on_wine render "$(windows_path "$windows_bundle")" "$(windows_path "$speech")" \
        "$(windows_path "$checks/$name-windows.wav")" "${options[@]}" | grep '^Latency:')"
    if difference="$(python3 "$root/tools/wav-difference.py" "$checks/$name-linux.wav" "$checks/$name-windows.wav" "$limit")" \
        && [ "$linux_latency" = "$windows_latency" ]; then
        echo "render $name (block $block, $*): $difference, $windows_latency"
    else
        fail "render $name (block $block, $*): $difference; Linux $linux_latency, Windows $windows_latency"
    fi
}

# The editor at its default size, 383 x 543, in the grab as in what the host says.
check_editor() {
    local output picture="$checks/editor.png" size
    rm -f "$picture"
    output="$(on_wine editor "$(windows_path "$windows_bundle")" "$(windows_path "$picture")" --seconds 3 || true)"
    size="$(python3 -c 'import struct, sys; print("%d x %d" % struct.unpack(">II", open(sys.argv[1], "rb").read()[16:24]))' \
        "$picture" 2>/dev/null || echo "no picture")"
    if [[ "$output" == *"Editor: 383 x 543"* && "$size" == "383 x 543" ]]; then
        echo "$output"
    else
        fail "the editor under Wine: $output; grab: $size"
    fi
}

mkdir -p "$checks"
start_wine
check_info
for row in "${settings[@]}"; do
    # shellcheck disable=SC2086 # a row is words by design
    check_render $row
done
check_editor

echo "Wine checks: $failures failed"
[ "$failures" -eq 0 ]
