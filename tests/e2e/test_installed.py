"""The game installed into a prefix with read-only data, started by name
through PATH from another folder, as a player with a fresh home would: the
options and the progress go to the player's data folder, never to the media,
and the next start continues where the player stopped, in a window the desktop
matches to the menu entry, with the game's icon. Also a portable copy
(program and media/ side by side) started through PATH finds its own media.
"""
import hashlib
import os
import re
import shutil
import stat
import subprocess
import tempfile
import time

import harness
from player import Player, wait_text


def snapshot(folder):
    """Every path below folder with its mode and content digest."""
    seen = {}
    for base, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(base, name)
            st = os.lstat(path)
            digest = ""
            if stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    digest = hashlib.sha1(f.read()).hexdigest()
            seen[os.path.relpath(path, folder)] = (st.st_mode, digest)
    return seen


def through_path(folder, elsewhere, extra=None):
    env = {"PATH": folder + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
    env.update(extra or {})
    return dict(copy=False, cwd=elsewhere, extra_env=env)


def portable_copy(program, root):
    """Program and media/ side by side, started as "trellune" from an empty folder."""
    folder = os.path.join(root, "portable")
    os.makedirs(folder)
    shutil.copy(program, folder)
    shutil.copytree(harness.default_media(program), os.path.join(folder, "media"))
    elsewhere = os.path.join(root, "cwd-portable")
    os.makedirs(elsewhere)
    game = harness.Game("trellune", **through_path(folder, elsewhere))
    try:
        game.wait_window()
        time.sleep(2)
        assert "Couldn't load" not in game.stderr(), game.stderr()
        assert os.listdir(elsewhere) == [], os.listdir(elsewhere)
    finally:
        game.stop()


def test(program):
    build = os.path.dirname(os.path.abspath(program))
    player = Player(program)
    moves = player.solution(1)
    root = tempfile.mkdtemp(prefix="trellune-installed-")
    try:
        portable_copy(program, root)

        prefix = os.path.join(root, "prefix")
        done = subprocess.run(["cmake", "--install", build, "--prefix", prefix],
                              capture_output=True, text=True, timeout=120)
        assert done.returncode == 0, done.stdout + done.stderr
        data = os.path.join(prefix, "share", "trellune")
        media = os.path.join(data, "media")
        assert os.path.exists(os.path.join(media, "gfx.pak")), os.listdir(media)
        for base, dirs, files in os.walk(data):
            for name in dirs + files:
                path = os.path.join(base, name)
                os.chmod(path, os.stat(path).st_mode & ~0o222)
        os.chmod(data, 0o555)
        before = snapshot(data)

        home = os.path.join(root, "home")
        elsewhere = os.path.join(root, "cwd")
        os.makedirs(home)
        os.makedirs(elsewhere)
        xdg = os.path.join(root, "xdg", "data")  # missing: the first save makes it
        saves = os.path.join(xdg, "trellune")
        env = {"HOME": home, "XDG_DATA_HOME": xdg}
        run = through_path(os.path.join(prefix, "bin"), elsewhere, env)

        # Keys wait until a screen stands still: one that comes in ignores them,
        # and how long it takes depends on the machine (and the SDL under the game).
        shots = os.path.join(root, "shots")
        os.makedirs(shots)
        game = harness.Game("trellune", **run)
        try:
            game.wait_window()
            harness.settle(game, os.path.join(shots, "menu.png"), first_wait=2)  # the cursor on "New game"
            game.key("Down", "Down", "Down", "Down", "Return")  # Options
            harness.settle(game, os.path.join(shots, "options.png"))
            game.key("Left")  # music 5 -> 4
            game.key("Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return")  # past the rows to Exit
            wait_text(os.path.join(saves, "opt.tll"), "4 8 0 0 1 1 0")
            assert stat.S_IMODE(os.stat(saves).st_mode) == 0o700, oct(os.stat(saves).st_mode)
            assert snapshot(data) == before, "the installed media changed"

            harness.settle(game, os.path.join(shots, "menu2.png"))  # back on "New game"
            game.key("Return")
            player.wait_play(game, 1)
            player.play(game, moves)
            wait_text(os.path.join(saves, "cont.tll"), "2")
            wait_text(os.path.join(saves, "opt.tll"), "4 8 0 0 1 1 0")
            assert "Couldn't" not in game.stderr(), game.stderr()
        finally:
            game.stop()

        # Started again, Continue goes on with level 2.
        game = harness.Game("trellune", **run)
        try:
            game.wait_window()
            # The desktop finds the window's menu entry by its class, and the
            # window carries the game's icon for task bars that look there.
            with open(os.path.join(prefix, "share", "applications", "io.github.trellune.Trellune.desktop")) as f:
                entry = re.search(r"^StartupWMClass=(.+)$", f.read(), re.M)
            assert entry, "the desktop entry names no window class"
            wm_class, has_icon = game.window_class_and_icon()
            assert wm_class and wm_class[1] == entry.group(1), (wm_class, entry.group(1))
            assert has_icon, "the window has no icon"
            harness.settle(game, os.path.join(shots, "menu3.png"), first_wait=2)
            game.key("Down", "Return")
            player.wait_play(game, 2)
            assert game.proc.poll() is None, game.stderr()
        finally:
            game.stop()

        assert snapshot(data) == before, "the installed media changed"
        # .trellune.lock: what two copies of the game take turns on while saving.
        assert sorted(os.listdir(saves)) == [".trellune.lock", "cont.tll", "opt.tll", "progress.tll"], os.listdir(saves)
        assert os.listdir(elsewhere) == [], os.listdir(elsewhere)
        assert os.listdir(home) == [], "XDG_DATA_HOME was not followed: %s" % os.listdir(home)
    finally:
        for base, dirs, files in os.walk(root):
            os.chmod(base, 0o755)
        shutil.rmtree(root, ignore_errors=True)


harness.run(test)
