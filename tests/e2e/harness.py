"""Drive the real game in a real X server, as a player would.

Game(program, media=..., files={...}) copies the program into a fresh folder with
its own media folder (so the saves it writes stay there), starts it under Xvfb,
and offers keys, clicks, screenshots and a window-manager close request.
Game(program, copy=False, cwd=...) runs the program where it is, for instance an
installed one, or by a bare name found through PATH in extra_env.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xutil, display as xdisplay, protocol


def default_media(program):
    return os.path.join(os.path.dirname(os.path.abspath(program)), "media")


def media_and_shots(program, folder):
    """The build's generated media, and a folder for screenshots (TRELLUNE_E2E_SHOTS
    or `folder` beside the program)."""
    media = default_media(program)
    assert os.path.isfile(os.path.join(media, "gfx.def")), "no generated media in " + media
    if os.environ.get("TRELLUNE_E2E_SDL") == "compat":
        folder += "_compat"  # the two runs of a test may go side by side
    shots = os.environ.get("TRELLUNE_E2E_SHOTS") or os.path.join(os.path.dirname(os.path.abspath(program)), folder)
    os.makedirs(shots, exist_ok=True)
    return media, shots


class Xserver:
    """A private Xvfb on a display number no recent server used, ready for clients."""

    def __init__(self, size="1024x768x24"):
        self.proc = None
        for _ in range(20):
            number = random.randint(100, 999)
            if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            self.name = ":%d" % number
            self.proc = subprocess.Popen(
                ["Xvfb", self.name, "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.time() + 15
            while time.time() < deadline and self.proc.poll() is None:
                probe = subprocess.run(["xdpyinfo", "-display", self.name],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if probe.returncode == 0:
                    return
                time.sleep(0.1)
            self.stop()
        raise RuntimeError("could not start Xvfb")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(5)


class Game:
    def __init__(self, program, media=None, files=None, audio="dummy", extra_env=None, display="1024x768x24",
                 copy=True, cwd=None, args=()):
        self.folder = tempfile.mkdtemp(prefix="trellune-e2e-")
        self.program = program
        if copy:
            self.program = os.path.join(self.folder, "trellune")
            shutil.copy(program, self.program)
        if media:
            shutil.copytree(media, os.path.join(self.folder, "media"))
        for name, text in (files or {}).items():
            os.makedirs(os.path.join(self.folder, "media"), exist_ok=True)
            with open(self.media(name), "w") as f:
                f.write(text)
        self.x = Xserver(display)
        self.env = dict(os.environ, DISPLAY=self.x.name, SDL_AUDIODRIVER=audio)
        self.env["SDL_VIDEODRIVER"] = "x11"  # never fall back to another driver
        self.env.update(extra_env or {})
        self.stderr_path = os.path.join(self.folder, "stderr.txt")
        self.proc = subprocess.Popen([self.program] + list(args), cwd=cwd or self.folder, env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=open(self.stderr_path, "w"))
        self.window = None

    def media(self, name):
        return os.path.join(self.folder, "media", name)

    def read_media(self, name):
        with open(self.media(name)) as f:
            return f.read()

    def stderr(self):
        with open(self.stderr_path) as f:
            return f.read()

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, text=True, timeout=30).stdout

    def find_window(self, title="Trellune"):
        """The game window's id, or None while it is not there yet."""
        if self.proc.poll() is not None:
            raise AssertionError("game exited early (%s): %s" % (self.proc.returncode, self.stderr()))
        ids = self.xdotool("search", "--name", "^%s$" % title).split()
        if ids:
            self.window = int(ids[0])
        return self.window

    def wait_window(self, title="Trellune", timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.find_window(title):
                self.check_sdl()
                self.xdotool("windowfocus", "--sync", self.window)
                return self.window
            time.sleep(0.1)
        raise AssertionError("no window titled %r; stderr: %s" % (title, self.stderr()))

    def check_sdl(self):
        """A run meant for sdl12-compat (TRELLUNE_E2E_SDL=compat) really plays on
        it: a wrong library path would otherwise test the classic SDL again."""
        if os.environ.get("TRELLUNE_E2E_SDL") != "compat":
            return
        with open("/proc/%d/maps" % self.proc.pid) as f:
            maps = f.read()
        if "/sdl12-compat/libSDL-1.2.so" not in maps or "libSDL2-2.0.so" not in maps:
            raise AssertionError("the game did not load sdl12-compat over SDL2")

    def window_size(self):
        out = self.xdotool("getwindowgeometry", "--shell", self.window)
        vals = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(vals["WIDTH"]), int(vals["HEIGHT"])

    def key(self, *names, delay_ms=60):
        """Press and release keys (xdotool key names: Right, Return, r, ...)."""
        self.xdotool("key", "--delay", delay_ms, *names)

    def key_down(self, name):
        self.xdotool("keydown", name)

    def key_up(self, name):
        self.xdotool("keyup", name)

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y)
        time.sleep(0.05)
        self.xdotool("click", 1)

    def screenshot(self, path, whole_screen=False):
        """The window, or the whole screen (a full-screen game draws into a window of
        its own, not the one found by its title)."""
        subprocess.run(["import", "-window", "root" if whole_screen else str(self.window), path], env=self.env,
                       check=True, timeout=30)
        return path

    def grab(self, x, y, w, h):
        """The raw pixels of a part of the window, read straight from the X server:
        fast enough to watch the game react within a frame or two."""
        d = xdisplay.Display(self.x.name)
        try:
            win = d.create_resource_object("window", self.window)
            return win.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
        finally:
            d.close()

    def window_class_and_icon(self):
        """The window's WM_CLASS (instance, class) and whether it carries an icon:
        an icon pixmap in its WM hints (SDL 1.2) or pixels in _NET_WM_ICON
        (SDL2, under sdl12-compat), where task bars look."""
        d = xdisplay.Display(self.x.name)
        try:
            win = d.create_resource_object("window", self.window)
            hints = win.get_wm_hints()
            has_icon = bool(hints and hints.flags & Xutil.IconPixmapHint and hints.icon_pixmap)
            pixels = win.get_full_property(d.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
            if pixels and len(pixels.value) > 2:
                w, h = pixels.value[0], pixels.value[1]
                has_icon = has_icon or (w > 0 and h > 0 and len(pixels.value) >= 2 + w * h)
            return win.get_wm_class(), has_icon
        finally:
            d.close()

    def close_window(self):
        """Ask the window to close, as a window manager does (WM_DELETE_WINDOW)."""
        d = xdisplay.Display(self.x.name)
        win = d.create_resource_object("window", self.window)
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=win, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        win.send_event(event, event_mask=X.NoEventMask)
        # A window manager stays connected. A client that hangs up right after
        # its request can lose it in the server (1 close in 2 never reached the
        # game here): wait until the server has handled it.
        d.sync()
        d.close()

    def wait_exit(self, timeout=60):  # one event a frame: a busy machine delivers late
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(5)
        self.x.stop()
        if os.environ.get("TRELLUNE_E2E_KEEP"):
            print("kept", self.folder)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)


