"""The window closes like any desktop window: the game ends with status 0."""
import os

import harness


def test(program):
    media = harness.default_media(program)
    game = harness.Game(program, media=media if os.path.isdir(media) else None)
    try:
        game.wait_window()
        assert game.window_size() == (800, 600), game.window_size()
        # A player closes the window once the game is up: the menu stands still.
        harness.settle(game, os.path.join(game.folder, "menu.png"), first_wait=2)
        game.close_window()
        status = game.wait_exit(10)
        assert status == 0, "exit status %r, stderr: %s" % (status, game.stderr())
    finally:
        game.stop()


harness.run(test)
