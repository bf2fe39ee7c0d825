#!/usr/bin/env python3
"""Makes docs/screenshot.png, the picture software centres show: the real
game in a 1280x800 window, a level in play, its frame scaled to fill the window.

Runs the built game under a private Xvfb with a fresh media folder (the build's
saves stay as they are), continues at LEVEL, plays a few moves of its solution,
grows the window to 1280x800 and captures it. Refuses to write the picture when
the frame does not fill the window's height, centred (a game that does not
scale yet): it prints why and leaves the old picture.

usage: tools/screenshot.py [BUILD_DIR [OUT.png [LEVEL]]]   (build, docs/screenshot.png, 4)
"""
import os
import shutil
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import harness  # noqa: E402
from player import Player  # noqa: E402

WIDTH, HEIGHT = 1280, 800
MOVES = 3  # a level in play, not one just begun


def content_box(picture):
    """The rows and columns that differ from the colour of the bottom-right
    corner: the letterbox bars' colour, or what lies beside an unscaled frame."""
    bar = picture.at(picture.w - 1, picture.h - 1)
    rows = [y for y in range(picture.h) if any(picture.at(x, y) != bar for x in range(0, picture.w, 4))]
    cols = [x for x in range(picture.w) if any(picture.at(x, y) != bar for y in range(0, picture.h, 4))]
    if not rows or not cols:
        return None
    return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def fills_window(picture):
    box = content_box(picture)
    if not box or (picture.w, picture.h) != (WIDTH, HEIGHT):
        return False
    # Loose: the frame's own edge may share the bars' colour (a dark ground).
    left, top, right, bottom = box
    centred = abs(left - (WIDTH - right)) <= 0.04 * WIDTH and abs(top - (HEIGHT - bottom)) <= 0.04 * HEIGHT
    return centred and (right - left >= 0.9 * WIDTH or bottom - top >= 0.9 * HEIGHT)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build"))
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, "docs", "screenshot.png"))
    level = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    program = os.path.join(build, "trellune")
    player = Player(program)
    moves = player.solution(level)[:MOVES]
    # Smooth scaling and hints on: the frame fills the window's height, with every button.
    game = harness.Game(program, media=player.media, display="1920x1080x24",
                        files={"cont.tll": str(level), "opt.tll": "5 8 0 1 1 1 1"})
    try:
        game.wait_window()
        time.sleep(3)  # the intro comes in
        game.key("Down", "Return")  # Continue
        player.wait_play(game, level)
        player.play(game, moves)
        game.xdotool("windowsize", "--sync", game.window, WIDTH, HEIGHT)
        time.sleep(2)  # the game answers the new size within a few frames
        shot = game.screenshot(os.path.join(game.folder, "screenshot.png"))
        picture = harness.Picture(harness.to_ppm(shot))
        if not fills_window(picture):
            kept = os.path.join(tempfile.mkdtemp(prefix="trellune-shot-"), "unscaled.png")
            shutil.copy(shot, kept)
            print("The frame does not fill the %dx%d window (%s): the game does not scale its window yet. "
                  "What it showed: %s" % (WIDTH, HEIGHT, content_box(picture), kept))
            sys.exit(1)
        shutil.copy(shot, out)
        print("wrote", out)
    finally:
        game.stop()


main()
