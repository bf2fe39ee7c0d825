"""--help, --version and a mistake on the command line answer at once, without
opening a window (no display is given: a window would fail loudly). --help names
the folders this run would use: beside the program, or the one --media gives.
A start-up that cannot play fails with one line naming what is missing, also
before any window."""
import os
import shutil
import subprocess
import tempfile

import harness


def test(program):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env["SDL_VIDEODRIVER"] = "x11"
    cases = [
        (["--help"], 0, "Usage: trellune", ""),
        (["--version"], 0, "trellune ", ""),
        (["--window", "--bogus"], 2, "", "Usage: trellune"),
        (["extra"], 2, "", "unknown option extra"),
    ]
    for args, status, out, err in cases:
        done = subprocess.run([program] + args, capture_output=True, text=True, env=env, timeout=20)
        what = " ".join(args)
        assert done.returncode == status, "%s: status %d, stderr %s" % (what, done.returncode, done.stderr)
        assert out in done.stdout and (out or done.stdout == ""), "%s: stdout %r" % (what, done.stdout)
        assert err in done.stderr and (err or done.stderr == ""), "%s: stderr %r" % (what, done.stderr)
        assert "video" not in done.stderr.lower(), "%s opened the video: %s" % (what, done.stderr)

    beside = os.path.join(os.path.dirname(os.path.realpath(program)), "media") + "/"
    elsewhere = tempfile.mkdtemp(prefix="trellune-media-")
    for args, folder in ((["--help"], beside), (["--media", elsewhere, "--help"], elsewhere + "/")):
        out = subprocess.run([program] + args, capture_output=True, text=True, env=env, timeout=20).stdout
        lines = [line for line in out.splitlines() if line.rstrip().endswith(folder)]
        assert len(lines) == 2, "%s: media and saves not both in %s:\n%s" % (args, folder, out)
    shutil.rmtree(elsewhere)
    cannot_start(program, env)


def cannot_start(program, env):
    """Each start-up that cannot play: its exit status and its one line, at once
    (a FIFO as an index used to block for ever), and no window opened."""
    root = tempfile.mkdtemp(prefix="trellune-start-")
    media = harness.default_media(program)

    def folder(name, change=None):
        path = os.path.join(root, name)
        shutil.copytree(media, path)
        if change:
            change(path)
        return path

    def fifo_for(index):
        def change(path):
            os.remove(os.path.join(path, index))
            os.mkfifo(os.path.join(path, index))
        return change

    plain = os.path.join(root, "plain")
    open(plain, "w").close()
    fifo = os.path.join(root, "fifo")
    os.mkfifo(fifo)
    empty = os.path.join(root, "empty")
    os.mkdir(empty)
    cases = [
        ("a missing folder", os.path.join(root, "missing"), 2, "--media %s: No such file or directory"),
        ("a file", plain, 2, "--media %s: not a folder"),
        ("a FIFO", fifo, 2, "--media %s: not a folder"),
        ("a path longer than a name may be", "/" + "d" * 5000, 2, "--media %s: File name too long"),
        ("an empty folder", empty, 1, "Couldn't load %s/msx.def: No such file or directory"),
        ("no music index", folder("nomsx", lambda p: os.remove(os.path.join(p, "msx.def"))), 1,
         "Couldn't load %s/msx.def: No such file or directory"),
        ("no picture index", folder("nogfx", lambda p: os.remove(os.path.join(p, "gfx.def"))), 1,
         "Couldn't load %s/gfx.def: No such file or directory"),
        ("the music index a FIFO", folder("fifomsx", fifo_for("msx.def")), 1, "Couldn't load %s/msx.def: not a regular file"),
        ("the picture index a FIFO", folder("fifogfx", fifo_for("gfx.def")), 1,
         "Couldn't load %s/gfx.def: not a regular file"),
    ]
    try:
        for what, path, status, line in cases:
            done = subprocess.run([program, "--media", path], capture_output=True, text=True, env=env, timeout=20)
            first = done.stderr.splitlines()[0] if done.stderr else ""
            assert done.returncode == status, "%s: status %d, stderr %s" % (what, done.returncode, done.stderr)
            assert first == "trellune: " + line % path if status == 2 else first == line % path, \
                "%s: %r" % (what, done.stderr[:300])
            if status == 1:
                assert done.stderr.count("\n") == 1, "%s: more than one line: %r" % (what, done.stderr)
            assert "video" not in done.stderr.lower(), "%s opened the video: %s" % (what, done.stderr)
    finally:
        shutil.rmtree(root)


harness.run(test)
