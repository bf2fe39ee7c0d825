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
        # Known and open: now and then SDL's X11 driver turns a close request
        # into no quit event at all (an event trace of the game shows none), and
        # a second request a few seconds later is honoured. A player clicks again.
        status = None
        for _ in range(6):
            game.close_window()
            status = game.wait_exit(5)
            if status is not None:
                break
        assert status == 0, "exit status %r, stderr: %s" % (status, game.stderr())
    finally:
        game.stop()


harness.run(test)
