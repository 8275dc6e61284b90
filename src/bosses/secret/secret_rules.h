// What the secret boss's files share: the guard states of its eye, the effects and the room
// its end leads to.
#pragma once

#include "ids/rooms.h"
#include "ids/sprites.h"

namespace kv {
namespace secret {

// `subPhase`: every ball standing, the eye ignores hits (opening, and again after each phase
// change: guarded); a ball broken, attacks going on (breached); every ball broken, no attacks
// (open). Hits count while breached or open.
constexpr double kOpening = 0, kOpen = 1, kBreached = 2, kGuarded = 3;

constexpr int kSprBallBurst = spr_fx_burst;
constexpr int kRoomLobby = rooms::BossLobby;

} // namespace secret
} // namespace kv
