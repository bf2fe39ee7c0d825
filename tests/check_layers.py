"""Every #include "…" of the game's code keeps to the layers of
docs/architecture.md: a file may include its own layer and those its row names."""
import fnmatch
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")


def read_layers():
    text = open(os.path.join(root, "docs", "architecture.md")).read()
    block = re.search(r"```layers\n(.*?)```", text, re.S).group(1)
    rows = []
    for line in block.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split()
        name = words[0]
        patterns = [w for w in words[1:] if "/" in w]
        allowed = [w for w in words[1 + len(patterns):] if w != "-"]
        rows.append((name, patterns, set(allowed) | {name}))
    return rows


def layer_of(rows, path):
    for name, patterns, _ in rows:
        if any(fnmatch.fnmatch(path, p) for p in patterns):
            return name
    return None


def main():
    rows = read_layers()
    allowed = {name: may for name, _, may in rows}
    known = [p.split("/")[0] for _, patterns, _ in rows for p in patterns]
    wrong = []
    for folder in sorted(set(known)):
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, f), root)
                mine = layer_of(rows, path)
                if mine is None:
                    wrong.append("%s: in no layer" % path)
                    continue
                for number, line in enumerate(open(os.path.join(root, path)), 1):
                    m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if not m:
                        continue
                    theirs = layer_of(rows, m.group(1))
                    if theirs is None:
                        wrong.append("%s:%d: includes %s, in no layer" % (path, number, m.group(1)))
                    elif theirs not in allowed[mine]:
                        wrong.append("%s:%d: %s includes %s (%s)" % (path, number, mine, m.group(1), theirs))
    for w in wrong:
        print(w)
    print("%d passed, %d failed" % (0 if wrong else 1, 1 if wrong else 0))
    sys.exit(1 if wrong else 0)


main()
