#!/bin/sh
# The layer check at link time over the objects of its small tree (check_layers/): each use in the
# lowest layer of what only the highest defines is reported, a function (nm kind T), a variable set
# to zero (B), one set to a value (D) and a constant (R); the uses of what the layer below defines
# pass. The tree's include fault is reported beside them. A precompiled header listed among the
# objects, as a target built with one lists it, is no object and is passed over.
# Usage: check_layers_links_test.sh PYTHON CHECK_LAYERS TREE CXX WORK
python="$1" check="$2" tree="$3" cxx="$4" work="$5"
rm -rf "$work"
objects=""
for source in low/uses.cc low/own.cc high/defs.cc; do
  mkdir -p "$work/src/$(dirname "$source")"
  "$cxx" -O0 -c "$tree/src/$source" -o "$work/src/$source.o" || exit 1
  objects="$objects $work/src/$source.o"
done
echo "not an object" > "$work/cmake_pch.hxx.gch"
# shellcheck disable=SC2086 # one argument per object
out="$("$python" "$check" "$tree" --objects "$work/cmake_pch.hxx.gch" $objects)"
code=$?
want='src/low/reach.h:4: includes "middle/mid.h" from a higher layer (low < middle)
src/low/uses.cc: uses high_fixed, defined only in high (low < high)
src/low/uses.cc: uses high_function(), defined only in high (low < high)
src/low/uses.cc: uses high_set, defined only in high (low < high)
src/low/uses.cc: uses high_zeroed, defined only in high (low < high)
1 include(s) against the layer order
4 use(s) at link time against the layer order'
if [ "$code" -ne 1 ] || [ "$out" != "$want" ]; then
  echo "check_layers.py over the objects of $tree exited $code and said:"
  echo "$out"
  echo "instead of exiting 1 and saying:"
  echo "$want"
  exit 1
fi
echo "layers links fixture: ok"
