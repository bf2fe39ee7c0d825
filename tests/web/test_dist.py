"""make web-dist: builds build/trellune-web.zip from the browser build and
checks that a web game host can take it as it is: index.html at the root,
every file the page loads inside, every reference relative and no path of the
machine that built it, the offline copy's list complete, and a gzip copy of
each large file holding the same bytes.

usage: test_dist.py BUILD_DIR   (skipped, 77, without make web)
"""
import gzip
import os
import re
import subprocess
import sys
import zipfile


def main():
    build = os.path.abspath(sys.argv[1])
    web_build = os.path.join(build, "web-build")
    if not os.path.exists(os.path.join(web_build, "CMakeCache.txt")):
        print("skipped: no %s (make web makes it)" % web_build)
        sys.exit(77)
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    made = subprocess.run(["cmake", "--build", web_build, "--target", "web_dist"], env=env,
                          capture_output=True, text=True, timeout=1200)
    print(made.stdout[-2000:], made.stderr[-2000:])
    zip_path = os.path.join(build, "trellune-web.zip")
    if made.returncode != 0 or not os.path.exists(zip_path):
        print("FAILED: make web-dist wrote no", zip_path)
        sys.exit(1)

    with zipfile.ZipFile(zip_path) as z:
        files = {name: z.read(name) for name in z.namelist()}
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    text = {n: b.decode("utf-8", "replace") for n, b in files.items() if n.endswith((".html", ".js"))}
    check("index.html" in files, "no index.html at the zip's root: %s" % sorted(files))
    check(all("/" not in n and "\\" not in n for n in files), "folders in the zip: %s" % sorted(files))
    page = text.get("index.html", "")

    # Every file the page loads, and the files those load in turn.
    loads = set(re.findall(r'(?:src|href)="([^"#?][^"]*)"', page))
    layouts = re.search(r"const LAYOUTS = \{([^}]*)\}", page)
    check(layouts, "index.html names no layouts")
    for layout in re.findall(r"(\w+):", layouts.group(1) if layouts else ""):
        loads.add(layout + ".data.js")
        data_js = text.get(layout + ".data.js", "")
        base = re.search(r"REMOTE_PACKAGE_BASE = '([^']+)'", data_js)
        check(base, layout + ".data.js names no .data file")
        if base:
            loads.add(base.group(1))
    loads |= set(re.findall(r"\[[^\]]*'(trellune\.js)'\]", page))
    loads |= set(re.findall(r"serviceWorker\.register\('([^']+)'\)", page))
    loads |= set(re.findall(r"['\"]([\w.-]+\.wasm)['\"]", text.get("trellune.js", "")))
    for need in ("trellune.js", "trellune.wasm", "sw.js", "desktop.data", "portrait.data"):
        check(need in loads, "the page does not load " + need)
    for name in sorted(loads):
        check(not re.match(r"/|[a-z]+:", name), "an absolute reference: " + name)
        check(name in files, "the page loads %s, which the zip lacks" % name)

    # Nothing of the machine that built it.
    for name, body in text.items():
        for place in (build, os.path.dirname(build)):
            check(place not in body, "%s holds the path %s" % (name, place))

    # The offline copy keeps every file of the page (and only those).
    listed = re.search(r"const FILES = \[([^\]]*)\]", text.get("sw.js", ""))
    listed = set(re.findall(r"'([^']+)'", listed.group(1))) if listed else set()
    served = {n for n in files if not n.endswith(".gz") and n != "sw.js"}
    check(listed == served, "sw.js keeps %s, the page has %s" % (sorted(listed), sorted(served)))
    check(re.search(r"const CACHE = 'trellune-[0-9a-f]{16}'", text.get("sw.js", "")), "sw.js has no versioned cache")

    # The large files have gzip copies with the same bytes.
    for name in sorted(n for n in files if n.endswith((".data", ".wasm"))):
        packed = files.get(name + ".gz")
        check(packed is not None, "no gzip copy of " + name)
        if packed is not None:
            check(gzip.decompress(packed) == files[name], name + ".gz differs from " + name)
            print("%-16s %8d bytes, %8d gzipped" % (name, len(files[name]), len(packed)))
    # What one visit downloads: everything but the other layouts' media.
    for layout in sorted(n[:-len(".data")] for n in files if n.endswith(".data")):
        visit = [n for n in files if not n.endswith(".gz") and not (".data" in n and not n.startswith(layout + "."))]
        plain = sum(len(files[n]) for n in visit)
        sent = sum(len(files.get(n + ".gz", files[n])) for n in visit)
        print("a %s visit: %d bytes, %d sent gzipped" % (layout, plain, sent))
    print("zip: %d bytes" % os.path.getsize(zip_path))

    for f in failures:
        print("FAILED:", f)
    print("passed" if not failures else "")
    sys.exit(1 if failures else 0)


main()
