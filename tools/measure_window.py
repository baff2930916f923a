#!/usr/bin/env python3
"""What the windowed game costs the machine: CPU seconds over a stretch of
menu idle and of a running game, the peak resident memory, and the engine
frames run meanwhile (read from a state dump at each end), under a virtual
X display.

    tools/measure_window.py [--seconds 12] [--repeat 1] COMMAND [COMMAND...]

Each COMMAND is the game's binary with any options ("build/cubefill",
"build/cubefill --renderer gpu", an older build to compare with). They are
measured in turns within one run, so their ratios hold on a shared, noisy
machine; the first one is the baseline of the ratios printed at the end.

The game runs on a fresh data folder, with the tutorial marked as done for
the menu, so that "menu idle" is the still main view a returning player sees
(a first visit opens the tutorial slides with their playing video). Timing
starts two seconds in, once the
scene is up; the running game is restarted from its results panel whenever a
run ends. Needs xvfb-run (tools/setup.sh installs it). Timing figures are
for people to read, never for a test to judge.
"""
import argparse
import json
import os
import shlex
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE = 2.0  # seconds from launch before measuring
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        # The command name may hold spaces; the fields after it are fixed.
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def script_for(case, seconds, work):
    end = SETTLE + seconds
    # The frame counter at both ends of the stretch.
    lines = [f"at {SETTLE:.2f} dump {os.path.join(work, 'first.json')}",
             f"at {end:.2f} dump {os.path.join(work, 'last.json')}"]
    if case == "game":
        # A run lasts a few seconds without a player: start a new one from
        # the results panel (the click is refused while the panel is hidden).
        t = 1.0
        while t < end:
            lines.append(f"at {t:.2f} click Canvas/ResultsPanel/Buttons/Restart")
            t += 0.5
    lines.append(f"at {end + 0.5:.2f} quit")
    lines.sort(key=lambda line: float(line.split()[1]))
    path = os.path.join(work, f"{case}.script")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def mark_tutorial_done(command, data):
    # The game makes its settings file; the tutorial's mark goes in after.
    subprocess.run(shlex.split(command) + ["--headless", "--frames", "2", "--data-dir", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    db = sqlite3.connect(os.path.join(data, "settings.sqlite"))
    with db:
        db.execute("INSERT OR REPLACE INTO settings(key, int_value, text_value) VALUES('Tutorial', NULL, 'true')")
    db.close()


def measure(command, case, seconds):
    with tempfile.TemporaryDirectory(prefix="cubefill-measure-") as work:
        if case == "menu":
            mark_tutorial_done(command, os.path.join(work, "data"))
        args = shlex.split(command) + ["--data-dir", os.path.join(work, "data"),
                                       "--script", script_for(case, seconds, work)]
        if case == "game":
            args += ["--scene", "Game"]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(SETTLE)
            if proc.poll() is not None:
                raise RuntimeError(f"{command}: ended before the measure began (status {proc.returncode})")
            start = cpu_seconds(proc.pid)
            time.sleep(seconds)
            cpu = cpu_seconds(proc.pid) - start
            rss = peak_rss_mb(proc.pid)
        finally:
            try:
                proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        return cpu, rss, frames_between(os.path.join(work, "first.json"), os.path.join(work, "last.json"))


def frames_between(first, last):
    try:
        with open(first) as a, open(last) as b:
            return json.load(b)["frame"] - json.load(a)["frame"]
    except (OSError, ValueError, KeyError):
        return float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seconds", type=float, default=12.0)
    parser.add_argument("--repeat", type=int, default=1, help="runs of each; medians are shown")
    parser.add_argument("commands", nargs="+")
    opts = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        # Run again inside a virtual display of the game's shape.
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 600x1000x24", sys.executable] + sys.argv
        sys.exit(subprocess.call(cmd))

    results = {}  # (command, case) -> [(cpu, rss)]
    for _ in range(opts.repeat):
        for case in ("menu", "game"):
            for command in opts.commands:
                results.setdefault((command, case), []).append(measure(command, case, opts.seconds))

    def med(command, case, i):
        return statistics.median(r[i] for r in results[(command, case)])

    def rss(command):
        return max(med(command, "menu", 1), med(command, "game", 1))

    print(f"{opts.seconds:g} s under Xvfb, medians of {opts.repeat}:")
    print(f"{'command':48} {'menu CPU s':>11} {'game CPU s':>11} {'menu RSS MB':>12} {'game RSS MB':>12}"
          f" {'menu frames':>12} {'game frames':>12}")
    for command in opts.commands:
        print(f"{command[-48:]:48} {med(command, 'menu', 0):11.2f} {med(command, 'game', 0):11.2f}"
              f" {med(command, 'menu', 1):12.1f} {med(command, 'game', 1):12.1f}"
              f" {med(command, 'menu', 2):12.0f} {med(command, 'game', 2):12.0f}")
    base = opts.commands[0]
    for command in opts.commands[1:]:
        parts = []
        pairs = [("menu CPU", med(command, "menu", 0), med(base, "menu", 0)),
                 ("game CPU", med(command, "game", 0), med(base, "game", 0)),
                 ("peak RSS", rss(command), rss(base)),
                 ("menu frames", med(command, "menu", 2), med(base, "menu", 2))]
        for what, value, b in pairs:
            parts.append(f"{what} {value / b:.2f}x" if b > 0 else f"{what} -")
        print(f"{command} against {base}: " + ", ".join(parts))


if __name__ == "__main__":
    main()
