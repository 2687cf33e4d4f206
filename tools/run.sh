#!/usr/bin/env bash
# Sets up, builds the plug-in in Release, installs it into ~/.vst3 and runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" build Release

bundle="$root/build/targets/Velmora_artefacts/Release/VST3/Velmora.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Velmora.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Velmora.vst3"

# Render the sibilant speech sample through the installed plug-in and say what
# it did to the sibilance and to the body of the voice. The detection band starts
# at 6 kHz, above the voice's upper formants, so that the body is left alone.
host="$root/build/tools/velmora-host"
installed="$HOME/.vst3/Velmora.vst3"
speech="$root/build/speech.wav"
deessed="$root/build/speech-deessed.wav"
bash "$root/tools/make-speech-sample.sh" "$speech"
"$host" info "$installed"
"$host" render "$installed" "$speech" "$deessed" --param thresh:=-40 --param ratio:=10 --param freqLo:=6
"$host" compare "$speech" "$deessed"
