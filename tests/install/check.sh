#!/usr/bin/env bash
# Installs a build into a new prefix, moves the prefix, and builds and runs the host guide's C example against it
# twice: with the headers and the module found by pkg-config, and found by CMake.
# usage: check.sh BUILD_DIR C_COMPILER [C_FLAGS]
set -euo pipefail
build=$1
compiler=$2
flags=${3:-}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/prefix"

echo "pkg-config:"
pc=$(find "$work/prefix" -name vantle.pc)
export PKG_CONFIG_PATH=${pc%/*}
module=$(pkg-config --variable=module vantle)
case $module in
  "$work/prefix"/*) ;;
  *) echo "The module is said to be at $module, outside the prefix" >&2 && exit 1 ;;
esac
# shellcheck disable=SC2046,SC2086 # Each is a list of options.
"$compiler" $flags $(pkg-config --cflags vantle) -DVANTLE_MODULE="\"$module\"" "$source/examples/first_host.c" \
  -o "$work/first_host" -ldl
"$work/first_host"

echo "CMake:"
cmake -S "$source/tests/install/host" -B "$work/host" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_C_COMPILER="$compiler" -DCMAKE_C_FLAGS="$flags" >/dev/null
cmake --build "$work/host" >/dev/null
"$work/host/first_host"
