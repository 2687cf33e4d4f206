#!/usr/bin/env bash
# Makes the sibilant speech sample: make-speech-sample.sh OUT.wav
# A sentence full of s and sh sounds spoken by espeak-ng, resampled by sox to a
# 48 kHz stereo 24-bit WAV file. Does nothing when OUT.wav already exists.
set -euo pipefail
out="$1"

if [ -s "$out" ]; then
    exit 0
fi

sentence="She sells sixty-six seashells by the seashore, and Sasha sees six shiny ships sail past the station."
mkdir -p "$(dirname "$out")"
voice="$(mktemp --suffix=.wav)"
trap 'rm -f "$voice"' EXIT

espeak-ng -v en -s 150 -w "$voice" "$sentence"
# Written to a temporary name first, so that an interrupted run leaves no half file.
sox "$voice" -r 48000 -c 2 -b 24 "$out.part.wav" rate -v norm -1
mv "$out.part.wav" "$out"
