#!/bin/bash
# Every text on the game's screens, and the bottom limit line, stands out
# from what is behind it: headless screenshots of the loading screen, the
# menu with its sections and the tutorial slides, the running game, the
# pause, the results and the language chooser, the reward calendar (a reward
# due, the count-up, the come-back text, in English and Italian), each
# checked by contrast.py against its state dump.
#   contrast.sh CUBEFILL_BINARY SOURCE_DIR
set -euo pipefail
binary=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A first launch: the loading screen, then the menu opens the tutorial
# slides by itself. The run leaves its settings in a data folder.
cat > "$work/first.script" <<SCRIPT
at 0.10 screenshot $work/loading.png
at 0.10 dump $work/loading.json
at 2.00 screenshot $work/slides.png
at 2.00 dump $work/slides.json
at 2.10 quit
SCRIPT
# With the tutorial finished, the menu ends its intro on the main view. It
# is taken with the pointer moved off the focused Play button, in its plain
# state; each section is opened from the keyboard; the run ends on wrong
# fills from the keyboard.
cat > "$work/play.script" <<SCRIPT
at 1.40 mousedown 10 10
at 1.42 mouseup
at 1.50 screenshot $work/menu.png
at 1.50 dump $work/menu.json
at 1.60 click Canvas/Main/Missions
at 2.20 screenshot $work/missions.png
at 2.20 dump $work/missions.json
at 2.30 key escape
at 2.80 click Canvas/Main/Settings
at 3.40 screenshot $work/settings.png
at 3.40 dump $work/settings.json
at 3.50 key escape
at 4.00 click Canvas/Main/Info
at 4.60 screenshot $work/info.png
at 4.60 dump $work/info.json
at 4.70 key escape
at 5.20 key escape
at 5.80 screenshot $work/exit.png
at 5.80 dump $work/exit.json
at 5.90 key return
at 6.40 key return
at 8.40 screenshot $work/game.png
at 8.40 dump $work/game.json
at 8.50 key p
at 9.10 screenshot $work/pause.png
at 9.10 dump $work/pause.json
at 9.20 key p
at 9.70 key q
at 9.75 key w
at 9.80 key e
at 9.85 key a
at 9.90 key s
at 9.95 key d
at 10.00 key z
at 10.05 key x
at 10.10 key c
at 12.90 screenshot $work/results.png
at 12.90 dump $work/results.json
at 13.00 quit
SCRIPT
# The chooser starts on English; choosing it brings up Done.
cat > "$work/language.script" <<SCRIPT
at 1.50 key return
at 2.50 screenshot $work/language.png
at 2.50 dump $work/language.json
at 2.60 quit
SCRIPT

# The calendar opens 30 s in, on the day after the first launch's date;
# Return collects, and once counted up, returns to the calendar.
for lang in en it; do
    cat > "$work/calendar-$lang.script" <<SCRIPT
at 31.00 screenshot $work/due-$lang.png
at 31.00 dump $work/due-$lang.json
at 31.10 key return
at 32.00 screenshot $work/count-$lang.png
at 32.00 dump $work/count-$lang.json
at 33.50 key return
at 34.00 screenshot $work/comeback-$lang.png
at 34.00 dump $work/comeback-$lang.json
at 34.10 quit
SCRIPT
done

run() {
    if ! env ${run_lang:+LANG=$run_lang LC_ALL= LC_MESSAGES=} "$binary" --headless --seed 1 "$@" > "$work/out.txt" 2>&1; then
        echo "contrast.sh: the game did not run to its end:" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
}
run --data-dir "$work/data" --script "$work/first.script"
# What finishing the tutorial run stores.
python3 - "$work/data/settings.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO settings(key, int_value, text_value) VALUES('Tutorial', NULL, 'true')")
db.commit()
PY
run --data-dir "$work/data" --script "$work/play.script"
run --scene Language --script "$work/language.script"
for lang in en it; do
    mkdir -p "$work/data-$lang"
    if [ $lang = it ]; then run_lang=it_IT.UTF-8; else run_lang=C.UTF-8; fi
    run --data-dir "$work/data-$lang" --clock 2027-01-30T23:59:50 --script "$work/calendar-$lang.script"
done
run_lang=

check="python3 $source_dir/tests/smoke/contrast.py"
failed=0
grep -q '"ResultsPanel"' "$work/results.json" || { echo "contrast.sh: no results panel" >&2; exit 1; }
$check "$work/loading.png" "$work/loading.json" || failed=1
$check "$work/slides.png" "$work/slides.json" --under Canvas/Sections/Tutorial || failed=1
$check "$work/menu.png" "$work/menu.json" --under Canvas/Main || failed=1
for section in missions:Achievments settings:Settings info:Info exit:Exit; do
    $check "$work/${section%%:*}.png" "$work/${section%%:*}.json" --under "Canvas/Sections/${section#*:}" || failed=1
done
$check "$work/game.png" "$work/game.json" --line Canvas/Limit || failed=1
$check "$work/pause.png" "$work/pause.json" --under Canvas/PausePanel || failed=1
$check "$work/results.png" "$work/results.json" --under Canvas/ResultsPanel || failed=1
$check "$work/language.png" "$work/language.json" || failed=1
for lang in en it; do
    for shot in due count comeback; do
        python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
sys.exit(0 if any(o["path"] == "timeManager/Panel" and o["active"] for o in d["objects"]) else 1)' "$work/$shot-$lang.json" ||
            { echo "contrast.sh: no calendar on $shot-$lang" >&2; failed=1; }
        $check "$work/$shot-$lang.png" "$work/$shot-$lang.json" --under timeManager/Panel || failed=1
    done
done
grep -q '"text": "RITIRA"' "$work/due-it.json" || { echo "contrast.sh: the calendar is not in Italian" >&2; failed=1; }
exit $failed
