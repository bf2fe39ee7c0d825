"""--help, --version and a mistake on the command line answer at once, without
opening a window (no display is given: a window would fail loudly). --help names
the folders this run would use: beside the program, or the one --media gives."""
import os
import subprocess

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
    for args, folder in ((["--help"], beside), (["--media", "/srv/square", "--help"], "/srv/square/")):
        out = subprocess.run([program] + args, capture_output=True, text=True, env=env, timeout=20).stdout
        lines = [line for line in out.splitlines() if line.rstrip().endswith(folder)]
        assert len(lines) == 2, "%s: media and saves not both in %s:\n%s" % (args, folder, out)


harness.run(test)
