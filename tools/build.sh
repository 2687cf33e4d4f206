#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER BUILD_TYPE [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="$1"; type="$2"; shift 2
cmake -S "$root" -B "$root/$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$root/$folder" --parallel "$(nproc)"
