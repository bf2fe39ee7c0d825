"""--level N starts a level the player has reached at once; a level not reached
yet is refused before any window, with a line naming the levels that are."""
import os
import subprocess

import harness
from player import Player


def test(program):
    player = Player(program)
    saves = {"cont.tll": "3", "opt.tll": "5 8 0 1 1"}  # an older save: levels 1 and 2 solved

    game = harness.Game(program, media=player.media, files=saves, args=["--level", "5"])
    try:
        assert game.wait_exit(30) == 2, game.stderr()
        assert game.stderr().splitlines() == ["trellune: level 5 is not reachable: levels 1 to 3 are"], game.stderr()
        assert not os.path.exists(game.media("progress.tll"))
    finally:
        game.stop()

    game = harness.Game(program, media=player.media, files=saves, args=["--level", "2"])
    try:
        game.wait_window()
        player.wait_play(game, 2)
        assert game.read_media("cont.tll") == "3"
        assert game.proc.poll() is None, game.stderr()
    finally:
        game.stop()


harness.run(test)
