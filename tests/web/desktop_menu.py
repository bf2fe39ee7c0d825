"""Shows the desktop game's first menu under Xvfb and prints how far a browser
picture of it lies from it (root-mean-square, 0 same to 1).

usage: desktop_menu.py TRELLUNE BROWSER.png SETTLE_SECONDS
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


def main():
    program, browser_png, settle = sys.argv[1], sys.argv[2], float(sys.argv[3])
    game = harness.Game(program, media=harness.default_media(program),
                        files={"cont.tll": "1", "opt.tll": "5 8 0 0 1"})
    try:
        game.wait_window()
        time.sleep(settle)
        shot = game.screenshot(os.path.join(game.folder, "menu.png"))
        print(harness.picture_difference(shot, browser_png))
    finally:
        game.stop()


main()
