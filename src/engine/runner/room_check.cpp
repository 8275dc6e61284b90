#include "engine/runner/room_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/drawing/sprite.h"
#include "engine/runner/room.h"
#include "engine/runner/world.h"

namespace kv {

namespace {

const char* const kUnknownKind = "?";
const char* const kCollisionLayer = "Collision";

// A setting's value as the file gives it: a number, or a text in quotes.
std::string value_text(const Value& v) {
    return v.is_string() ? string_literal(v.str()) : number_text(v.real());
}

// "line N: what" for setting `i` of `inst`, on the setting's own line where the file gives it
// (else the instance's).
std::string at_setting(const RoomInstance& inst, size_t i, const std::string& what) {
    const int line = i < inst.setting_sources.size() ? inst.setting_sources[i].line : inst.line;
    return line > 0 ? "line " + std::to_string(line) + ": " + what : what;
}

// "line N: what" on the line of layer `layer`, where the file gives one.
std::string at_layer(const RoomLayer& layer, const std::string& what) {
    return layer.line > 0 ? "line " + std::to_string(layer.line) + ": " + what : what;
}

// "a room's name": what a name of `table` is, as messages say it.
std::string name_of(SettingName table) {
    switch (table) {
    case SettingName::kind:
        return "a kind's name";
    case SettingName::sprite:
        return "a sprite's name";
    case SettingName::sound:
        return "a sound's name";
    case SettingName::room:
        return "a room's name";
    default:
        return "no name";
    }
}

// "a kind's name or a number": what a variable that takes names of `table` takes, as messages
// say it.
std::string takes_text(SettingName table) {
    return table == SettingName::none ? "a number" : name_of(table) + " or a number";
}

// The sprite table's kinds of each sort of sprite a variable takes.
bool of_sort(const SpriteInfo& sprite, SpriteSort sort) {
    if (sort == SpriteSort::part_sheet) return sprite.is_part_sheet();
    return sprite.kind == "sprite" || sprite.is_animation_state() || sprite.kind == "effect" ||
           sprite.kind == "mask";
}

std::string sort_text(SpriteSort sort) {
    return sort == SpriteSort::part_sheet
               ? "a part sheet"
               : "a sprite shown whole (a sprite, an animation state, an effect or a mask)";
}

// The variable setting `name` gives, of the kind or built in; nullptr when there is none.
const KindVar* setting_var(const Kind& kind, const std::string& name) {
    std::string variable;
    std::vector<int> index;
    if (!split_setting_name(name, variable, index)) return nullptr;
    const KindVar* v = kind.find_var(variable);
    return v ? v : find_builtin_var(variable);
}

// Whether setting `i` of `inst` gives its variable `v` a name of another table than `v` takes.
bool gives_other_name(const RoomInstance& inst, size_t i, const KindVar& v) {
    return i < inst.setting_sources.size() && inst.setting_sources[i].table != SettingName::none &&
           inst.setting_sources[i].table != v.names;
}

// The settings of an instance whose kind the game builds that name neither a variable of the
// kind nor a built-in one (each name once), and those whose value the variable cannot take: a
// name of another table than the variable's (a kind's name for a room), a text for a number or a
// number for a text, a fraction for a whole number (a kind among them), a number outside the
// variable's range. The game leaves any of them unset.
void check_settings(const RoomInstance& inst, const Kind& kind,
                    std::vector<std::string>& problems) {
    std::set<std::string> reported;
    for (size_t i = 0; i < inst.settings.size(); ++i) {
        const auto& [name, value] = inst.settings[i];
        std::string variable;
        std::vector<int> index;
        if (!split_setting_name(name, variable, index)) {
            problems.push_back(
                at_setting(inst, i, "setting \"" + name + "\" is not a variable name"));
            continue;
        }
        const KindVar* v = setting_var(kind, name);
        if (!v) {
            if (reported.insert(variable).second)
                problems.push_back(at_setting(inst, i, inst.kind + " has no variable " + variable));
            continue;
        }
        if (gives_other_name(inst, i, *v)) {
            const SettingSource& source = inst.setting_sources[i];
            problems.push_back(at_setting(inst, i,
                                          name + " = " + source.name + " is " +
                                              name_of(source.table) + ", but " + inst.kind +
                                              " takes " + name_of(v->names) + " for " + variable));
            continue;
        }
        const SettingFault fault = v->fault(value);
        if (fault == SettingFault::none) continue;
        const std::string given = name + " = " + value_text(value) + " is ";
        std::string what;
        switch (fault) {
        case SettingFault::not_text:
            what = given + "a number, but " + inst.kind + " takes a text in quotes";
            break;
        case SettingFault::not_number:
            what = given + "a text, but " + inst.kind + " takes " + takes_text(v->names);
            break;
        case SettingFault::not_whole:
            what = given + "not a whole number, which " + inst.kind + " takes";
            break;
        default:
            what = given + "outside the " + range_text(v->range) + " that " + inst.kind + " takes";
        }
        problems.push_back(at_setting(inst, i, what));
    }
}

// The settings of an instance whose kind the game builds that give a variable holding a sprite
// a sprite of another sort than it takes (a plain sprite for a part sheet), or a number that is
// no sprite at all; -1 (no sprite) is the range's to allow. Reads the sprite registry.
void check_sprite_settings(const RoomInstance& inst, const Kind& kind,
                           std::vector<std::string>& problems) {
    for (size_t i = 0; i < inst.settings.size(); ++i) {
        const auto& [name, value] = inst.settings[i];
        const KindVar* v = setting_var(kind, name);
        if (!v || v->names != SettingName::sprite || gives_other_name(inst, i, *v) ||
            !v->accepts(value) || value.real() == -1)
            continue;
        const std::string given =
            name + " = " +
            (i < inst.setting_sources.size() && !inst.setting_sources[i].name.empty()
                 ? inst.setting_sources[i].name
                 : value_text(value));
        const SpriteInfo* sprite = sprite_find(static_cast<int>(value.real()));
        if (!sprite)
            problems.push_back(at_setting(inst, i,
                                          given + " is no sprite of the sprite table, but " +
                                              inst.kind + " takes " + sort_text(v->sprite_sort) +
                                              " for " + v->name));
        else if (!of_sort(*sprite, v->sprite_sort))
            problems.push_back(at_setting(inst, i,
                                          given + " is a sprite of kind \"" + sprite->kind +
                                              "\", but " + inst.kind + " takes " +
                                              sort_text(v->sprite_sort) + " for " + v->name));
    }
}

// The background layers whose sprite the file gives by a name of another table than the
// sprites'.
void check_background_names(const RoomFile& room, std::vector<std::string>& problems) {
    for (const RoomLayer& layer : room.layers)
        if (layer.type == RoomLayerType::Background && !layer.sprite_name.empty() &&
            layer.sprite_table != SettingName::sprite)
            problems.push_back(
                at_layer(layer, "sprite " + layer.sprite_name + " of background layer " +
                                    layer.name + " is " + name_of(layer.sprite_table) +
                                    ", but a background layer takes a sprite's name"));
}

} // namespace

bool setting_refused_for_its_name(const RoomInstance& inst, size_t i, const Kind& kind) {
    const KindVar* v =
        i < inst.settings.size() ? setting_var(kind, inst.settings[i].first) : nullptr;
    return v && gives_other_name(inst, i, *v);
}

std::string at_line(const RoomInstance& inst, const std::string& what) {
    return inst.line > 0 ? "line " + std::to_string(inst.line) + ": " + what : what;
}

std::vector<std::string> check_room(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                    const std::vector<RoomRow>& rooms, const KindRegistry* kinds) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(what); };

    const RoomRow* row = find_room(rooms, room.number);
    if (!row)
        problem("room " + std::to_string(room.number) + " is not in the room table");
    else if (row->name != room.name)
        problem("room " + std::to_string(room.number) + " is " + row->name +
                " in the room table, not " + room.name);

    for (const RoomInstance& inst : room.instances) {
        if (inst.kind == kUnknownKind) continue;
        if (!find_object(objects, inst.kind))
            problem(at_line(inst, "kind " + inst.kind + " is not in the object table"));
        if (kinds)
            if (const Kind* k = kinds->find(inst.kind)) {
                check_settings(inst, *k, problems);
                check_sprite_settings(inst, *k, problems);
            }
    }
    for (std::string& p : check_room_form(room))
        problems.push_back(std::move(p));
    return problems;
}

