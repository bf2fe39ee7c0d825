"""The menus as a player uses them: options, how to play, credits and exit, by keys
and then by the mouse alone."""
import os
import time

import harness

# A fresh player's options and progress, whatever the build folder holds.
FRESH = {"opt.tll": "5 8 0 0 1", "cont.tll": "1"}


def check_menu(game, reference, path, what):
    harness.settle(game, path)
    assert harness.differs(reference, path) == 0, "%s: the main menu is not back" % what


def by_keys(program, media, shots):
    game = harness.Game(program, media=media, files=FRESH)
    try:
        game.wait_window()
        menu = harness.settle(game, os.path.join(shots, "menu.png"), first_wait=2)

        # Options: music volume down twice, leave by Exit.
        game.key("Down", "Down", "Down", "Down", "Return")  # Options
        options = harness.settle(game, os.path.join(shots, "options.png"))
        assert harness.differs(menu, options) > 0, "Options did not open"
        game.key("Left", "Left")
        game.key("Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return")  # past the rows to Exit
        time.sleep(0.5)
        assert game.read_media("opt.tll") == "3 8 0 0 1 1 0", game.read_media("opt.tll")
        check_menu(game, menu, os.path.join(shots, "menu2.png"), "after Options")

        # How to play: three pages, each turned by a key.
        game.key("Down", "Down", "Down", "Return")  # How to play
        pages = []
        for n in (1, 2, 3):
            pages.append(harness.settle(game, os.path.join(shots, "page%d.png" % n)))
            assert harness.differs(menu, pages[-1]) > 0, "page %d is not shown" % n
            if n > 1:
                assert harness.differs(pages[-2], pages[-1]) > 0, "page %d did not turn" % (n - 1)
            game.key("space")
        check_menu(game, menu, os.path.join(shots, "menu3.png"), "after How to play")

        # Credits and back.
        game.key("Down", "Down", "Down", "Down", "Down", "Return")  # Credits
        credits = harness.settle(game, os.path.join(shots, "credits.png"))
        assert harness.differs(menu, credits) > 0, "Credits did not open"
        game.key("Return")
        check_menu(game, menu, os.path.join(shots, "menu4.png"), "after Credits")

        # Exit ends the program cleanly.
        game.key("Down", "Down", "Down", "Down", "Down", "Down", "Return")  # Exit
        status = game.wait_exit()
        assert status == 0, "exit status %r, stderr: %s" % (status, game.stderr())
    finally:
        game.stop()


def by_mouse(program, media, shots):
    game = harness.Game(program, media=media, files=FRESH)
    try:
        game.wait_window()
        menu = harness.settle(game, os.path.join(shots, "mouse_menu.png"), first_wait=2)
        # Desktop layout, scale 2: entries at x 160, y 40 + 54 i, 38 pixels high;
        # the options' Exit at (160, 340).
        game.click(175, 40 + 4 * 54 + 19)  # Options
        options = harness.settle(game, os.path.join(shots, "mouse_options.png"))
        assert harness.differs(menu, options) > 0, "a click on Options did not open it"
        game.click(175, 340 + 19)  # Exit of the options
        check_menu(game, menu, os.path.join(shots, "mouse_menu2.png"), "after the options' Exit")
        assert game.read_media("opt.tll") == "5 8 0 0 1 1 0", game.read_media("opt.tll")
        game.click(175, 40 + 6 * 54 + 19)  # Exit
        status = game.wait_exit()
        assert status == 0, "exit status %r, stderr: %s" % (status, game.stderr())
    finally:
        game.stop()


def test(program):
    media, shots = harness.media_and_shots(program, "e2e_menus")
    by_keys(program, media, shots)
    by_mouse(program, media, shots)


harness.run(test)
