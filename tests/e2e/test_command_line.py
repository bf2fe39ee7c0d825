"""--help, --version and a mistake on the command line answer at once, without
opening a window (no display is given: a window would fail loudly)."""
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


harness.run(test)
