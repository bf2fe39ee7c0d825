"""The window closes like any desktop window: the game ends with status 0."""
import os
import time

import harness


def test(program):
    media = harness.default_media(program)
    game = harness.Game(program, media=media if os.path.isdir(media) else None)
    try:
        game.wait_window()
        assert game.window_size() == (800, 600), game.window_size()
        time.sleep(3)  # a player closes the window once the game is up
        game.close_window()
        status = game.wait_exit()
        assert status == 0, "exit status %r, stderr: %s" % (status, game.stderr())
    finally:
        game.stop()


harness.run(test)
