#!/bin/sh
# Lets apt-get fetch Debian source packages: a deb-src entry beside each
# configured Debian binary entry. Does nothing when one exists already.
set -e
if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
	exit 0
fi
out=/etc/apt/sources.list.d/trellune-deb-src
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
	sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >$out.sources
elif grep -qs '^deb ' /etc/apt/sources.list; then
	sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >$out.list
else
	echo "No Debian entry in the apt sources to copy a deb-src entry from" >&2
	exit 1
fi
apt-get update -qq
