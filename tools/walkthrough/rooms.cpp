// The rooms a walkthrough plays: read from the room table, a sandbox room or a file, with the
// goals and ways out their instances give.
#include "walkthrough.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace walkthrough {

namespace {

// The loop doesn't stop at a match, so the last real value under the name wins; a value that is
// not real is passed over, and the fallback stands if none fits.
double number_setting(const RoomInstance& inst, const std::string& name, double fallback) {
    double v = fallback;
    for (const auto& [n, value] : inst.settings)
        if (n == name && value.is_real()) v = value.real();
    return v;
}

void find_goals(Room& room, const RoomFile& file, const std::vector<ObjectRow>& objects) {
    // Each lookup may give null, so the tests below check the pointer before its number; the
    // instance's own kind still matches then.
    const ObjectRow* cage = find_object(objects, "oCage");
    const ObjectRow* exit = find_object(objects, "oSignExit");
    const ObjectRow* bell = find_object(objects, "oBell");
    for (const RoomInstance& inst : file.instances) {
        if (inst.kind == "oPlayer_vimbo") room.rider = true;
        // An oAppear_common instance stands for the object its "obj" setting numbers, 78 if unset.
        // One whose obj equals the oCage row's number therefore gives a cage goal at its own
        // place, with level and cageId read from its own settings.
        const int made =
            inst.kind == "oAppear_common" ? whole(number_setting(inst, "obj", 78)) : -1;
        const bool is_cage = inst.kind == "oCage" || (cage && made == cage->number);
        const bool is_exit = inst.kind == "oSignExit" || (exit && made == exit->number);
        if (inst.kind == "oBonus") room.bonus_id = whole(number_setting(inst, "bonusId", 0));
        if (inst.kind == "oBreakout") room.breakout = true;
        if (inst.kind == "oBell" || (bell && made == bell->number))
            room.goals.push_back({Goal::Kind::Bell, inst.x, inst.y, 0, 0});
        if (is_cage)
            room.goals.push_back({Goal::Kind::Cage, inst.x, inst.y,
                                  whole(number_setting(inst, "level", 0)),
                                  whole(number_setting(inst, "cageId", 0))});
        else if (inst.kind == "oMagicianToken")
            room.goals.push_back(
                {Goal::Kind::Token, inst.x, inst.y, whole(number_setting(inst, "tokenId", 0)), 0});
        else if (inst.kind == "oGift")
            room.goals.push_back(
                {Goal::Kind::Gift, inst.x, inst.y, whole(number_setting(inst, "giftId", 0)), 0});
        if (is_exit)
            room.exits.push_back({inst.x, inst.y, whole(number_setting(inst, "next", 3)),
                                  whole(number_setting(inst, "completed", -1)), true});
        // The secret passage is a second way out of its room, whatever the room's exit signs.
        if (inst.kind == "oCaveSecret") room.exits.push_back({inst.x, inst.y, kSecretRoom, -1});
        // So is Vimbo waiting at the cliff's end (or left behind in Final2): he carries the hero
        // off to the final area's first room.
        if (inst.kind == "oCS_finalnpc" &&
            whole(number_setting(inst, "sprite_index", -1)) == kMosquitoVimbo)
            room.exits.push_back({inst.x, inst.y, kFinal1, -1});
    }
    // The search's score heads for goals[taken], so this order is the order in which goals are
    // sought: x of 300, 40, 120 becomes 40, 120, 300. Goals at the same x keep their order in the
    // file.
    std::stable_sort(room.goals.begin(), room.goals.end(),
                     [](const Goal& p, const Goal& q) { return p.x < q.x; });
}

} // namespace

// Rounds down, not towards zero: 2.9 gives 2 and -0.5 gives -1. The bound keeps the cast within
// int; a NaN fails the comparison too and gives -1.
int whole(double v) {
    return std::fabs(v) < 1e9 ? static_cast<int>(std::floor(v)) : -1;
}

bool resolve_room(Game& game, const std::string& arg, Room& room, std::string& error) {
    std::string path;
    int number = game.library.number_of(arg);
    // At most eight digits reach std::stoi, so it can't overflow, and the empty check keeps it
    // from throwing. A number with no row in the table leaves `number` negative, and the argument
    // is then tried as a file.
    if (number < 0 && !arg.empty() && arg.size() < 9 &&
        arg.find_first_not_of("0123456789") == std::string::npos &&
        find_room(game.library.rows(), std::stoi(arg)))
        number = std::stoi(arg);
    if (number >= 0) {
        const RoomRow& row = *find_room(game.library.rows(), number);
        path = room_file_path(game.data, row);
        room.front = row.world == "frontend";
    } else {
        // An existing file at the path given comes before a sandbox room of that name; "cave"
        // otherwise means rooms/sandbox/cave.room under the data directory.
        path = fs::is_regular_file(arg) ? arg : game.data + "/rooms/sandbox/" + arg + ".room";
        if (!fs::is_regular_file(path)) {
            error = "no room " + arg + "\n";
            return false;
        }
        number = game.library.add_file(path, error);
        if (number < 0) return false;
        room.sandbox = true;
    }
    RoomFile file;
    // On failure `front` or `sandbox` may already be set, so the caller can use `room` only after
    // true.
    if (!read_room_file(path, file, error, game.library.names())) return false;
    room.number = number;
    room.name = file.name;
    room.laid_out = file.laid_out;
    room.width = file.width;
    if (room.sandbox) game.added[number] = file.name;
    find_goals(room, file, game.objects);
    return true;
}

} // namespace walkthrough
