#!/bin/sh
# Builds libopenmpt for the browser with emcc, from Debian's source package,
# into PREFIX (lib/libopenmpt.a, include/libopenmpt/). Only the module player:
# every optional codec and the command-line player are left out. A finished
# PREFIX is kept: the build runs once per build folder.
set -e
prefix=$(realpath -m "$1")
if [ -f "$prefix/lib/libopenmpt.a" ]; then
	exit 0
fi
work="$prefix.src"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
apt-get source -qq libopenmpt 2>/dev/null || {
	echo "apt-get source libopenmpt failed: the apt sources need a deb-src entry (tools/web/deb-src.sh)" >&2
	exit 1
}
cd libopenmpt-*/
emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" CFLAGS=-O2 CXXFLAGS=-O2 \
	--disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
	--disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
	--without-vorbisfile --without-portaudio --without-portaudiocpp --without-pulseaudio \
	--without-sndfile --without-flac >configure.log
emmake make -j"$(nproc)" >make.log
emmake make install >install.log
cd /
rm -rf "$work"
