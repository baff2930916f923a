#!/usr/bin/env python3
"""Records the tutorial clip that the tutorial slides show, from the game
itself: a scripted headless run plays the tutorial well and writes a
screenshot for every frame of the clip, and ffmpeg encodes them to VP9 in
WebM (no sound). It also writes the still picture shown while the clip is
not playing (and in headless runs).

    tools/video/make_tutorial_clip.py [BUILD_DIR]

Needs the game built (tools/setup.sh) and ffmpeg, which it installs when it
is missing. Writes, for each language, content/video/tutorial<suffix>.webm and
content/video/tutorial_still<suffix>.png: no suffix for English, _it for Italian.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FPS = 30
START, END = 0.7, 12.2  # seconds of the run that the clip shows
SIZE = (540, 960)       # the run's screen
OUT_SIZE = (270, 480)   # the clip's
STILL_AT = 8.5          # the frame kept as the still: the swipe in phase 2
# The clip shows the game's own texts, so it is recorded once per language:
# (file suffix, the locale the first launch reads its language from).
LANGUAGES = [("", "C"), ("_it", "it_IT.UTF-8")]

# The pad cells' centres in layout units (the screen is 579 high, origin
# bottom left) on a 540x960 screen.
UNITS_WIDE = 579 * SIZE[0] / SIZE[1]
PAD_X = [UNITS_WIDE / 2 - 58, UNITS_WIDE / 2, UNITS_WIDE / 2 + 58]
PAD_Y = [204, 146, 88]


def cell(i):
    return PAD_X[i % 3], PAD_Y[i // 3]


def press(t, i, hold=0.12):
    x, y = cell(i)
    return [f"at {t:.3f} mousemove {x:.1f} {y:.1f}", f"at {t:.3f} mousedown {x:.1f} {y:.1f}",
            f"at {t + hold:.3f} mouseup"]


def swipe(t, cells, step=0.25):
    x, y = cell(cells[0])
    lines = [f"at {t:.3f} mousedown {x:.1f} {y:.1f}"]
    for a, b in zip(cells, cells[1:]):
        (x0, y0), (x1, y1) = cell(a), cell(b)
        for k in range(1, 9):
            f = k / 8
            lines.append(f"at {t + f * step:.3f} mousemove {x0 + (x1 - x0) * f:.1f} {y0 + (y1 - y0) * f:.1f}")
        t += step
    lines.append(f"at {t + 0.1:.3f} mouseup")
    return lines


def script(frames_dir):
    lines = []
    lines += ["at 1.80 tap Canvas/TutorialInfo/Card/Button"]
    lines += press(2.70, 1) + press(3.25, 7)
    lines += ["at 5.30 tap Canvas/TutorialInfo/Card/Button"]
    lines += ["at 6.70 tap Canvas/Hints/Hint1/GotIt"]
    lines += ["at 7.40 tap Canvas/Pad/Colour2"]
    lines += swipe(8.10, [3, 4, 5])
    n = int((END - START) * FPS)
    for k in range(n):
        lines.append(f"at {START + k / FPS:.4f} screenshot {frames_dir}/f{k:04d}.png")
    lines.append(f"at {END + 0.1:.2f} quit")
    return "\n".join(lines) + "\n", n


def ensure_ffmpeg():
    if shutil.which("ffmpeg"):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "ffmpeg"], check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def record(game, out_dir, suffix, locale):
    with tempfile.TemporaryDirectory() as tmp:
        frames = os.path.join(tmp, "frames")
        os.makedirs(frames)
        text, n = script(frames)
        path = os.path.join(tmp, "clip.script")
        with open(path, "w") as f:
            f.write(text)
        # The language from the locale, the same seed: the clip comes out
        # the same each time.
        env = dict(os.environ, LC_ALL=locale, LANG=locale)
        subprocess.run([game, "--headless", "--seed", "1", "--size", f"{SIZE[0]}x{SIZE[1]}", "--content",
                        os.path.join(ROOT, "content"), "--scene", "Tutorial", "--script", path], check=True, env=env)
        scale = f"scale={OUT_SIZE[0]}:{OUT_SIZE[1]}:flags=lanczos"
        webm = os.path.join(out_dir, f"tutorial{suffix}.webm")
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-framerate", str(FPS), "-i",
                        os.path.join(frames, "f%04d.png"), "-vf", scale + ",format=yuv420p", "-an",
                        "-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "38", "-row-mt", "1", "-deadline", "good",
                        "-g", str(FPS * 4), webm], check=True)
        still = os.path.join(frames, f"f{int((STILL_AT - START) * FPS):04d}.png")
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", still, "-vf", scale,
                        os.path.join(out_dir, f"tutorial_still{suffix}.png")], check=True)
    print(f"{webm}: {n} frames at {FPS} fps, {os.path.getsize(webm)} bytes")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    game = os.path.join(build, "cubefill")
    if not os.access(game, os.X_OK):
        sys.exit(f"no game at {game}: build it first (tools/setup.sh)")
    ensure_ffmpeg()
    out_dir = os.path.join(ROOT, "content", "video")
    os.makedirs(out_dir, exist_ok=True)
    for suffix, locale in LANGUAGES:
        record(game, out_dir, suffix, locale)


if __name__ == "__main__":
    main()
