#!/usr/bin/env bash
# Sets up and runs the whole test suite: the Release build with every test,
# then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
# The editor's window tests need a display: the tests run on a virtual one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"

on_display=(xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24")

bash "$root/tools/build.sh" build Release
(cd "$root/build" && "${on_display[@]}" ctest --output-on-failure --parallel "$(nproc)")

bash "$root/tools/build.sh" build-sanitize RelWithDebInfo -DVELMORA_SANITIZE=address,undefined
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$root/tests/lsan-suppressions.txt" \
    "${on_display[@]}" ctest --output-on-failure --parallel "$(nproc)" -L unit)
