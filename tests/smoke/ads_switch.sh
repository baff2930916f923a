#!/bin/bash
# A whole launch asks the ads switch named by --ads-switch-url, here a file
# served by python's http.server on this machine: "no" turns the ads off,
# and a launch with no server to ask goes on as before.
#   ads_switch.sh CUBEFILL_BINARY SOURCE_DIR
set -euo pipefail
binary=$1
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

mkdir -p "$work/www"
printf 'no' > "$work/www/switch.txt"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" > "$work/server.txt" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.txt" | head -1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "ads_switch.sh: the test server did not start" >&2; cat "$work/server.txt" >&2; exit 1; }

show_after() {  # the Counter's `show` in a dump 0.5 s into a headless launch asking $1
    cat > "$work/dump.script" <<SCRIPT
at 0.5 dump $work/dump.json
at 0.6 quit
SCRIPT
    "$binary" --headless --seed 1 --ads-switch-url "$1" --script "$work/dump.script" > "$work/out.txt" 2>&1
    python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
print([c["fields"]["show"] for o in d["objects"] for c in o["components"] if c["type"] == "Counter"][0])
' "$work/dump.json"
}

got=$(show_after "http://127.0.0.1:$port/switch.txt")
[ "$got" = "False" ] || { echo "ads_switch.sh: \"no\" left show at $got" >&2; cat "$work/out.txt" >&2; exit 1; }
grep -q 'ads switch: "no"' "$work/out.txt" || { echo "ads_switch.sh: no log line of the answer" >&2; cat "$work/out.txt" >&2; exit 1; }

kill "$server"; wait "$server" 2>/dev/null || true; server=
got=$(show_after "http://127.0.0.1:$port/switch.txt")
[ "$got" = "True" ] || { echo "ads_switch.sh: a failed download changed show to $got" >&2; exit 1; }
grep -q 'ads switch: no answer' "$work/out.txt" || { echo "ads_switch.sh: the failure was not logged" >&2; cat "$work/out.txt" >&2; exit 1; }
echo "ads_switch.sh: ok"
