// The lowest layer: it includes only the C++ library.
#pragma once

#include <vector>
