#!/bin/sh
# The layer check over its small tree (check_layers/): the one include of the layer just above is
# reported, with its file and line, and fails the check; the includes from the same layer, from the
# layers below and from beside pass. Usage: check_layers_test.sh PYTHON CHECK_LAYERS TREE
python="$1" check="$2" tree="$3"
out="$("$python" "$check" "$tree")"
code=$?
want='src/low/reach.h:4: includes "middle/mid.h" from a higher layer (low < middle)
1 include(s) against the layer order'
if [ "$code" -ne 1 ] || [ "$out" != "$want" ]; then
  echo "check_layers.py over $tree exited $code and said:"
  echo "$out"
  echo "instead of exiting 1 and saying:"
  echo "$want"
  exit 1
fi
echo "layers fixture: ok"
