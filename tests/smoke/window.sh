#!/bin/bash
# Starts the real windowed game under a virtual X display, takes a screenshot
# and a state dump once the menu shows (the tutorial slides, on a first launch), and checks the picture against the
# layout: once as a player gets it here (the software canvas, as the display's
# GL draws on the CPU) and once through SDL's renderer.
#   window.sh CUBEFILL_BINARY SOURCE_DIR
set -euo pipefail
binary=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No speakers here: the game follows clip lengths silently.
export SDL_AUDIODRIVER=dummy
# In a sanitizer build: the system's bus and GL libraries keep allocations
# until the process ends, which the leak checker would report; our own code's
# leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for renderer in auto gpu; do
    run="$work/$renderer"
    mkdir -p "$run"
    cat > "$run/shot.script" <<SCRIPT
at 2.5 screenshot $run/shot.png
at 2.5 dump $run/dump.json
at 2.7 quit
SCRIPT
    if ! timeout 90 xvfb-run -a -s "-screen 0 600x1000x24" \
            "$binary" --renderer "$renderer" --data-dir "$run/data" --script "$run/shot.script" > "$run/out.txt" 2>&1; then
        echo "window.sh ($renderer): the game did not run to its end:" >&2
        cat "$run/out.txt" >&2
        exit 1
    fi
    for f in shot.png dump.json; do
        if [ ! -s "$run/$f" ]; then
            echo "window.sh ($renderer): the game wrote no $f:" >&2
            cat "$run/out.txt" >&2
            exit 1
        fi
    done
    python3 "$source_dir/tests/smoke/frame_check.py" "$run/shot.png" "$run/dump.json"
done
