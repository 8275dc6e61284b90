/*
 * Fills the world's room_refused hook with a handler that logs the reason, shows a notice and
 * picks a fallback. The fallback is never the room just refused: a refused map leads to the menu,
 * and a refused menu ends the game, so one bad file cannot cause an endless retry.
 */
#include "game/room_refusal.h"

#include <string>

#include "core/globals.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "ids/rooms.h"
#include "level/devices/exit_sign.h"
#include "map/map_saver.h"
#include "save/achi_got.h"

namespace kv {

namespace {

void refuse(int room, const std::string& why) {
    World& w = world();
    // The sign the hero reached, else the first that leads there.
    const oSignExit* by = nullptr;
    for (const oSignExit* sign : with<oSignExit>())
        if (real_eq(sign->next, room) && (!by || (sign->reached && !by->reached))) by = sign;
    const std::string where = by ? w.placed_at(*by) : "";
    show_debug_message(
        (where.empty() ? ""
                       : where + ": the exit sign leads to room " + std::to_string(room) + ": ") +
        why);
    show_notice("ROOM NOT ENTERED", "ITS FILE IS MISSING OR DAMAGED");
    const bool to_map = global.slotchosen && room != rooms::Map;
    // Runs on every refusal, passing false unless the map is the target.
    keep_slot_on_next_map_visit(to_map);
    if (to_map)
        room_goto(rooms::Map);
    else if (room != rooms::Menu)
        room_goto(rooms::Menu);
    else
        game_end();
}

} // namespace

void answer_refused_rooms(World& w) {
    w.hooks.room_refused.set(refuse);
}

} // namespace kv
