#!/usr/bin/env bash
# Sets up and runs the whole test suite: the Release build with every test,
# then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"

bash "$root/tools/build.sh" build Release
(cd "$root/build" && ctest --output-on-failure --parallel "$(nproc)")

bash "$root/tools/build.sh" build-sanitize RelWithDebInfo -DVELMORA_SANITIZE=address,undefined
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --parallel "$(nproc)" -L unit)
