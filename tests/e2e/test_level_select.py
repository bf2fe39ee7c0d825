"""A player solves levels 1 and 2, starts a new game, and finds both still
solved in the level select; level 1 chosen there and solved again comes back
to the level select, and cont.tll still holds 3: replaying never lowers it.

The cells' states are read from the screen by their fills: gold for a level
solved without hints, blue for one that can be played and is not solved."""
import time

import harness
from player import Player, wait_text

GOLD = bytes((200, 156, 40))
BLUE = bytes((52, 88, 164))


def fills(shot):
    rgb = shot.rgb
    pixels = [rgb[i:i + 3] for i in range(0, len(rgb), 3)]
    return pixels.count(GOLD), pixels.count(BLUE)


def wait_select(player, game, label, timeout=15):
    """Waits until the level select shows levels 1 and 2 solved, 3 to play."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        gold, blue = fills(player.shot(game, label))
        if blue > 0 and gold > 1.5 * blue:
            return
        time.sleep(0.4)
    raise AssertionError("no level select with two levels solved and one to play (%s)" % label)


def quit_to_menu(game):
    game.key("q")
    time.sleep(0.6)
    game.key("Return")  # "YES" is under the cursor
    time.sleep(1.5)


def test(program):
    player = Player(program)
    moves1, moves2 = player.solution(1), player.solution(2)
    game = harness.Game(program, media=player.media, files={"cont.tll": "1", "opt.tll": "5 8 0 1 1 1"})
    try:
        game.wait_window()
        time.sleep(1.5)
        game.key("Return")  # New game: nothing saved, level 1 at once
        player.wait_play(game, 1)
        player.play(game, moves1)
        wait_text(game.media("cont.tll"), "2")
        player.wait_play(game, 2)
        player.play(game, moves2)
        wait_text(game.media("cont.tll"), "3")
        records = game.read_media("progress.tll").splitlines()
        assert records[0] == "trellune progress 1" and records[1].startswith("1 1 0 0 ") and \
            records[2].startswith("2 1 0 0 ") and records[3].startswith("3 0 "), records
        player.wait_play(game, 3)

        quit_to_menu(game)
        game.key("Return")  # New game asks first: a game is saved
        time.sleep(0.8)
        game.key("Return")  # "YES"
        player.wait_play(game, 1)
        quit_to_menu(game)
        assert game.read_media("cont.tll") == "3"

        game.key("Down", "Down", "Return")  # Levels
        wait_select(player, game, "select")
        game.key("Left", "Left", "Return")  # from level 3 to level 1
        player.wait_play(game, 1)
        player.play(game, moves1)
        wait_select(player, game, "select-again")
        assert game.read_media("cont.tll") == "3"
        assert game.read_media("progress.tll").splitlines()[1].startswith("1 1 0 0 ")
        assert game.proc.poll() is None, game.stderr()
    finally:
        game.stop()


harness.run(test)
