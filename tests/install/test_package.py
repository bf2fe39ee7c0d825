"""The Debian package as a distribution would take it: cpack builds it from the
finished build, it holds everything a desktop player needs, and lintian finds no
error, warning or note in it.

    test_package.py BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
NEEDED = [
    "usr/games/trellune",  # Debian keeps games there
    "usr/share/trellune/media/gfx.pak", "usr/share/trellune/media/gfx.def",
    "usr/share/trellune/media/msx.pak", "usr/share/trellune/media/msx.def",
    "usr/share/trellune/media/level.txt", "usr/share/trellune/media/config.tll",
    "usr/share/trellune/media/verdana10.txt",
    "usr/share/applications/io.github.trellune.Trellune.desktop",
    "usr/share/metainfo/io.github.trellune.Trellune.metainfo.xml",
    "usr/share/man/man6/trellune.6.gz",
    "usr/share/doc/trellune/copyright",
    "usr/share/doc/trellune/changelog.gz",
] + ["usr/share/icons/hicolor/%dx%d/apps/trellune.png" % (n, n) for n in ICON_SIZES]


def run(*cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600, **kw)


def main():
    build = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="trellune-package-") as out:
        made = run("cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        if made.returncode != 0 or len(debs) != 1:
            print(made.stdout, made.stderr)
            print("FAILED: cpack made", debs)
            sys.exit(1)
        deb = os.path.join(out, debs[0])

        listing = run("dpkg-deb", "-c", deb).stdout
        files = {line.split()[-1].lstrip("./") for line in listing.splitlines() if line.strip()}
        for need in NEEDED:
            if need not in files:
                failures.append("the package lacks " + need)
        for name in files:
            # A player's saves from the build folder must never ship.
            if re.search(r"(opt|cont)\.tll|\.tmp$", name):
                failures.append("the package ships " + name)

        fields = {f: run("dpkg-deb", "-f", deb, f).stdout.strip() for f in ("Section", "Depends", "Maintainer")}
        if fields["Section"] != "games":
            failures.append("section %r" % fields["Section"])
        # Found by dpkg-shlibdeps from the program itself: every library it links
        # comes with its package.
        tree = os.path.join(out, "tree")
        run("dpkg-deb", "-x", deb, tree)
        program = os.path.join(tree, "usr/games/trellune")
        needed = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", program).stdout)
        depends = {d.split()[0] for d in fields["Depends"].split(", ") if d}
        for lib in needed:
            owners = {o.strip().split(":")[0] for line in run("dpkg", "-S", "*/" + lib).stdout.splitlines()
                      for o in line.split(": ")[0].split(",")}
            if not depends & owners:
                failures.append("Depends %r lacks the package of %s (%s)" % (fields["Depends"], lib, owners))
        if not needed:
            failures.append("no libraries found in the program")
        # Either SDL 1.2 will do: the classic library or sdl12-compat over SDL2.
        if not re.search(r"(^|, )libsdl1\.2debian( \([^)]*\))? \| libsdl1\.2-compat", fields["Depends"]):
            failures.append("Depends %r does not accept sdl12-compat for SDL 1.2" % fields["Depends"])
        if "@" not in fields["Maintainer"]:
            failures.append("maintainer %r" % fields["Maintainer"])

        # Not even a note: the hardening flags, the stripped sections and the
        # overrides for our data files answer every one lintian had.
        lint = run("lintian", "--display-info", "--fail-on", "error,warning,info", "--tag-display-limit", "0", deb)
        print(lint.stdout, lint.stderr)
        if lint.returncode != 0 or re.search(r"^[EWI]: ", lint.stdout, re.M):
            failures.append("lintian reports errors, warnings or notes")
        print(listing)
    for f in failures:
        print("FAILED:", f)
    sys.exit(1 if failures else 0)


main()
