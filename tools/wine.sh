# Sourced by the scripts that run Windows programs under Wine: installs Wine,
# keeps one Wine folder per machine outside the checkout ($VELMORA_CACHE, default
# ~/.cache/velmora) and starts Wine's server apart from the caller's output, so
# that the server, which outlives the programs, never holds a pipe open.
#   start_wine     before the first Windows program (the trap stops the server)
#   windows_path   a Linux path as the Windows programs see it (drive Z:)

start_wine() {
    bash "$(dirname "${BASH_SOURCE[0]}")/setup.sh" wine wine64
    local cache="${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}"
    export WINEPREFIX="$cache/wine64"
    export WINEARCH=win64 WINEDEBUG=-all
    # No Mono or Gecko: Wine would offer to download them on first start.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    wineserver --persistent </dev/null >/dev/null 2>&1 &
    trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
    wine wineboot --init </dev/null >/dev/null 2>&1
}

windows_path() {
    local path
    path="$(realpath -m "$1")"
    echo "Z:${path//\//\\}"
}
