#!/bin/sh
# SPDX-License-Identifier: MIT
# Generates the image-loader and input-method module files of this machine's real modules into
# BUILD/demo/ and shows them; shaperscan shows its version and its configured module path.
set -u
stage=$1
build=$2
demo=$build/demo
mkdir -p "$demo"

loader_dir=$(pkg-config --variable=gdk_pixbuf_moduledir gdk-pixbuf-2.0 2>/dev/null || true)
[ -n "$loader_dir" ] || loader_dir=/usr/lib/x86_64-linux-gnu/gdk-pixbuf-2.0/2.10.0/loaders

echo "-- shaperscan --version; shaperscan (directory mode)"
"$stage/bin/shaperscan" --version
"$stage/bin/shaperscan"

echo "-- GDK_PIXBUF_MODULEDIR=$loader_dir imagescan > $demo/loaders.cache"
GDK_PIXBUF_MODULEDIR=$loader_dir "$stage/bin/imagescan" > "$demo/loaders.cache"
cat "$demo/loaders.cache"

echo "-- inputscan > $demo/immodules.cache"
"$stage/bin/inputscan" > "$demo/immodules.cache"
echo "(exit status $?)"
cat "$demo/immodules.cache"
exit 0
