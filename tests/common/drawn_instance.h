// How an instance, drawn alone by its draw event, lies over a box (drawn_cover.h): for the tests
// that hold things drawn where they hurt.
#pragma once

#include "common/drawn_cover.h"
#include "engine/collision/bbox.h"
#include "engine/core/instance.h"

namespace kv::test {

// `i`'s box as collisions see it.
Box box_of(const Instance& i);
// How `self`, drawn alone into a frame cleared to black 200 px round `box`, lies over the box,
// a box pixel within `reach` of a drawn one counting as covered.
Cover cover_of(Instance& self, Box box, int reach);

} // namespace kv::test