std::vector<std::string> check_room_form(const RoomFile& room) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(what); };

    long long expected_code = 0; // wider than a code, which may be the largest int
    for (const RoomInstance& inst : room.instances) {
        if (inst.kind == kUnknownKind && room.laid_out)
            problem(at_line(inst, "a laid-out room names the kind of every instance"));
        if (inst.code >= 0) {
            if (inst.code != expected_code)
                problem(at_line(inst,
                                "code " + std::to_string(inst.code) + " where code " +
                                    std::to_string(expected_code) +
                                    " comes next: coded instances run 0, 1, 2 ... in room order"));
            expected_code = static_cast<long long>(inst.code) + 1;
        }
    }
    check_background_names(room, problems);

    // Tile layers.
    const RoomLayer* collision = nullptr;
    for (const RoomLayer& layer : room.layers) {
        if (layer.type != RoomLayerType::Tiles) continue;
        if (layer.name == kCollisionLayer) collision = &layer;
        if (layer.columns < 0 || layer.rows < 0 ||
            layer.tiles.size() !=
                static_cast<size_t>(layer.columns) * static_cast<size_t>(layer.rows)) {
            problem(at_layer(layer, "tile layer " + layer.name + " holds " +
                                        std::to_string(layer.tiles.size()) +
                                        " tiles, not its columns times rows"));
            continue;
        }
        if (std::any_of(layer.tiles.begin(), layer.tiles.end(),
                        [](int t) { return t < 0 || t >= kTileKinds; }))
            problem(at_layer(layer, "tile layer " + layer.name +
                                        " holds a tile kind outside 0 to " +
                                        std::to_string(kTileKinds - 1)));
    }
    if (room.laid_out) {
        if (!collision)
            problem(std::string("a laid-out room needs the tile layer ") + kCollisionLayer);
        else if (static_cast<long long>(collision->columns) * kTileSize < room.width ||
                 static_cast<long long>(collision->rows) * kTileSize < room.height)
            problem(at_layer(*collision, std::string("tile layer ") + kCollisionLayer + " (" +
                                             std::to_string(collision->columns) + " by " +
                                             std::to_string(collision->rows) +
                                             " tiles) does not cover the room's " +
                                             std::to_string(room.width) + " by " +
                                             std::to_string(room.height) + " pixels"));
    }
    return problems;
}

