#!/usr/bin/env bash
# Builds the C libraries that quillmark sqlite and quillmark serve need for Windows, SQLite and
# Nettle, which Debian packages for Linux only: from Debian's own source packages of the very
# versions the Linux build links (libsqlite3-dev, nettle-dev), with their own build systems and
# the compiler of the windows preset, as static libraries in build/windows-libraries, where the
# preset finds them. SQLite is built with the compile-time options of Debian's package, so that
# the Windows program writes the same database bytes as the Linux one.
#
# A prefix already built from the same versions is kept as it is. The source packages come
# through apt with an apt configuration of this script's own: the machine's sources stay as
# they are, and apt checks each file it fetches against Debian's signed list.
#
# Usage: windows-libraries.sh [PREFIX]   (build/windows-libraries by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh

PREFIX=$(realpath -m "${1:-build/windows-libraries}")
HOST=x86_64-w64-mingw32
CC=$HOST-gcc-posix
# tcl makes SQLite's generated sources; m4 Nettle's.
TOOL_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev tcl m4 make libsqlite3-dev nettle-dev)

fail() {
  printf 'windows-libraries: FAILED: %s\n' "$*" >&2
  exit 1
}

# The Debian source version of the package that PACKAGE is built from, as installed here.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || fail "$1 is not installed"
}

install_missing_packages windows-libraries "${TOOL_PACKAGES[@]}"
SQLITE_VERSION=$(source_version libsqlite3-dev)
NETTLE_VERSION=$(source_version nettle-dev)
BUILT="sqlite3 $SQLITE_VERSION, nettle $NETTLE_VERSION, for $HOST with $($CC -dumpversion)"
STAMP=$PREFIX/built-from.txt
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$BUILT" ]; then
  echo "windows-libraries: $PREFIX already holds $BUILT"
  exit 0
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Debian's source packages, through apt's lists of sources kept in WORK alone.
fetch_sources() {
  local apt=$WORK/apt
  mkdir -p "$apt/lists/partial" "$WORK/source"
  cat >"$apt/debian-sources.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local -a options=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt"
                    -o "Dir::State::Lists=$apt/lists" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" update >/dev/null || fail "apt cannot read Debian's list of source packages"
  (cd "$WORK/source" &&
    apt-get "${options[@]}" source --download-only "sqlite3=$SQLITE_VERSION" "nettle=$NETTLE_VERSION" >/dev/null) ||
    fail "apt cannot fetch the source packages sqlite3 $SQLITE_VERSION and nettle $NETTLE_VERSION"
  # Unpacked with Debian's patches; the files' checksums are the description's, which apt checked
  # (the uploaders' keys, which dpkg-source would look for too, are not needed for that).
  local package
  for package in "sqlite3_${SQLITE_VERSION#*:}:sqlite3" "nettle_${NETTLE_VERSION#*:}:nettle"; do
    dpkg-source -x "$WORK/source/${package%:*}.dsc" "$WORK/${package#*:}" >"$WORK/unpack.log" 2>&1 ||
      { cat "$WORK/unpack.log"; fail "dpkg-source cannot unpack ${package%:*}"; }
  done
}

# SQLite's library and its two headers. Its configure tells a Windows target by the executables'
# suffix given to it; the tools that make its sources run here, so they are built without one.
build_sqlite() {
  local source=$WORK/sqlite3 build=$WORK/sqlite3-build flags
  # The compile-time options of Debian's package, taken from its rules.
  flags=$(sed -n '/^export CFLAGS += /,/^$/p' "$source/debian/rules" |
    sed 's/^export CFLAGS += //; s/\\$//' | tr -s ' \t\n' ' ')
  [[ $flags == *-DSQLITE_* ]] || fail "no compile-time options found in sqlite3's debian/rules"
  mkdir -p "$build"
  (cd "$build" &&
    config_TARGET_EXEEXT=.exe "$source/configure" --host=$HOST CC="$CC" CFLAGS="$flags" \
      --prefix="$PREFIX" --disable-shared --enable-static --disable-tcl --disable-readline \
      --disable-editline --enable-threadsafe --enable-load-extension --enable-json --enable-fts4 \
      --enable-fts5 >configure.log 2>&1 &&
    make -j"$JOBS" BEXE= CROSS_BUILDING=yes libsqlite3.la >make.log 2>&1 &&
    make BEXE= CROSS_BUILDING=yes lib_install >install.log 2>&1) ||
    { tail -n 20 "$build"/*.log; fail "SQLite $SQLITE_VERSION does not build for $HOST"; }
  install -d "$PREFIX/include"
  install -m 0644 "$build/sqlite3.h" "$source/src/sqlite3ext.h" "$PREFIX/include"
}

# Nettle's library of hashes and encodings (its public-key half, which needs GMP, left out).
build_nettle() {
  local source=$WORK/nettle build=$WORK/nettle-build
  # Debian's patches leave configure.ac newer than what autoconf made of it, and Nettle's make
  # would then run autoconf's tools, which the build does not need: what they made is marked as
  # new as its sources.
  touch "$source/aclocal.m4" "$source/configure" "$source/config.h.in" "$source/stamp-h.in"
  mkdir -p "$build"
  (cd "$build" &&
    "$source/configure" --host=$HOST CC="$CC" --prefix="$PREFIX" --disable-shared \
      --disable-public-key --disable-documentation --disable-openssl >configure.log 2>&1 &&
    make -j"$JOBS" libnettle.a >make.log 2>&1 &&
    make install-headers install-static >install.log 2>&1) ||
    { tail -n 20 "$build"/*.log; fail "Nettle $NETTLE_VERSION does not build for $HOST"; }
}

echo "windows-libraries: building $BUILT into $PREFIX"
rm -rf "$PREFIX"
fetch_sources
build_nettle
build_sqlite
rm -f "$PREFIX"/lib/*.la
for library in libsqlite3.a libnettle.a; do
  [ -f "$PREFIX/lib/$library" ] || fail "no $PREFIX/lib/$library"
done
echo "$BUILT" >"$STAMP"
echo "windows-libraries: built $BUILT"
