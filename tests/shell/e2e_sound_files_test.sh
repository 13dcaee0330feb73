#!/usr/bin/env bash
# The whole end-to-end run (e2e_test.sh) of a copy of the program in a folder of its own, on a
# machine without GStreamer plugins and without a sound device:
#   e2e_sound_files_test.sh PROGRAM E2E_SCRIPT undecodable|none
# "undecodable": beside the program lies a file for each of the six sound names, each broken
# in its own way and spelt in its own case; "none": no sound file at all. Either way the
# program must start, stay responsive to the keys and close as usual (the sounds are then
# the built-in ones).
set -uo pipefail
program=${1:?usage: e2e_sound_files_test.sh PROGRAM E2E_SCRIPT undecodable|none}
e2e=${2:?}
files=${3:?}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/gstreamer"
cp "$program" "$work/program/brelvan-sim" || exit 1

if [ "$files" = undecodable ]; then
    cd "$work/program" || exit 1
    : >RAUSCHEN.MP3                                      # empty
    echo "this is no sound at all" >alarm.mp3             # text
    yes 'no sound' | head -c 65536 | gzip -n -c >KeyBeep.mp3  # bytes that look random
    printf 'ID3\004\000\000\000\000\000\000' >aqua.mp3    # a tag and nothing after it
    head -c 400 /dev/zero | tr '\0' '\377' >sternbeep.MP3  # frame sync bits only
    printf 'RIFF\044\000\000\000WAVEfmt ' >Distress1.mp3  # a WAV header cut short
    cd - >/dev/null || exit 1
fi

export GST_PLUGIN_SYSTEM_PATH_1_0="" GST_PLUGIN_PATH_1_0="" GST_REGISTRY_1_0="$work/gstreamer/registry.bin"
export PULSE_SERVER="unix:$work/no-sound-server"
unset QT_MEDIA_BACKEND
"$e2e" "$work/program/brelvan-sim"
