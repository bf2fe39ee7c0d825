"""A player makes a level in the editor: a start, two tiles and a goal in a row.
The badge says "Solvable" and "Unique" (read by the marks beside those words:
green for a solvable board, gold for a single solution); a test play is won
and comes back to the editor; the level is saved
under a name, its code shared, then typed in "Enter code", played and won,
and the custom list keeps it marked won."""
import time

import harness
from player import Player, same_fraction

SOLVABLE = bytes((60, 200, 90))
UNIQUE = bytes((250, 200, 40))
FAILED = bytes((220, 60, 60))
GAP = 0.3


def marks(shot):
    rgb = shot.rgb
    pixels = set(rgb[i:i + 3] for i in range(0, len(rgb), 3))
    return SOLVABLE in pixels, UNIQUE in pixels, FAILED in pixels


def keys(game, *names):
    for name in names:
        game.key(name)
        time.sleep(GAP)


def wait_marks(player, game, want, label, timeout=15):
    deadline = time.time() + timeout
    got = None
    while time.time() < deadline:
        got = marks(player.shot(game, label))
        if got == want:
            return
        time.sleep(0.4)
    raise AssertionError("%s: badge marks (solvable, unique, failed) are %s, not %s" % (label, got, want))


def custom_lines(game):
    try:
        return game.read_media("custom.tll").splitlines()[1:]
    except FileNotFoundError:
        return []


def wait_line(game, ending, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        lines = custom_lines(game)
        if len(lines) == 1 and lines[0].endswith(ending):
            return lines[0]
        time.sleep(0.3)
    raise AssertionError("custom.tll holds %r, not one line ending %r" % (custom_lines(game), ending))


def test(program):
    player = Player(program)
    # Only the first row is used: every other cell shows the board picture.
    player.holes = lambda n: [(x, y) for y in range(10) for x in range(10) if y > 0 or x > 3]
    game = harness.Game(program, media=player.media, files={"cont.tll": "1", "opt.tll": "5 8 0 1 1 1"})
    try:
        game.wait_window()
        time.sleep(1.5)
        keys(game, "Down", "Down", "Return")  # Levels
        time.sleep(1)
        keys(game, *["Down"] * 8)  # below the grid: "Custom levels"
        keys(game, "Return")
        time.sleep(1)
        keys(game, "Return")  # "New level"
        time.sleep(1)
        wait_marks(player, game, (False, False, True), "empty")  # no start: no solution

        keys(game, "s", "Return", "Right", "1", "Return", "Right", "Return", "Right", "g", "Return")
        wait_marks(player, game, (True, True, False), "made")

        keys(game, "t")  # test play, won, and back to the editor with the board as it was
        player.wait_play(game, 1)
        player.play(game, "RRR")
        wait_marks(player, game, (True, True, False), "tested", timeout=25)

        keys(game, "Escape", "Down", "Down", "Return")  # Save
        game.xdotool("type", "--delay", "150", "Edge")
        keys(game, "Return")
        code = wait_line(game, "\t0\tEdge").split("\t")[0]
        assert 20 <= len(code) <= 130 and code.replace("-", "").replace("_", "").isalnum(), code

        editing = player.shot(game, "before-share")
        keys(game, "Escape", "Down", "Down", "Down", "Return")  # Share
        shared = player.shot(game, "share")
        assert same_fraction(editing.rgb, shared.rgb) < 0.5, "Share showed nothing"
        keys(game, "space")
        wait_marks(player, game, (True, True, False), "after-share")

        keys(game, "Escape", *["Down"] * 8)
        keys(game, "Return")  # Leave: saved, so at once
        time.sleep(1)
        keys(game, "Down", "Return")  # "Enter code"
        game.xdotool("type", "--delay", "150", code)
        keys(game, "Return")
        player.wait_play(game, 1)
        player.play(game, "RRR")
        wait_line(game, "\t1\tEdge")  # won: the list marks it
        assert game.proc.poll() is None, game.stderr()
    finally:
        game.stop()


harness.run(test)
