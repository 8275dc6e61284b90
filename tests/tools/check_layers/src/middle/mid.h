// Includes from the layer below and from the other folder of its own layer.
#pragma once

#include "low/base.h"
#include "side/other.h"
