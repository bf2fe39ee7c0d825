"""A player takes a wrong turn that leaves the level unwinnable: the eclipse and
"No way to finish from here" show at once. H says to undo; after the undo the
warning is gone, H marks the next move's cell, and the player takes it.

The wrong turn comes from the level tool (`leveltool traps`); what the player
sees is read from screenshots. TRELLUNE_E2E_LAYOUT="kind scale w h" plays it in
another layout (the screenshots stay with TRELLUNE_E2E_KEEP=1).
"""
import os
import subprocess
import time

import harness
from harness import Picture, to_ppm

KEY_OF_MOVE = {"R": "Right", "L": "Left", "U": "Up", "D": "Down"}
MOVE_GAP = 0.7  # a move takes 8 frames at 20 per second; leave it time to end

MOON = (26, 28, 44)  # the eclipse's dark disc


def near(a, b, tol=12):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


class Layout:
    def __init__(self, kind, s, w, h):
        self.kind, self.s, self.w, self.h = kind, s, w, h
        self.off = 60 if h == 600 else 0
        self.c = 24 * s

    def moon(self):
        s, w, h = self.s, self.w, self.h
        if h == 600:
            return w - 90, 284
        if h == 240 * s and w == 320 * s:
            return 252 * s, 100 * s
        if h == 320 * s:
            return 14 * s, 296 * s
        # The square's moon stands before its line in the sky above the level's
        # cells: no fixed point to look at.
        raise AssertionError("no fixed moon on the square layout")


def first_trap(tool):
    """A level with a wrong turn early in its solution: (level, moves before, turn, col, row)."""
    for n in range(2, 81):
        out = subprocess.run([tool, "traps", str(n)], capture_output=True, text=True, timeout=120)
        assert out.returncode == 0, out.stderr
        for line in out.stdout.splitlines():
            *before, turn, col, row = line.split(" ")
            before = "".join(before)
            if len(before) <= 3:
                return n, before, turn, int(col), int(row)
    raise AssertionError("no level has an early wrong turn")


def marked_cell(shot, base, lay):
    """The cell whose edges were lightened since base (the hint mark), or None."""
    hits = []
    for cy in range(10):
        for cx in range(10):
            x, y = lay.off + cx * lay.c, lay.off + cy * lay.c
            edge = [(x + 1, y + lay.c // 2), (x + lay.c - 2, y + lay.c // 2),
                    (x + lay.c // 2, y + 1), (x + lay.c // 2, y + lay.c - 2)]
            if all(sum(shot.at(*p)) > sum(base.at(*p)) + 30 for p in edge):
                hits.append((cx, cy))
    assert len(hits) <= 1, "more than one cell marked: %s" % hits
    return hits[0] if hits else None


def test(program):
    build = os.path.dirname(os.path.abspath(program))
    media = os.environ.get("TRELLUNE_E2E_MEDIA", harness.default_media(program))
    tool = os.path.join(build, "tools", "levels", "leveltool")
    for need in (os.path.join(media, "level.txt"), os.path.join(media, "gfx.pak"), tool):
        assert os.path.exists(need), "missing %s: build the media, level_file and leveltool" % need
    layout = os.environ.get("TRELLUNE_E2E_LAYOUT", "4 2 800 600")
    lay = Layout(*[int(v) for v in layout.split()])
    n, before, turn, col, row = first_trap(tool)

    # Transitions off, hints on; the saved level is the one with the wrong turn.
    game = harness.Game(program, media=media, files={
        "cont.tll": str(n), "opt.tll": "5 8 0 1 1 1", "config.tll": layout})
    shots = [0]

    def shot(label):
        shots[0] += 1
        path = os.path.join(game.folder, "%02d-%s.png" % (shots[0], label))
        return Picture(to_ppm(game.screenshot(path)))

    def moon_dark(pic):
        x, y = lay.moon()
        return near(pic.at(x, y), MOON)

    try:
        game.wait_window()
        time.sleep(2.5)
        game.key("Down")  # "Continue"
        time.sleep(0.3)
        game.key("Return")
        time.sleep(6.5)  # the level number stays 90 frames, then play
        for m in before:
            game.key(KEY_OF_MOVE[m])
            time.sleep(MOVE_GAP)
        calm = shot("before-turn")
        assert not moon_dark(calm), "the warning shows before the wrong turn"

        game.key(KEY_OF_MOVE[turn])
        time.sleep(MOVE_GAP)
        warned = shot("warning")
        assert moon_dark(warned), "no eclipse after the wrong turn on level %d" % n

        game.key("h")
        time.sleep(0.3)
        advice = shot("undo-advice")
        assert moon_dark(advice)
        assert warned.rgb != advice.rgb, "H changed nothing on screen"
        assert marked_cell(advice, warned, lay) is None, "a lost position got a move marked"

        game.key("u")
        time.sleep(0.6)
        undone = shot("undone")
        assert not moon_dark(undone), "the warning stays after the undo"

        game.key("h")
        time.sleep(0.3)
        hinted = shot("hint")
        cell = marked_cell(hinted, undone, lay)
        assert cell is not None, "H marked no cell"
        step = (cell[0] - col, cell[1] - row)
        keys = {(1, 0): "Right", (-1, 0): "Left", (0, 1): "Down", (0, -1): "Up"}
        assert step in keys, "the marked cell %s is not next to the token at %s" % (cell, (col, row))
        time.sleep(1.2)  # the mark fades after about a second
        assert marked_cell(shot("mark-gone"), undone, lay) is None, "the mark stays up"

        game.key(keys[step])
        time.sleep(MOVE_GAP)
        taken = shot("taken")
        assert not moon_dark(taken), "the hinted move led into a dead end"
        assert taken.rgb != undone.rgb, "the hinted move was refused"
        assert game.proc.poll() is None, game.stderr()
    finally:
        game.stop()


harness.run(test)
