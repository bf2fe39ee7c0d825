"""A window resized by the player, and full screen, show the game's 800x600
frame scaled: by whole multiples (crisp) or smoothly; clicks land where they
look; full screen keeps the display's own mode."""
import os
import re
import subprocess
import time

import harness

FRESH = {"opt.tll": "5 8 0 0 1 1 0", "cont.tll": "1"}
OPTIONS = (175, 40 + 4 * 54 + 19)  # main menu entry, frame pixels (see test_menus)
OPTIONS_EXIT = (175, 340 + 19)


def convert(source, target, *args):
    subprocess.run(["convert", source] + list(args) + ["-alpha", "off", "-depth", "8", target], check=True)
    return target


def resize(game, w, h, path):
    # No window manager keeps the window on the screen: SDL2 (sdl12-compat)
    # opens it centred, so a larger size would run past the screen's edge.
    game.xdotool("windowmove", game.window, 0, 0)
    game.xdotool("windowsize", game.window, w, h)
    deadline = time.time() + 10
    while time.time() < deadline and game.window_size() != (w, h):
        time.sleep(0.1)
    assert game.window_size() == (w, h), game.window_size()
    return harness.settle(game, path, first_wait=1)


def uniform(path, crop):
    """Whether a part of a picture is one colour."""
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % crop, "+repage", "-format", "%k", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return out.strip() == "1"


def resized_window(program, media, shots):
    game = harness.Game(program, media=media, files=FRESH, display="1920x1200x24")
    try:
        game.wait_window()
        menu = harness.settle(game, os.path.join(shots, "menu_800x600.png"), first_wait=2)
        double = convert(menu, os.path.join(shots, "menu_expected_2x.png"), "-scale", "200%")

        # 1600x1200: every frame pixel becomes a 2x2 block, nothing else.
        shot = resize(game, 1600, 1200, os.path.join(shots, "menu_1600x1200.png"))
        assert harness.differs(double, convert(shot, shot + ".rgb.png")) == 0, "the frame is not the menu at 2x"

        # A click on a scaled entry chooses it; the options' Exit brings the menu back.
        game.click(2 * OPTIONS[0], 2 * OPTIONS[1])
        options = harness.settle(game, os.path.join(shots, "options_1600x1200.png"))
        assert harness.differs(shot, options) > 0, "a click on the scaled Options did not open it"
        game.click(2 * OPTIONS_EXIT[0], 2 * OPTIONS_EXIT[1])
        back = harness.settle(game, os.path.join(shots, "menu_again_1600x1200.png"))
        assert harness.differs(shot, back) == 0, "the scaled Exit did not bring the menu back"

        # 960x720: a little larger than the frame, so 1x, centred, with bars of one colour.
        shot = resize(game, 960, 720, os.path.join(shots, "menu_960x720.png"))
        inner = convert(shot, shot + ".inner.png", "-crop", "800x600+80+60", "+repage")
        assert harness.differs(convert(menu, menu + ".rgb.png"), inner) == 0, "the frame is not centred at 1x"
        assert uniform(shot, (80, 720, 0, 0)) and uniform(shot, (960, 60, 0, 0)), "the bars are not plain"

        # 1280x800: 1x would be a small box, so the frame is filtered to the height.
        shot = resize(game, 1280, 800, os.path.join(shots, "menu_1280x800.png"))
        assert uniform(shot, (106, 800, 0, 0)) and uniform(shot, (106, 800, 1174, 0)), "the bars are not plain"
        assert not uniform(shot, (1067, 800, 106, 0)), "the frame does not fill the window's height"

        # Smaller than the frame: scaled down whole, not cropped.
        shot = resize(game, 640, 480, os.path.join(shots, "menu_640x480.png"))
        down = convert(menu, os.path.join(shots, "menu_expected_640x480.png"), "-resize", "640x480")
        assert harness.picture_difference(down, shot) < 0.05, "the small window does not show the whole menu"
        game.click(OPTIONS[0] * 4 // 5, OPTIONS[1] * 4 // 5)
        options = harness.settle(game, os.path.join(shots, "options_640x480.png"))
        assert harness.differs(shot, options) > 0, "a click on the scaled-down Options did not open it"
    finally:
        game.stop()


def screen_mode(game):
    out = subprocess.run(["xdpyinfo", "-display", game.x.name], capture_output=True, text=True).stdout
    return re.search(r"dimensions:\s+(\d+x\d+) pixels", out).group(1)


def full_screen(program, media, shots):
    # Smooth scaling and full screen chosen in the saved options.
    files = dict(FRESH, **{"opt.tll": "5 8 1 0 1 1 1"})
    game = harness.Game(program, media=media, files=files, display="1920x1080x24")
    try:
        before = screen_mode(game)
        game.wait_window()
        time.sleep(3)
        shot = game.screenshot(os.path.join(shots, "full_screen_1920x1080.png"), whole_screen=True)
        assert screen_mode(game) == before == "1920x1080", (before, screen_mode(game))
        # 1440x1080 in the middle, the rest plain bars.
        assert uniform(shot, (240, 1080, 0, 0)) and uniform(shot, (240, 1080, 1680, 0)), "no plain bars"
        assert not uniform(shot, (1440, 1080, 240, 0)), "the frame does not fill the screen's height"
        assert "video mode" not in game.stderr(), game.stderr()
    finally:
        game.stop()


def test(program):
    media, shots = harness.media_and_shots(program, "e2e_scaling")
    resized_window(program, media, shots)
    full_screen(program, media, shots)


harness.run(test)
