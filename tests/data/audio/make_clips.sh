#!/bin/sh
# Re-makes the tiny clips the audio tests read (needs sox). Lengths are in the names.
set -e
cd "$(dirname "$0")"
sox -n -r 22050 -c 1 -b 16 tone_500ms.wav synth 0.5 sine 440 vol 0.3
sox -n -r 44100 -c 2 -b 16 chord_250ms_stereo.wav synth 0.25 sine 440 sine 660 vol 0.3
sox -n -r 22050 -c 1 tone_1250ms.ogg synth 1.25 sine 523 vol 0.3
sox -n -r 44100 -c 2 chord_300ms_stereo.ogg synth 0.3 sine 440 sine 660 vol 0.3
