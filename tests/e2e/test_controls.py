"""Controls as a player meets them on the desktop: quick presses all count,
Escape pauses, a click on the next cell moves, the wheel and the right button
do nothing, and a key changed on the controls page moves the token in the
next run.
"""
import os
import time

import harness
from player import Player, same_fraction, wait_text

# Transitions off: the screens come at once.
FRESH = {"cont.tll": "1", "opt.tll": "5 8 0 1 1 1"}


def start_of(player, n):
    data = player.levels[100 * (n - 1):100 * n]
    i = data.index(14)
    return i % 10, i // 10


def cell_middle(player, col, row):
    return player.off + col * player.c + player.c // 2, player.off + row * player.c + player.c // 2


def board_after(player, game, label, wait=0.8):
    time.sleep(wait)
    return player.board_region(player.shot(game, label))


def cell_pixels(player, shot, col, row):
    """The middle half of a cell, which the token covers whole."""
    q = player.c // 4
    x0, y0 = player.off + col * player.c + q, player.off + row * player.c + q
    return b"".join(shot.rgb[((y0 + y) * shot.w + x0) * 3:((y0 + y) * shot.w + x0 + 2 * q) * 3]
                    for y in range(2 * q))


def near_fraction(a, b, tolerance=32):
    """Share of pixels alike within tolerance per channel."""
    alike = sum(1 for i in range(0, len(a), 3) if all(abs(a[i + k] - b[i + k]) <= tolerance for k in range(3)))
    return alike / (len(a) // 3)


class Token:
    """Where the token stands, read from a shot: the cell whose middle looks as
    the start cell's did with the token on it. The token lets a little of its
    cell show through; the sparks of a burst may still fly elsewhere."""

    def __init__(self, player, rest_shot, col, row):
        self.player, self.look = player, cell_pixels(player, rest_shot, col, row)

    def at(self, game, label, col, row, wait=0.8):
        time.sleep(wait)
        shot = self.player.shot(game, label)
        return near_fraction(self.look, cell_pixels(self.player, shot, col, row)) > 0.5


def play_session(program, player):
    game = harness.Game(program, media=player.media, files=FRESH)
    try:
        game.wait_window()
        time.sleep(2)
        game.key("Return")  # New game: level 1
        rest_shot = player.wait_play(game, 1)
        rest = player.board_region(rest_shot)
        col, row = start_of(player, 1)
        token = Token(player, rest_shot, col, row)

        # Escape pauses over a dimmed board; Escape again gives the board back.
        game.key("Escape")
        paused = board_after(player, game, "paused")
        assert same_fraction(rest, paused) < 0.5, "no pause overlay over the board"
        game.key("Escape")
        assert same_fraction(rest, board_after(player, game, "resumed")) > 0.999, "play did not resume"

        # A click on the cell right of the token moves it there; one two cells away does not.
        game.click(*cell_middle(player, col + 2, row))
        assert token.at(game, "far-click", col, row), "a click on a far cell moved the token"
        game.click(*cell_middle(player, col + 1, row))
        assert token.at(game, "clicked", col + 1, row), "a click on the next cell did not move the token"

        # The wheel and the right button over "Undo" change nothing; the left button undoes.
        undo_x, undo_y = 310 * player.s + 20, 50 * player.s + 8 * player.s
        game.xdotool("mousemove", "--window", game.window, undo_x, undo_y)
        for button in (4, 5, 3, 2):
            game.xdotool("click", button)
            time.sleep(0.15)
        assert token.at(game, "wheel", col + 1, row), "the wheel or another button undid"
        game.xdotool("click", 1)
        assert token.at(game, "undone", col, row), "Undo is not where we clicked"

        # Five Right presses 0.2 s apart, quicker than the token glides, win level 1.
        for _ in range(5):
            game.key("Right")
            time.sleep(0.2)
        wait_text(game.media("cont.tll"), "2")
        assert game.proc.poll() is None, game.stderr()
    finally:
        game.stop()


def remap_session(program, player):
    game = harness.Game(program, media=player.media, files=FRESH)
    try:
        game.wait_window()
        time.sleep(2)
        game.key("Down", "Down", "Down", "Down", "Return")  # Options
        time.sleep(0.5)
        game.key("Down", "Down", "Down", "Down", "Down", "Down", "Return")  # Controls
        time.sleep(0.5)
        game.key("Down", "Down", "Down", "Return")  # the Right row
        time.sleep(0.3)
        game.key("d")
        wait_text(game.media("keys.tll"), keys_with_right(game, 100))
        game.key("Escape")  # to the options
        time.sleep(0.3)
        game.key("Escape")  # to the menu
        time.sleep(0.3)
        keys = game.read_media("keys.tll")
    finally:
        game.stop()

    # The next run reads keys.tll: D moves right, the arrow no longer does.
    game = harness.Game(program, media=player.media, files=dict(FRESH, **{"keys.tll": keys}))
    try:
        game.wait_window()
        time.sleep(2)
        game.key("Return")
        col, row = start_of(player, 1)
        token = Token(player, player.wait_play(game, 1), col, row)
        game.key("Right")
        assert token.at(game, "arrow", col, row), "the given-up arrow still moves"
        game.key("d")
        assert token.at(game, "d", col + 1, row), "the new key did not move the token"
    finally:
        game.stop()


def keys_with_right(game, symbol):
    lines = []
    for name, default in (("Up", 273), ("Down", 274), ("Left", 276), ("Right", 275), ("Undo", 117),
                          ("Restart", 114), ("Hint", 104), ("Pause", 112), ("Save&Quit", 113),
                          ("Minimise", 96)):
        lines.append("%s %d\n" % (name, symbol if name == "Right" else default))
    return "".join(lines)


def test(program):
    player = Player(program)
    assert player.solution(1) == "RRRRR", "level 1 is five steps right"
    play_session(program, player)
    remap_session(program, player)


harness.run(test)
