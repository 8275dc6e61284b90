// An include of the layer just above: the one fault of the tree.
#pragma once

#include "middle/mid.h"
