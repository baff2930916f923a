#!/usr/bin/env bash
# Makes the game's music and sound effects from the text sources beside this
# script and writes them, as Ogg Vorbis, into content/audio/.
#
#   songs/*.abc    one song each, in ABC notation (melody, chord symbols for
#                  the bass and chords, a drum pattern)
#   effects/*.abc  one sound effect each, a few notes in the same notation
#
# Each is rendered to MIDI, played through a General MIDI sound font, cut to
# its sound (the silence before the first note and after the reverb's tail),
# levelled and encoded.
#
# Needs Debian's abcmidi, fluidsynth, fluid-soundfont-gm, sox and
# vorbis-tools (only to remake the files: the game and its tests use the
# committed ones). Run it from anywhere; it remakes every file.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../content/audio"
font=${SOUND_FONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
# Peaks stay this far below full scale after encoding, so nothing clips.
peak_db=-1.5

missing=()
for tool in abc2midi fluidsynth sox oggenc; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ -f "$font" ] || missing+=("the sound font $font")
if [ ${#missing[@]} -gt 0 ]; then
    echo "make_audio.sh: missing ${missing[*]}" >&2
    echo "  install: apt-get install abcmidi fluidsynth fluid-soundfont-gm sox vorbis-tools" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/music" "$out/sfx"

# render SOURCE.abc OUT.ogg QUALITY FADE_OUT_SECONDS
render() {
    local abc=$1 ogg=$2 quality=$3 fade_out=$4
    local name
    name=$(basename "$abc" .abc)
    abc2midi "$abc" -o "$work/$name.mid" >/dev/null
    # A low synth gain keeps the mix itself from clipping; sox levels it after.
    fluidsynth -ni -g 0.2 -r 44100 -F "$work/$name.raw.wav" "$font" "$work/$name.mid" >/dev/null 2>&1
    sox "$work/$name.raw.wav" "$work/$name.cut.wav" silence 1 0.001 -50d reverse silence 1 0.01 -55d reverse
    sox "$work/$name.cut.wav" -b 16 "$work/$name.wav" fade t 0.005 -0 "$fade_out" gain -n "$peak_db"
    oggenc -Q -s 1 -q "$quality" -o "$ogg" "$work/$name.wav"
    echo "${ogg#"$out"/}: $(soxi -D "$ogg") s"
}

for abc in "$here"/songs/*.abc; do
    render "$abc" "$out/music/$(basename "$abc" .abc).ogg" 2 1.5
done
for abc in "$here"/effects/*.abc; do
    render "$abc" "$out/sfx/$(basename "$abc" .abc).ogg" 4 0.05
done
