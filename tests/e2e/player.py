"""A player at the board: the level tool's solutions played with the arrow keys,
and what the screen shows read from screenshots (the board picture must show
through a level's holes)."""
import os
import subprocess
import time

import harness

KEY_OF_MOVE = {"R": "Right", "L": "Left", "U": "Up", "D": "Down"}
MOVE_GAP = 0.7  # a move takes 8 frames at 20 per second; leave it time to end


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


class Player:
    def __init__(self, program):
        build = os.path.dirname(os.path.abspath(program))
        self.media = harness.default_media(program)
        self.tool = os.path.join(build, "tools", "levels", "leveltool")
        for need in (os.path.join(self.media, "level.txt"), os.path.join(self.media, "gfx.pak"),
                     self.tool):
            assert os.path.exists(need), "missing %s: build the media, level_file and leveltool" % need
        with open(os.path.join(self.media, "config.tll")) as f:
            _, self.s, self.w, self.h = [int(v) for v in f.read().split()[:4]]
        self.off = 60 if self.h == 600 else 0
        self.c = 24 * self.s
        with open(os.path.join(self.media, "level.txt"), "rb") as f:
            self.levels = f.read()
        board = harness.pack_entry(self.media, "gfx.pak", "1.jpg")
        self.board_picture = Picture(to_ppm("jpg:-", board))
        self.shots = 0

    def solution(self, n):
        out = subprocess.run([self.tool, "solve", str(n)], capture_output=True, text=True,
                             timeout=120)
        assert out.returncode == 0, "leveltool solve %d: %s" % (n, out.stderr)
        moves = out.stdout.strip()
        assert moves and set(moves) <= set("RLUD"), moves
        return moves

    def holes(self, n):
        """Cells of level n that show the board picture: neither a cell nor the token."""
        data = self.levels[100 * (n - 1):100 * n]
        return [(x, y) for y in range(10) for x in range(10)
                if data[10 * y + x] == 0 or data[10 * y + x] >= 128]

    def shot(self, game, label):
        self.shots += 1
        path = os.path.join(game.folder, "%02d-%s.png" % (self.shots, label))
        return Picture(to_ppm(game.screenshot(path)))

    def board_shown(self, shot, n):
        """Most sampled points of the level's holes show the board picture."""
        near = total = 0
        for cx, cy in self.holes(n):
            for i in range(2, self.c, self.c // 6):
                for j in range(2, self.c, self.c // 6):
                    bx, by = cx * self.c + i, cy * self.c + j
                    a = shot.at(self.off + bx, self.off + by)
                    b = self.board_picture.at(bx, by)
                    total += 1
                    near += all(abs(p - q) <= 16 for p, q in zip(a, b))
        return total > 0 and near >= 0.9 * total

    def board_region(self, shot):
        side = 10 * self.c
        return b"".join(shot.rgb[((self.off + y) * shot.w + self.off) * 3:
                                 ((self.off + y) * shot.w + self.off + side) * 3]
                        for y in range(side))

    def wait_play(self, game, n, timeout=25):
        """Waits until level n's board shows and holds still: play has begun."""
        deadline = time.time() + timeout
        last = None
        while time.time() < deadline:
            assert game.proc.poll() is None, "game ended: %s" % game.stderr()
            shot = self.shot(game, "level%d-wait" % n)
            if self.board_shown(shot, n):
                region = self.board_region(shot)
                if region == last:
                    return shot
                last = region
            else:
                last = None
            time.sleep(0.4)
        raise AssertionError("level %d's board never came up" % n)

    def play(self, game, moves):
        for m in moves:
            game.key(KEY_OF_MOVE[m])
            time.sleep(MOVE_GAP)


def same_fraction(a, b):
    same = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] == b[i:i + 3])
    return same / (len(a) // 3)


def wait_text(path, text, timeout=8):
    """Waits until the file at path holds exactly text."""
    deadline = time.time() + timeout
    got = None
    while time.time() < deadline:
        if os.path.exists(path):
            with open(path) as f:
                got = f.read()
            if got == text:
                return
        time.sleep(0.2)
    raise AssertionError("%s holds %r, not %r" % (path, got, text))
