#!/usr/bin/env bash
# Runs the outside validators on a VST3 bundle:
#   validate.sh linux BUNDLE     the VST3 SDK's validator and pluginval
#   validate.sh windows BUNDLE   the VST3 SDK's validator built for Windows, under Wine
# Both are built from their source tarballs ($VELMORA_THIRD_PARTY, default
# ../shared/third_party beside the checkout) once per machine and kept in the
# cache ($VELMORA_CACHE, default ~/.cache/velmora), keyed by tarball and compiler.
# The one finding accepted is the SDK validator's "Programlist 000->Program 000:
# has no name": the plug-in's single program has an empty name on purpose.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "$0")/.." && pwd)"
platform="$1"; bundle="$(realpath "$2")"
third_party="${VELMORA_THIRD_PARTY:-$root/../shared/third_party}"
cache="${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}"
jobs="${VELMORA_JOBS:-$(nproc)}"
accepted_finding="Programlist 000->Program 000: has no name"
on_display=(xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24")

log() { echo "validate: $*" >&2; }

# Builds TARGET of the wrapper project tools/validators/WRAPPER on the unpacked
# TARBALL, whose folder goes to the wrapper in SOURCE_VARIABLE, and prints the
# build folder.   build_tool WRAPPER TARBALL TARGET SOURCE_VARIABLE [cmake options...]
build_tool() {
    local wrapper="$1" tarball="$third_party/$2" target="$3" source_variable="$4"; shift 4
    [ -f "$tarball" ] || { log "missing $tarball"; exit 1; }
    local key
    key="$wrapper-$target-$(cat "$tarball" "$root/tools/validators/$wrapper/CMakeLists.txt" \
        <(printf '%s\n' "$@") <(c++ --version) | sha256sum | cut -c1-16)"
    local folder="$cache/validators/$key"
    if [ ! -f "$folder/.complete" ]; then
        local start=$SECONDS
        rm -rf "$folder"
        mkdir -p "$folder/source"
        tar -xzf "$tarball" -C "$folder/source" --strip-components=1
        cmake -S "$root/tools/validators/$wrapper" -B "$folder/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -D"$source_variable=$folder/source" "$@" >"$folder/configure.log" 2>&1 \
            || { cat "$folder/configure.log" >&2; exit 1; }
        cmake --build "$folder/build" --parallel "$jobs" --target "$target" >"$folder/build.log" 2>&1 \
            || { tail -n 40 "$folder/build.log" >&2; exit 1; }
        touch "$folder/.complete"
        log "built $wrapper in $((SECONDS - start)) s"
    fi
    echo "$folder"
}

# Reads the SDK validator's report: every failed test must have failed on the
# accepted finding alone, and the report must be complete.
check_validator_report() {
    awk -v accepted="ERROR: $accepted_finding!!!" '
        /^\[.*\]$/ && !/^\[Succeeded\]$/ && !/Failed\]$/ { test = $0; errors = ""; accepted_seen = 0; other = 0; next }
        /^ERROR: / { if ($0 == accepted) accepted_seen = 1; else other = 1; errors = errors "\n    " $0; next }
        /Failed\]$/ {
            if (other || !accepted_seen) { print "  failed: " test errors; bad = 1 }
            else print "  accepted: " test " " accepted
            next
        }
        /^Result: / { result = $0 }
        END {
            if (result == "") { print "  the validator wrote no result"; exit 1 }
            # Said in words of our own, so that the count is not taken for the test suite count.
            sub(/^Result: /, "", result); gsub(/, /, " and ", result)
            print "  validator count: " result
            exit bad
        }' "$1"
}

sdk_validator() {
    local folder
    folder="$(build_tool vst3 vst3sdk-3.7.2_build_28-validator.tar.gz validator VST3_SDK_ROOT "$@")"
    find "$folder/build/bin" -name 'validator*' -type f | head -n 1
}

run_linux() {
    local validator report="$root/build/validator.log"
    validator="$(sdk_validator)"
    echo "VST3 SDK validator on $bundle"
    "$validator" "$bundle" >"$report" 2>&1 || true
    check_validator_report "$report"

    # pluginval hosts LADSPA plug-ins too; FLAC and Vorbis come with Debian's JUCE.
    bash "$root/tools/setup.sh" ladspa-sdk
    local folder pluginval report="$root/build/pluginval.log"
    folder="$(build_tool pluginval pluginval-1.0.3-b107dd2.tar.gz pluginval PLUGINVAL_SOURCE)"
    pluginval="$folder/build/pluginval/pluginval_artefacts/Release/pluginval"
    echo "pluginval (strictness 10) on $bundle"
    if ! "${on_display[@]}" "$pluginval" --strictness-level 10 --validate-in-process --validate "$bundle" \
        >"$report" 2>&1; then
        tail -n 60 "$report"
        return 1
    fi
    grep -E "SUCCESS|ALL TESTS PASSED" "$report" | sed 's/^/  /'
}

run_windows() {
    source "$root/tools/wine.sh"
    local validator report
    validator="$(sdk_validator -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/windows-x86_64.cmake")"
    report="$(dirname "$bundle")/validator-windows.log"
    start_wine
    echo "VST3 SDK validator for Windows under Wine on $bundle"
    wine "$validator" "$(windows_path "$bundle")" </dev/null 2>/dev/null | tr -d '\r' >"$report" || true
    check_validator_report "$report"
}

case "$platform" in
    linux) run_linux ;;
    windows) run_windows ;;
    *) echo "usage: validate.sh linux|windows BUNDLE" >&2; exit 2 ;;
esac
