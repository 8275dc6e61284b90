// Includes from the layer below in angle brackets.
#pragma once

#include <low/base.h>