def run(test):
    """Run test(program) and exit with a status CTest understands."""
    program = sys.argv[1]
    try:
        test(program)
    except AssertionError as e:
        print("FAILED:", e)
        sys.exit(1)
    print("passed")


def pack_entry(media, pak, name):
    """The bytes of one entry of a pack in the media folder."""
    words = open(os.path.join(media, pak.replace(".pak", ".def"))).read().split()
    for i in range(0, len(words) - 2, 3):
        if words[i] == name:
            offset, size = int(words[i + 1]), int(words[i + 2])
            with open(os.path.join(media, pak), "rb") as f:
                f.seek(offset)
                return f.read(size)
    raise AssertionError("%s is not in %s" % (name, pak))


def picture_difference(a, b, crop=None):
    """Root-mean-square difference of two pictures, 0 (same) to 1, over an optional
    crop (w, h, x, y)."""
    args = []
    if crop:
        args = ["-crop", "%dx%d+%d+%d" % crop, "+repage"]
    with tempfile.TemporaryDirectory() as tmp:
        pa, pb = os.path.join(tmp, "a.png"), os.path.join(tmp, "b.png")
        subprocess.run(["convert", a] + args + ["-alpha", "off", "-depth", "8", pa], check=True)
        subprocess.run(["convert", b] + args + ["-alpha", "off", "-depth", "8", pb], check=True)
        out = subprocess.run(["compare", "-metric", "RMSE", pa, pb, "null:"],
                             capture_output=True, text=True).stderr
    return float(out.split("(")[1].split(")")[0])


def differs(a, b):
    """Number of pixels that differ between two screenshots."""
    out = subprocess.run(["compare", "-metric", "AE", a, b, "null:"],
                         capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))


def settle(game, path, first_wait=0.5, timeout=15):
    """Waits until the screen stands still (a transition is over); its screenshot."""
    time.sleep(first_wait)  # the keys or clicks just sent reach the game first
    previous = path + ".before.png"
    game.screenshot(previous)
    deadline = time.time() + timeout
    while time.time() < deadline:
        time.sleep(0.4)
        game.screenshot(path)
        if differs(previous, path) == 0:
            os.remove(previous)
            return path
        os.replace(path, previous)
    raise AssertionError("the screen never stood still: " + path)


def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6", fields[0]
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos + 1:pos + 1 + w * h * 3]


def to_ppm(source, stdin=None):
    out = subprocess.run(["convert", source, "-depth", "8", "ppm:-"], input=stdin,
                         capture_output=True, check=True, timeout=30).stdout
    return read_ppm(out)


class Picture:
    def __init__(self, ppm):
        self.w, self.h, self.rgb = ppm

    def at(self, x, y):
        i = (y * self.w + x) * 3
        return self.rgb[i:i + 3]
