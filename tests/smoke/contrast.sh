#!/bin/bash
# Every text on the game's screens, and the bottom limit line, stands out
# from what is behind it: headless screenshots of the loading screen, the
# menu, the running game, the pause, the results and the language chooser,
# each checked by contrast.py against its state dump.
#   contrast.sh CUBEFILL_BINARY SOURCE_DIR
set -euo pipefail
binary=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The menu is taken with the pointer moved off the focused Play button, in
# its plain state; the run ends on wrong fills from the keyboard.
cat > "$work/play.script" <<SCRIPT
at 0.10 screenshot $work/loading.png
at 0.10 dump $work/loading.json
at 1.40 mousedown 10 10
at 1.42 mouseup
at 1.50 screenshot $work/menu.png
at 1.50 dump $work/menu.json
at 1.60 key return
at 3.50 screenshot $work/game.png
at 3.50 dump $work/game.json
at 3.60 key p
at 4.20 screenshot $work/pause.png
at 4.20 dump $work/pause.json
at 4.30 key p
at 4.80 key q
at 4.85 key w
at 4.90 key e
at 4.95 key a
at 5.00 key s
at 5.05 key d
at 5.10 key z
at 5.15 key x
at 5.20 key c
at 8.00 screenshot $work/results.png
at 8.00 dump $work/results.json
at 8.10 quit
SCRIPT
# The chooser starts on English; choosing it brings up Done.
cat > "$work/language.script" <<SCRIPT
at 1.50 key return
at 2.50 screenshot $work/language.png
at 2.50 dump $work/language.json
at 2.60 quit
SCRIPT

run() {
    if ! "$binary" --headless --seed 1 "$@" > "$work/out.txt" 2>&1; then
        echo "contrast.sh: the game did not run to its end:" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
}
run --script "$work/play.script"
run --scene Language --script "$work/language.script"

check="python3 $source_dir/tests/smoke/contrast.py"
failed=0
grep -q '"ResultsPanel"' "$work/results.json" || { echo "contrast.sh: no results panel" >&2; exit 1; }
$check "$work/loading.png" "$work/loading.json" || failed=1
$check "$work/menu.png" "$work/menu.json" || failed=1
$check "$work/game.png" "$work/game.json" --line Canvas/Limit || failed=1
$check "$work/pause.png" "$work/pause.json" --under Canvas/PausePanel || failed=1
$check "$work/results.png" "$work/results.json" --under Canvas/ResultsPanel || failed=1
$check "$work/language.png" "$work/language.json" || failed=1
exit $failed
