#!/bin/sh
# The compiler launcher: ccache with the project's settings (see the top
# CMakeLists.txt), "$1" being ccache and the rest the compile command.
#
# A clang precompiled header holds the absolute paths of the clone that made
# it, so its bytes differ from one clone to the next, and ccache, which
# hashes the header into every unit that uses it, found nothing another
# clone had compiled. Here a precompiled header is made by the compiler
# itself (a cached one would name another clone's files) and without its
# time stamp, and a checksum of what it holds is written beside it
# ("X.pch.sum": the header as preprocessed with the same command, which
# names no folder of the clone); ccache hashes that instead of the header.
ccache="$1"
shift
emits_pch=0
output=""
previous=""
for arg in "$@"; do
  [ "$arg" = "-emit-pch" ] && emits_pch=1
  [ "$previous" = "-o" ] && output="$arg"
  previous="$arg"
done
if [ "$emits_pch" = 0 ]; then
  # A path handed on by -Xclang (the header the precompiled one stands for)
  # is one ccache does not make relative to its base folder: made relative
  # here, or every clone's compiles would have keys of their own.
  if [ -n "${CCACHE_BASEDIR:-}" ]; then
    held=0
    for arg in "$@"; do
      shift
      if [ "$held" = 1 ]; then
        held=0
        case "$arg" in
          "$CCACHE_BASEDIR"/*) arg=$(realpath -m --relative-to=. "$arg") ;;
        esac
      fi
      [ "$arg" = "-Xclang" ] && held=1
      set -- "$@" "$arg"
    done
  fi
  CCACHE_PCH_EXTSUM=1 exec "$ccache" "$@"
fi
# A checksum left from an earlier header must not stand for this one.
rm -f "$output.sum"
"$@" -Xclang -fno-pch-timestamp || exit $?
# The same command preprocessing the header to standard output: without
# "-Xclang -emit-pch", the output file and the dependency file.
compiler="$1"
shift
skip=0
held=0
for arg in "$@"; do
  shift
  if [ "$skip" = 1 ]; then
    skip=0
    continue
  fi
  if [ "$held" = 1 ]; then
    held=0
    [ "$arg" = "-emit-pch" ] || set -- "$@" -Xclang "$arg"
    continue
  fi
  case "$arg" in
    -Xclang) held=1 ;;
    -o | -MF | -MT | -MQ) skip=1 ;;
    -MD | -MMD) ;;
    *) set -- "$@" "$arg" ;;
  esac
done
# Without a checksum ccache hashes the header itself: correct, only not
# shared between clones. So a failure here never fails the build.
text="$output.sum.in"
if { "$compiler" --version && "$compiler" "$@" -E -P -o -; } >"$text" 2>/dev/null; then
  sum=$(sha256sum <"$text" | cut -d' ' -f1)
  [ -n "$sum" ] && printf '%s\n' "$sum" >"$output.sum.tmp" && mv -f "$output.sum.tmp" "$output.sum"
fi
rm -f "$text" "$output.sum.tmp"
exit 0
