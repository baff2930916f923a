#!/bin/bash
# Starts the real windowed game under a virtual X display, takes a screenshot
# and a state dump about a second in, and checks the picture against the
# layout.   window.sh CUBEFILL_BINARY SOURCE_DIR
set -euo pipefail
binary=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/shot.script" <<SCRIPT
at 1.0 screenshot $work/shot.png
at 1.0 dump $work/dump.json
at 1.2 quit
SCRIPT

# No speakers here: the game follows clip lengths silently.
export SDL_AUDIODRIVER=dummy
# In a sanitizer build: the system's bus and GL libraries keep allocations
# until the process ends, which the leak checker would report; our own code's
# leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! timeout 90 xvfb-run -a -s "-screen 0 600x1000x24" \
        "$binary" --data-dir "$work/data" --script "$work/shot.script" > "$work/out.txt" 2>&1; then
    echo "window.sh: the game did not run to its end:" >&2
    cat "$work/out.txt" >&2
    exit 1
fi
for f in shot.png dump.json; do
    if [ ! -s "$work/$f" ]; then
        echo "window.sh: the game wrote no $f:" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
done
python3 "$source_dir/tests/smoke/frame_check.py" "$work/shot.png" "$work/dump.json"
