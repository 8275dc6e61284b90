/*
 * Checks a parsed room file against the object table, the room table and, when given, the registry
 * of built kinds, and returns the problems as text. check_room walks the instances once, checking
 * each and gathering controllers, heroes, spawners and triggers; the rules about the room as a
 * whole need those totals and so come after the loop. Tile layers are checked last. No problem
 * stops the check, so one run reports as many as it finds. check_room_names is the narrower check
 * of kinds and settings against the registry alone.
 */
#include "engine/room_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/room.h"
#include "engine/world.h"

namespace kv {

namespace {

const char* const kController = "oGame";
const char* const kHero = "oPlayer";
const char* const kExitSign = "oSignExit";
const char* const kSpawner = "oAppear_common";
// Marks an instance whose kind the layout leaves open. Such an instance skips the object table and
// settings checks, but its `gen` and `next` are still looked at.
const char* const kUnknownKind = "?";
const char* const kCollisionLayer = "Collision";

// Kinds that set the global gendoor to their own `gen` and so wake the spawners of that number:
// the hidden trigger, the rope stone when cut, the block lever when struck, the chase starter.
// A kind the layout leaves open may be any of them.
const std::set<std::string> kTriggerKinds = {"oGendoor", "oRopestone", "oQuilboBlockLever",
                                             "oBouldrek_starter", kUnknownKind};

std::string at_line(const RoomInstance& inst, const std::string& what) {
    // An instance without a positive line number gets the bare message.
    return inst.line > 0 ? "line " + std::to_string(inst.line) + ": " + what : what;
}

// The value creation code leaves in a variable: the last setting of that name.
const Value* setting(const RoomInstance& inst, const std::string& name) {
    // Points into the instance's own settings, or is null when the name is not set, which callers
    // treat differently from a set value. With gen set to 1 and later to 2, the 2 is found.
    const Value* found = nullptr;
    for (const auto& [n, v] : inst.settings)
        if (n == name) found = &v;
    return found;
}

// The settings of an instance whose kind the game builds that name neither a variable of the
// kind nor a built-in one; each name once.
void check_settings(const RoomInstance& inst, const Kind& kind, std::vector<std::string>& problems) {
    std::set<std::string> reported;
    for (const auto& [name, value] : inst.settings) {
        std::string variable;
        std::vector<int> index;
        if (!split_setting_name(name, variable, index)) {
            problems.push_back(at_line(inst, "setting \"" + name + "\" is not a variable name"));
            continue;
        }
        // The insert stands last so that only unknown variables are recorded. The name without its
        // index is the key, so two settings of different elements of one unknown variable give one
        // message.
        if (!kind.find_var(variable) && !find_builtin_var(variable) && reported.insert(variable).second)
            problems.push_back(at_line(inst, inst.kind + " has no variable " + variable));
    }
}

bool whole_number(const Value& v, int& out) {
    // The limit of 1e9 keeps the cast to int in range and refuses infinity; a NaN fails the
    // comparison with its own floor. `out` is untouched on false, which the `gen` handling in
    // check_room relies on.
    if (!v.is_real() || v.real() != std::floor(v.real()) || std::fabs(v.real()) > 1e9) return false;
    out = static_cast<int>(v.real());
    return true;
}

} // namespace

std::vector<std::string> check_room(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                    const std::vector<RoomRow>& rooms,
                                    const KindRegistry* kinds) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(what); };

    const RoomRow* row = find_room(rooms, room.number);
    if (!row)
        problem("room " + std::to_string(room.number) + " is not in the room table");
    else if (row->name != room.name)
        problem("room " + std::to_string(room.number) + " is " + row->name +
                " in the room table, not " + room.name);

    int controllers = 0, heroes = 0;
    long long expected_code = 0; // wider than a code, which may be the largest int
    std::map<int, const RoomInstance*> first_spawner_of; // spawn number -> its first spawner
    std::set<int> triggered;
    const ObjectRow* exit_row = find_object(objects, kExitSign);
    for (const RoomInstance& inst : room.instances) {
        const bool unknown = inst.kind == kUnknownKind;
        if (unknown) {
            if (room.laid_out)
                problem(at_line(inst, "a laid-out room names the kind of every instance"));
        } else if (!find_object(objects, inst.kind)) {
            problem(at_line(inst, "kind " + inst.kind + " is not in the object table"));
        }
        if (inst.kind == kController) ++controllers;
        if (inst.kind == kHero) ++heroes;

        if (inst.code >= 0) {
            // Instances with a negative code take no part in the sequence. After a mismatch the
            // count goes on from the code found, so 0, 2, 3 gives one problem, at the 2, and not
            // another at the 3.
            if (inst.code != expected_code)
                problem(at_line(inst,
                                "code " + std::to_string(inst.code) + " where code " +
                                    std::to_string(expected_code) +
                                    " comes next: coded instances run 0, 1, 2 ... in room order"));
            expected_code = static_cast<long long>(inst.code) + 1;
        }

        // Without a registry, or for a kind it does not hold, the settings go unchecked here;
        // check_room_names reports the missing kind instead.
        if (kinds && !unknown)
            if (const Kind* k = kinds->find(inst.kind)) check_settings(inst, *k, problems);

        // Spawners and what wakes them.
        int gen = 0;
        // `gen` stays 0 when the setting is absent or not whole. A spawner with a malformed number
        // is therefore filed under 0, which needs no trigger, and is not reported a second time
        // below.
        if (const Value* g = setting(inst, "gen"); g && !whole_number(*g, gen))
            problem(at_line(inst, "gen is not a whole number"));
        bool creates_exit = false;
        if (inst.kind == kSpawner) {
            // emplace keeps the entry already there, so a missing trigger is reported once for
            // each number, at the line of its first spawner.
            first_spawner_of.emplace(gen, &inst);
            if (const Value* o = setting(inst, "obj")) {
                int number;
                // The order matters: `number` is set only when whole_number succeeds, and
                // find_object reads it after that.
                if (!whole_number(*o, number) || !find_object(objects, number))
                    problem(at_line(inst,
                                    "obj " + o->text() + " is not an object number of the table"));
                else
                    creates_exit = exit_row && number == exit_row->number;
            }
        } else if (kTriggerKinds.count(inst.kind) && setting(inst, "gen")) {
            // Only a trigger that sets `gen` itself counts; one that leaves it out wakes no number
            // as far as this check can tell.
            triggered.insert(gen);
        }

        // Exits lead to rooms.
        if (inst.kind == kExitSign || creates_exit || (unknown && setting(inst, "next"))) {
            // An exit without `next` is no problem here; only a value that is set must name a
            // room. A spawner is held to this when its `obj` is the exit sign's number, and an
            // instance of open kind whenever it sets `next`.
            if (const Value* next = setting(inst, "next")) {
                int target;
                if (!whole_number(*next, target) || !find_room(rooms, target))
                    problem(
                        at_line(inst, "next " + next->text() + " is not a room of the room table"));
            }
        }
    }

    // A room without instances at all is an empty room and needs no controller.
    if (!room.instances.empty() && controllers != 1)
        problem("the room has " + std::to_string(controllers) + " controllers " + kController +
                "; it needs exactly one");
    if (heroes > 1)
        problem("the room has " + std::to_string(heroes) + " heroes " + kHero + "; at most one");

    // Spawn number 0 needs no trigger: the controller sets gendoor to 0 on entering the room.
    const std::set<int> without(room.spawns_without_trigger.begin(),
                                room.spawns_without_trigger.end());
    // Spawners 0, 3 and 5 with a trigger carrying 3 leave 5 to be reported, unless the room lists
    // 5 as meant to have none.
    for (const auto& [gen, spawner] : first_spawner_of) {
        if (gen == 0 || triggered.count(gen) || without.count(gen)) continue;
        problem(at_line(*spawner, "no trigger carries spawn number " + std::to_string(gen) +
                                      " (list it under spawns-without-trigger if that is meant)"));
    }
    for (int gen : without) {
        // The list is checked the other way too, so an entry left behind after its spawner is
        // removed or a trigger is added gets reported.
        if (!first_spawner_of.count(gen))
            problem("spawns-without-trigger lists " + std::to_string(gen) +
                    ", which no spawner has");
        else if (triggered.count(gen))
            problem("spawns-without-trigger lists " + std::to_string(gen) +
                    ", which a trigger carries");
    }

    // Tile layers.
    const RoomLayer* collision = nullptr;
    for (const RoomLayer& layer : room.layers) {
        if (layer.type != RoomLayerType::Tiles) continue;
        // Noted before the size check, so that a collision layer with the wrong tile count is not
        // also reported as missing. If several layers have the name, the last one is used for the
        // cover check.
        if (layer.name == kCollisionLayer) collision = &layer;
        // Negative sizes are ruled out before the casts: -1 by -1 would wrap to a product of 1 and
        // match a layer of one tile.
        if (layer.columns < 0 || layer.rows < 0 ||
            layer.tiles.size() !=
                static_cast<size_t>(layer.columns) * static_cast<size_t>(layer.rows)) {
            problem("tile layer " + layer.name + " holds " + std::to_string(layer.tiles.size()) +
                    " tiles, not its columns times rows");
            continue;
        }
        // One message covers the layer, however many of its tiles are out of range.
        if (std::any_of(layer.tiles.begin(), layer.tiles.end(),
                        [](int t) { return t < 0 || t >= kTileKinds; }))
            problem("tile layer " + layer.name + " holds a tile kind outside 0 to " +
                    std::to_string(kTileKinds - 1));
    }
    // Only a laid-out room must have the collision layer. It may be larger than the room but not
    // smaller, and the products are taken in long long so that large tile counts do not overflow
    // int.
    if (room.laid_out) {
        if (!collision)
            problem(std::string("a laid-out room needs the tile layer ") + kCollisionLayer);
        else if (static_cast<long long>(collision->columns) * kTileSize < room.width ||
                 static_cast<long long>(collision->rows) * kTileSize < room.height)
            problem(std::string("tile layer ") + kCollisionLayer + " (" +
                    std::to_string(collision->columns) + " by " + std::to_string(collision->rows) +
                    " tiles) does not cover the room's " + std::to_string(room.width) + " by " +
                    std::to_string(room.height) + " pixels");
    }
    return problems;
}

std::vector<std::string> check_room_names(const RoomFile& room, const KindRegistry& kinds) {
    std::vector<std::string> problems;
    for (const RoomInstance& inst : room.instances) {
        if (inst.kind == kUnknownKind) continue;
        const Kind* k = kinds.find(inst.kind);
        // A kind registered with a negative number counts as one the game does not have, the same
        // as a kind that is not registered.
        if (!k || k->number < 0)
            problems.push_back(at_line(inst, "the game has no kind " + inst.kind + "; the instance is left out"));
        else
            check_settings(inst, *k, problems);
    }
    return problems;
}

} // namespace kv