std::vector<std::string> check_room_names(const RoomFile& room, const KindRegistry& kinds) {
    std::vector<std::string> problems;
    for (const RoomInstance& inst : room.instances) {
        if (inst.kind == kUnknownKind) continue;
        const Kind* k = kinds.find(inst.kind);
        if (!k || k->number < 0)
            problems.push_back(
                at_line(inst, "the game has no kind " + inst.kind + "; the instance is left out"));
        else
            check_settings(inst, *k, problems);
    }
    return problems;
}

std::vector<std::string> check_room_sprites(const RoomFile& room, const KindRegistry& kinds) {
    std::vector<std::string> problems;
    for (const RoomInstance& inst : room.instances)
        if (const Kind* k = inst.kind == kUnknownKind ? nullptr : kinds.find(inst.kind))
            check_sprite_settings(inst, *k, problems);
    return problems;
}

std::vector<std::pair<std::string, std::string>>
check_room_numbers(const std::vector<std::pair<std::string, int>>& files) {
    std::map<int, std::vector<std::string>> paths_of;
    for (const auto& [path, number] : files)
        paths_of[number].push_back(path);
    std::vector<std::pair<std::string, std::string>> problems;
    for (const auto& [path, number] : files) {
        std::string others;
        for (const std::string& other : paths_of[number])
            if (other != path) others += (others.empty() ? "" : ", ") + other;
        if (!others.empty())
            problems.emplace_back(path, "room " + std::to_string(number) +
                                            " is also the number of " + others);
    }
    return problems;
}

} // namespace kv
