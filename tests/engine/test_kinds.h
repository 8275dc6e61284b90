// Small object kinds for the runtime's own tests, numbered far above the game's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"

namespace kv::test {

// Every event a test kind sees, in order, as "name:event".
std::vector<std::string>& trace();

// Sprites the test kinds use: 16x16 with its origin at the top left, 4 frames at 60 a second.
constexpr int spr_box = 9000;
constexpr int spr_slow = 9001; // 4 frames at 30 a second
void add_test_sprites();

// Finalises the registry for test kinds (they carry their own numbers).
void ensure_kinds();

} // namespace kv::test
