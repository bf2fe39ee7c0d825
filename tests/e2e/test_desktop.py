"""What a desktop player meets and a handheld never did: a busy mouse, a square
monitor, and a save the game cannot read."""
import os
import shutil
import subprocess
import tempfile
import time

import harness

FRESH = {"opt.tll": "5 8 0 0 1", "cont.tll": "1"}
NOTICE_INSIDE = (20, 24, 62)  # the notice box's fill


def colour_at(path, x, y):
    out = subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return tuple(out[:3])


def busy_mouse_never_delays_a_key(program, shots):
    game = harness.Game(program, media=harness.default_media(program), files=FRESH)
    try:
        game.wait_window()
        menu = harness.settle(game, os.path.join(shots, "menu.png"), first_wait=2)
        # The first two menu entries, where the highlight moves.
        region = (100, 30, 300, 120)
        before = game.grab(*region)
        # 300 pointer movements over the window, then one key.
        moves = []
        for i in range(300):
            moves += ["mousemove", "--window", game.window, 100 + i % 2 * 200, 100 + i % 3 * 100]
        game.xdotool(*moves)
        game.key("Down", delay_ms=0)
        sent = time.time()
        moved = False
        while not moved and time.time() < sent + 0.5:
            moved = game.grab(*region) != before
            time.sleep(0.01)
        assert moved, "the menu cursor did not move within 0.5 s of the key"
        game.screenshot(os.path.join(shots, "moved.png"))
        assert harness.differs(menu, os.path.join(shots, "moved.png")) > 0
    finally:
        game.stop()


def square_monitor_keeps_the_window(program):
    game = harness.Game(program, media=harness.default_media(program), files=FRESH,
                        display="1024x1024x24")
    try:
        game.wait_window()
        assert game.window_size() == (800, 600), game.window_size()
    finally:
        game.stop()


def full_screen_refused_by_a_small_display(program):
    # A display smaller than the layout: the saved full screen must not lock the
    # player out, and switching it on plays on in the window.
    game = harness.Game(program, media=harness.default_media(program),
                        files={"opt.tll": "5 8 1 0 1", "cont.tll": "1"}, display="640x480x24")
    try:
        game.wait_window()
        assert game.window_size() == (800, 600), game.window_size()
        assert "Couldn't set 800x600x32 video mode" in game.stderr(), game.stderr()
    finally:
        game.stop()

    game = harness.Game(program, media=harness.default_media(program), files=FRESH, display="640x480x24")
    try:
        game.wait_window()
        harness.settle(game, game.media("menu.png"), first_wait=2)
        game.key("Down", "Down", "Down", "Down", "Return")  # Options
        harness.settle(game, game.media("options.png"))
        game.key("Down", "Down", "Return")  # FullScreen on
        game.key("Down", "Down", "Down", "Return")  # past Hints and Controls to Exit
        deadline = time.time() + 10
        while time.time() < deadline and "x0 video mode" not in game.stderr():
            time.sleep(0.2)
        menu = harness.settle(game, game.media("menu2.png"))
        assert game.proc.poll() is None, "the game ended: %s" % game.stderr()
        if os.environ.get("TRELLUNE_E2E_SDL") != "compat":
            assert "Couldn't set 800x600x0 video mode" in game.stderr(), game.stderr()
            assert game.read_media("opt.tll") == "5 8 0 0 1 1 0", game.read_media("opt.tll")
        else:
            # sdl12-compat takes a full screen larger than the display (SDL2
            # scales the frame to it): no refusal, and the choice is kept.
            assert "x0 video mode" not in game.stderr(), game.stderr()
            assert game.read_media("opt.tll") == "5 8 1 0 1 1 0", game.read_media("opt.tll")
        # The mode set made a new window: it carries the icon again.
        game.wait_window()
        assert game.window_class_and_icon()[1], "the window lost its icon"
        # Play goes on: the menu still answers.
        game.key("Down")
        time.sleep(1)
        assert harness.differs(menu, game.screenshot(game.media("menu3.png"))) > 0
    finally:
        game.stop()


def unreadable_save_is_told_on_screen_and_kept(program, shots):
    media = os.path.join(shots, "media")
    shutil.copytree(harness.default_media(program), media)
    with open(os.path.join(media, "opt.tll"), "w") as f:
        f.write("5 8 0 0 1")
    os.makedirs(os.path.join(media, "cont.tll", "progress"))
    with open(os.path.join(media, ".opt.tll.tmp-Ab3dE9"), "w") as f:
        f.write("5 8")  # left by a crash during a save
    with open(os.path.join(media, "cont.tll.backup"), "w") as f:
        f.write("42")  # the player's own
    game = harness.Game(program, media=media)
    try:
        game.wait_window()
        assert not os.path.exists(game.media(".opt.tll.tmp-Ab3dE9")), "a stale temporary was left"
        assert game.read_media("cont.tll.backup") == "42", "the player's backup was removed"
        w, _ = game.window_size()
        seen = gone = None
        deadline = time.time() + 30
        while time.time() < deadline and not gone:
            shot = game.screenshot(os.path.join(shots, "notice.png" if not seen else "after.png"))
            on = colour_at(shot, w // 2, 3) == NOTICE_INSIDE
            if on and not seen:
                seen = shot
            elif seen and not on:
                gone = shot
            time.sleep(0.3)
        assert seen, "no notice on screen; stderr: %s" % game.stderr()
        assert gone, "the notice never went away"
        assert "Couldn't read cont.tll: progress not saved\n" in game.stderr(), game.stderr()
        # Leaving the options saves opt.tll; cont.tll stays what it was.
        harness.settle(game, os.path.join(shots, "menu.png"))
        game.key("Down", "Down", "Down", "Down", "Return")  # Options
        harness.settle(game, os.path.join(shots, "options.png"))
        game.key("Left")
        game.key("Down", "Down", "Down", "Down", "Down", "Return")  # past the rows to Exit
        deadline = time.time() + 15
        while time.time() < deadline and game.read_media("opt.tll") == "5 8 0 0 1":
            time.sleep(0.2)
        assert game.read_media("opt.tll") == "4 8 0 0 1 1 0", game.read_media("opt.tll")
        assert os.path.isdir(game.media("cont.tll"))
        assert os.listdir(game.media("cont.tll")) == ["progress"]
    finally:
        game.stop()


def test(program):
    shots = tempfile.mkdtemp(prefix="trellune-desktop-")
    try:
        busy_mouse_never_delays_a_key(program, shots)
        square_monitor_keeps_the_window(program)
        full_screen_refused_by_a_small_display(program)
        unreadable_save_is_told_on_screen_and_kept(program, shots)
    finally:
        if os.environ.get("TRELLUNE_E2E_KEEP"):
            print("kept", shots)
        else:
            shutil.rmtree(shots, ignore_errors=True)


harness.run(test)
