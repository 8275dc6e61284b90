/*
 * Constant initialisation has these hooks ready before any dynamic initialiser that sets them
 * runs.
 */
#include "hero/hero_needs.h"

namespace kv {

constinit Hook<void(double, double, double)> make_paint_platform{"make_paint_platform"};
constinit Hook<void(double, double)> plant_lily{"plant_lily"};
constinit Hook<void(float, float)> bring_dark_double{"bring_dark_double"};

} // namespace kv
