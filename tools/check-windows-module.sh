#!/usr/bin/env bash
# Checks a Windows VST3 module: it exports the VST3 entry points and nothing
# else, and imports only Windows' own DLLs, so it loads without any MinGW
# runtime beside it.   check-windows-module.sh TRIPLE MODULE.vst3
set -euo pipefail
triple="$1"; module="$2"

expected_exports="ExitDll GetPluginFactory InitDll"
# The names objdump lists in the export table's name pointer section.
exports="$("$triple-objdump" -p "$module" \
    | awk '/\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && NF == 0 { table = 0 } table { print $NF }' \
    | sort | xargs)"
imports="$("$triple-objdump" -p "$module" | awk '/DLL Name:/ { print tolower($3) }' | sort -u | xargs)"

echo "$module"
echo "  exports: $exports"
echo "  imports: $imports"

status=0
if [ "$exports" != "$expected_exports" ]; then
    echo "  the module must export exactly: $expected_exports" >&2
    status=1
fi
for dll in $imports; do
    case "$dll" in
        libstdc++*|libgcc*|libwinpthread*|zlib*|libpng*|libjpeg*|libcurl*)
            echo "  imports a library that is not Windows' own: $dll" >&2
            status=1 ;;
    esac
done
exit $status
