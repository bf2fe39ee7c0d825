#!/bin/sh
# Unpacks Debian's libsdl1.2-compat (SDL 1.2's interface over SDL2, the SDL 1.2
# of today's distributions) into DEST without installing it, so that the e2e
# tests can run the game against it through LD_LIBRARY_PATH. The library lands
# in DEST/usr/lib/<multiarch>/sdl12-compat/. A finished DEST is kept.
#   sdl12-compat.sh DEST
set -e
dest=$(realpath -m "$1")
if [ -z "$(find "$dest" -name 'libSDL-1.2.so.0' 2>/dev/null)" ]; then
	work=$(mktemp -d)
	trap 'rm -rf "$work"' EXIT
	# apt's download user must be able to write there.
	chmod 0755 "$work"
	chown _apt "$work" 2>/dev/null || true
	(cd "$work" && apt-get download -qq libsdl1.2-compat) || {
		echo "apt-get download libsdl1.2-compat failed (Debian 12 or later has it)" >&2
		exit 1
	}
	rm -rf "$dest"
	mkdir -p "$dest"
	dpkg-deb -x "$work"/libsdl1.2-compat_*.deb "$dest"
fi

# The layer loads SDL2 when the game starts: without it every start fails, so say why here.
sdl2_found() {
	/sbin/ldconfig -p | grep -q 'libSDL2-2\.0\.so\.0 ' && return 0
	for dir in $(echo "$LD_LIBRARY_PATH" | tr ':' ' '); do
		[ -e "$dir/libSDL2-2.0.so.0" ] && return 0
	done
	return 1
}
if ! sdl2_found; then
	echo "sdl12-compat needs SDL2: install libsdl2-2.0-0" >&2
	exit 1
fi
find "$dest" -name 'libSDL-1.2.so.0'
