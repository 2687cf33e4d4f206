#!/usr/bin/env bash
# Sets up and runs the whole test suite: the Release build with every test and
# the outside validators on its bundle; the Windows 64-bit build checked under
# Wine against it; the Windows 32-bit build, its exports checked; then the unit
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer. Each
# step's time is printed.
# The editor's window tests need a display: the tests run on a virtual one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

on_display=(xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24")
linux_bundle="$root/build/targets/Velmora_artefacts/Release/VST3/Velmora.vst3"
windows_bundle="$root/build-windows/targets/Velmora_artefacts/Release/VST3/Velmora.vst3"

step() {
    local name="$1" start=$SECONDS; shift
    echo "=== $name"
    "$@"
    echo "=== $name took $((SECONDS - start)) s"
}

release_tests() {
    bash "$root/tools/build.sh" build Release
    (cd "$root/build" && "${on_display[@]}" ctest --output-on-failure --parallel "$(nproc)")
}

sanitizer_tests() {
    bash "$root/tools/build.sh" build-sanitize RelWithDebInfo -DVELMORA_SANITIZE=address,undefined
    (cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS=suppressions="$root/tests/lsan-suppressions.txt" \
        "${on_display[@]}" ctest --output-on-failure --parallel "$(nproc)" -L unit)
}

step "set-up" bash "$root/tools/setup.sh"
step "Release build and tests" release_tests
step "validators on the Linux bundle" bash "$root/tools/validate.sh" linux "$linux_bundle"
step "Windows 64-bit cross build" bash "$root/tools/build-windows.sh" 64
step "Windows checks under Wine" bash "$root/tools/check-windows.sh"
step "validator on the Windows bundle under Wine" bash "$root/tools/validate.sh" windows "$windows_bundle"
step "Windows 32-bit cross build" bash "$root/tools/build-windows.sh" 32
step "sanitizer build and unit tests" sanitizer_tests
