"""The window closes like any desktop window: the game ends with status 0, once
the menu stands still, right as the window appears, and behind a flood of keys
larger than SDL 1.2's event queue."""
import os
import time

import harness


def closes(program, media, before_close, what):
    game = harness.Game(program, media=media if os.path.isdir(media) else None)
    try:
        game.wait_window()
        before_close(game)
        game.close_window()
        started = time.time()
        status = game.wait_exit(10)
        assert status == 0, "%s: exit status %r, stderr: %s" % (what, status, game.stderr())
        return time.time() - started
    finally:
        game.stop()


def menu_still(game):
    assert game.window_size() == (800, 600), game.window_size()
    harness.settle(game, os.path.join(game.folder, "menu.png"), first_wait=2)


def flood(game):
    # 1000 presses and releases of keys that change nothing on the menu's first
    # entry (Up stays on it), sent as fast as the server takes them.
    menu_still(game)
    game.xdotool("key", "--delay", "0", *(["Up"] * 1000))


def test(program):
    media = harness.default_media(program)
    closes(program, media, menu_still, "menu")
    for delay in (0, 0.3, 1):
        closes(program, media, lambda game: time.sleep(delay), "%s s after the window appeared" % delay)
    took = closes(program, media, flood, "after a flood of keys")
    print("closed %.1f s after the flood" % took)
    assert took < 5, "the close waited behind the keys for %.1f s" % took


harness.run(test)
