#include "engine/runner/room_loader.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/sound_table.h"
#include "engine/readers/table_file.h"
#include "engine/runner/room_check.h"
#include "engine/runner/world.h"

namespace kv {

constinit Hook<RoomRules> game_room_rules{"game_room_rules"};

namespace {

// The game's code by room: the rooms of the table by number, those outside it by name.
struct Codes {
    std::map<int, std::function<void()>> rooms;
    std::map<std::string, std::function<void()>> sandbox_rooms;
    std::map<std::pair<int, int>, std::function<void(Instance&)>> instances;
    std::map<std::pair<std::string, int>, std::function<void(Instance&)>> sandbox_instances;
};

// Filled by the registrations at start-up, whatever the order of the files' start-up.
Codes& codes() {
    static Codes c;
    return c;
}

std::string room_of(int room) {
    return "room " + std::to_string(room);
}

// The code of the room of that number and name: by its number for a room of the table, by its
// name for one outside it; none when the game registered none.
std::function<void()> room_code_for(int room, const std::string& room_name) {
    if (const auto it = codes().rooms.find(room); it != codes().rooms.end()) return it->second;
    if (const auto it = codes().sandbox_rooms.find(room_name); it != codes().sandbox_rooms.end())
        return it->second;
    return {};
}

} // namespace

std::string check_room_codes(const std::string& path, const std::vector<RoomRow>& rows,
                             std::span<const CodeName> named) {
    std::set<int> lacking;
    for (const auto& [room, code] : codes().rooms)
        if (!find_room(rows, room)) lacking.insert(room);
    for (const auto& [key, code] : codes().instances)
        if (!find_room(rows, key.first)) lacking.insert(key.first);
    std::set<std::string> taken;
    for (const RoomRow& r : rows)
        if (codes().sandbox_rooms.count(r.name) ||
            std::any_of(codes().sandbox_instances.begin(), codes().sandbox_instances.end(),
                        [&r](const auto& entry) { return entry.first.first == r.name; }))
            taken.insert(r.name);
    std::vector<std::string> lacking_rooms;
    for (const int room : lacking)
        lacking_rooms.push_back(std::to_string(room));
    std::string faults = lacks_fault(path, "rooms", named, [&rows](int n) {
        const RoomRow* row = find_room(rows, n);
        return row ? &row->name : nullptr;
    });
    if (faults.empty())
        faults = lacks_fault(path, "rooms the game's code is written for", lacking_rooms);
    for (const std::string& name : taken)
        add_file_error(faults, path,
                       "room " + name + " has the name of a sandbox room of the game's code" +
                           kDamagedInstall);
    return faults;
}

RoomCodeRegistration::RoomCodeRegistration(std::initializer_list<RoomCode> codes_of) {
    for (const RoomCode& c : codes_of)
        keep_once(codes().rooms, c.room, c.code, "RoomCodeRegistration", room_of(c.room));
}

RoomCodeRegistration::RoomCodeRegistration(const std::string& sandbox_room,
                                           std::function<void()> code) {
    keep_once(codes().sandbox_rooms, sandbox_room, std::move(code), "RoomCodeRegistration",
              sandbox_room);
}

InstanceCodeRegistration::InstanceCodeRegistration(std::initializer_list<InstanceCode> codes_of) {
    for (const InstanceCode& c : codes_of)
        keep_once(codes().instances, {c.room, c.code}, c.fn, "InstanceCodeRegistration",
                  room_of(c.room) + " code " + std::to_string(c.code));
}

InstanceCodeRegistration::InstanceCodeRegistration(const std::string& sandbox_room, int code,
                                                   std::function<void(Instance&)> fn) {
    keep_once(codes().sandbox_instances, {sandbox_room, code}, std::move(fn),
              "InstanceCodeRegistration", sandbox_room + " code " + std::to_string(code));
}

void run_instance_code(Instance& inst, const RoomDesc& room, const PlacedInstance& placed) {
    const Codes& c = codes();
    const int number = room.code_number >= 0 ? room.code_number : room.number;
    if (const auto it = c.instances.find({number, placed.code}); it != c.instances.end())
        it->second(inst);
    else if (const auto named = c.sandbox_instances.find({room.name, placed.code});
             named != c.sandbox_instances.end())
        named->second(inst);
}

RoomDesc room_desc_from_file(const RoomFile& f) {
    RoomDesc r;
    r.number = f.number;
    r.name = f.name;
    if (f.laid_out) {
        r.width = f.width;
        r.height = f.height;
        r.view.enabled = f.view.enabled;
        r.view.x = static_cast<float>(f.view.x);
        r.view.y = static_cast<float>(f.view.y);
        if (f.view.width > 0) r.view.width = f.view.width;
        if (f.view.height > 0) r.view.height = f.view.height;
    }
    for (const auto& l : f.layers) {
        Layer out;
        out.name = l.name;
        out.depth = l.depth;
        out.visible = l.visible;
        switch (l.type) {
        case RoomLayerType::Instances:
            out.type = LayerType::Instances;
            break;
        case RoomLayerType::Tiles:
            out.type = LayerType::Tiles;
            out.tiles.columns = l.columns;
            out.tiles.rows = l.rows;
            out.tiles.cells = l.tiles;
            break;
        case RoomLayerType::Background:
            out.type = LayerType::Background;
            // A name of another table stands for no sprite (as check_room tells).
            out.bg_sprite =
                l.sprite_table == SettingName::none || l.sprite_table == SettingName::sprite
                    ? l.sprite
                    : -1;
            out.bg_alpha = static_cast<float>(l.alpha);
            out.x = static_cast<float>(l.x);
            out.y = static_cast<float>(l.y);
            out.bg_htiled = l.htiled;
            out.bg_vtiled = l.vtiled;
            out.bg_stretch = l.stretch;
            break;
        }
        r.layers.push_back(std::move(out));
    }
    // The visible terrain, drawn from the collision grid (the "Collision" layer itself is hidden
    // by the controller at room start).
    if (Layer* c = r.find_layer("Collision");
        c && c->type == LayerType::Tiles && !r.find_layer(kTerrainLayer)) {
        Layer t = *c;
        t.name = kTerrainLayer;
        t.visible = true;
        r.layers.push_back(std::move(t));
    }
    for (const auto& i : f.instances) {
        if (i.kind == "?") continue;
        const Kind* kind = KindRegistry::get().find(i.kind);
        PlacedInstance p;
        p.kind = i.kind;
        if (kind) p.number = kind->number;
        p.x = static_cast<float>(i.x);
        p.y = static_cast<float>(i.y);
        p.xscale = static_cast<float>(i.xscale);
        p.yscale = static_cast<float>(i.yscale);
        p.angle = static_cast<float>(i.angle);
        p.frame = i.frame;
        // A setting that gives a name of another table than its variable's is left out (its number
        // would stand for something else), as check_room_names tells.
        for (size_t s = 0; s < i.settings.size(); ++s)
            if (!kind || !setting_refused_for_its_name(i, s, *kind))
                p.settings.push_back(i.settings[s]);
        p.code = i.code;
        p.line = i.line;
        r.instances.push_back(std::move(p));
    }
    // The file says whether the room has code of its own: a copy saying `room-code no` runs none.
    if (f.room_code) r.creation_code = room_code_for(f.number, f.name);
    return r;
}

RoomNames room_names(const std::vector<ObjectRow>& objects, const std::vector<RoomRow>& rooms) {
    RoomNames names;
    for (const ObjectRow& row : objects)
        names.emplace(row.name, NamedNumber{row.number, SettingName::kind});
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        if (const SpriteInfo* sprite = sprite_find(n))
            names.emplace(sprite->name, NamedNumber{n, SettingName::sprite});
    for (int n = 0; n < kFirstSoundInstance; ++n)
        if (const SoundInfo* sound = sound_find(n))
            names.emplace(sound->name, NamedNumber{n, SettingName::sound});
    for (const RoomRow& row : rooms)
        names.emplace(row.name, NamedNumber{row.number, SettingName::room});
    return names;
}

bool RoomLibrary::load(const std::string& data_dir, std::string& error,
                       std::span<const CodeName> named) {
    ahead_.clear();
    data_dir_ = data_dir;
    cache_.clear();
    faults_.clear();
    unchecked_.clear();
    const std::string table = data_dir + "/rooms.tsv";
    bool rooms = load_room_table(table, rows_, error);
    if (rooms) {
        const std::string faults = check_room_codes(table, rows_, named);
        error += faults;
        rooms = faults.empty();
    }
    objects_.clear();
    const bool kinds = load_object_table(data_dir + "/objects.tsv", objects_, error);
    names_ = std::make_shared<const RoomNames>(room_names(objects_, rows_));
    return kinds && rooms;
}

namespace {

// The faults of a room file that the game cannot build or apply, and of the format's rules a room
// holds within itself, each as "path: problem". They read the kinds alone, so that a read on
// another thread may find them.
std::string faults_of_form(const std::string& path, const RoomFile& f) {
    std::string faults;
    for (const std::string& p : check_room_names(f, KindRegistry::get()))
        faults += path + ": " + p + "\n";
    for (const std::string& p : check_room_form(f))
        faults += path + ": " + p + "\n";
    return faults;
}

// The faults of a room file that only the main thread may find, as they read the sprite
// registry, which only it changes: the sprites of its settings and the game's rules, against the
// object table and the rooms (`rooms`, the room among them).
std::string main_thread_faults(const std::string& path, const RoomFile& f,
                               const std::vector<ObjectRow>& objects,
                               const std::vector<RoomRow>& rooms) {
    std::string faults;
    for (const std::string& p : check_room_sprites(f, KindRegistry::get()))
        faults += path + ": " + p + "\n";
    for (const std::string& p : game_room_rules(f, objects, rooms))
        faults += path + ": " + p + "\n";
    return faults;
}

} // namespace

int RoomLibrary::add_file(const std::string& path, std::string& error) {
    RoomFile f;
    bool ok = read_room_file(path, f, error, *names_);
    // What of the room the game cannot build or apply is a fault of the file, as one of its text.
    const std::string faults = faults_of_form(path, f);
    error += faults;
    if (!ok || !faults.empty()) return -1;
    int number = f.number;
    if (number < 0 || find_room(rows_, number)) {
        number = static_cast<int>(rows_.size());
        while (extra_paths_.count(number))
            ++number;
    }
    extra_paths_[number] = path;
    RoomDesc& room = cache_[number] = room_desc_from_file(f);
    room.number = number;
    room.code_number = f.number;
    room.path = path;
    // The rules it must hold, some of which ask for the other rooms (an exit's room may be one
    // given by a file after it), are held to when it is first asked for, under the number its
    // file gives, as room_check holds it: a level's room played under a number of its own is
    // still held to a level's rules.
    unchecked_[number] = std::move(f);
    return number;
}

namespace {

// Reads the file of a room of the table into `read`: the room, or what is wrong with it, to be
// told when the game asks for the room. Every fault counts alike: the text's, a name the game
// cannot build or a setting it cannot apply, a header that is not the room table's and a rule of
// the format's that the room breaks; those the main thread finds follow (RoomLibrary::read).
// Touches nothing else, so that it may run on a thread of its own.
void read_room(const std::string& path, const std::string& name, int number, const RoomNames& names,
               RoomLibrary::Read& read) {
    RoomFile f;
    read.ok = read_room_file(path, f, read.error, names);
    if (f.line > 0 && (f.number != number || f.name != name)) {
        read.error += path + ": line " + std::to_string(f.line) + ": the file gives room " +
                      std::to_string(f.number) + " " + f.name + ", but the room table gives room " +
                      std::to_string(number) + " " + name + "\n";
        read.ok = false;
    }
    const std::string faults = faults_of_form(path, f);
    read.error += faults;
    read.ok = read.ok && faults.empty();
    f.number = number;
    if (f.name.empty()) f.name = name;
    read.room = room_desc_from_file(f);
    read.room.path = path;
    read.file = std::move(f);
}

} // namespace

std::vector<RoomRow> RoomLibrary::known_rooms() const {
    std::vector<RoomRow> known = rows_;
    for (const auto& [number, path] : extra_paths_)
        if (const auto kept = cache_.find(number); kept != cache_.end())
            known.push_back({number, kept->second.name, "sandbox"});
    return known;
}

bool RoomLibrary::read(int number, std::string& error) {
    if (const auto fault = faults_.find(number); fault != faults_.end()) {
        error += fault->second;
        return false;
    }
    if (const auto given = unchecked_.find(number); given != unchecked_.end()) {
        const std::string faults =
            main_thread_faults(extra_paths_.at(number), given->second, objects_, known_rooms());
        unchecked_.erase(given);
        if (!faults.empty()) {
            faults_[number] = faults;
            cache_.erase(number);
            error += faults;
            return false;
        }
    }
    if (cache_.count(number)) return true;
    const RoomRow* row = find_room(rows_, number);
    if (!row) {
        error += "Room " + std::to_string(number) + " is not in the room table.\n";
        return false;
    }
    const std::string path = room_file_path(data_dir_, *row);
    Read read;
    if (const auto ahead = ahead_.find(number); ahead != ahead_.end()) {
        ahead->second.room.wait();
        read = std::move(*ahead->second.read);
        ahead_.erase(ahead);
    } else {
        read_room(path, row->name, number, *names_, read);
    }
    // The rules hold a room as it was read whole: a file with faults of its own is told by them.
    if (read.ok) {
        const std::string faults = main_thread_faults(path, read.file, objects_, known_rooms());
        read.error += faults;
        read.ok = faults.empty();
    }
    read.file = {};
    error += read.error;
    if (!read.ok) {
        faults_[number] = read.error;
        return false;
    }
    cache_[number] = std::move(read.room);
    return true;
}

std::optional<RoomDesc> RoomLibrary::get(int number) {
    if (!fault(number).empty()) return std::nullopt;
    return cache_.at(number);
}

std::string RoomLibrary::fault(int number) {
    const auto given = extra_paths_.find(number);
    const RoomRow* row = find_room(rows_, number);
    if (given == extra_paths_.end() && !row)
        return "Room " + std::to_string(number) + " is not in the room table.";
    std::string error;
    if (read(number, error)) return "";
    return "Room file " + (row ? room_file_path(data_dir_, *row) : given->second) +
           " has faults:\n" + error;
}

std::shared_future<RoomDesc> RoomLibrary::read_ahead(int number) {
    if (const auto kept = cache_.find(number); kept != cache_.end()) {
        std::promise<RoomDesc> read;
        read.set_value(kept->second);
        return read.get_future().share();
    }
    if (const auto ahead = ahead_.find(number); ahead != ahead_.end()) return ahead->second.room;
    const RoomRow* row = find_room(rows_, number);
    if (!row) return {};
    // The thread reads the file and the object table, which it holds a share of, and nothing else
    // of the library's.
    auto read = std::make_shared<Read>();
    try {
        std::shared_future<RoomDesc> room =
            std::async(std::launch::async, [path = room_file_path(data_dir_, *row),
                                            name = row->name, number, read, names = names_] {
                read_room(path, name, number, *names, *read);
                return read->room;
            }).share();
        ahead_[number] = {room, read};
        return room;
    } catch (const std::system_error&) {
        return {}; // no thread to be had: the room is read when it is asked for
    }
}

int RoomLibrary::number_of(const std::string& name) const {
    int n = room_number(rows_, name);
    if (n >= 0) return n;
    for (const auto& [num, desc] : cache_)
        if (desc.name == name) return num;
    return -1;
}

std::shared_future<RoomDesc> read_room_ahead(const World& w, int room) {
    if (w.hooks.room_ahead) return w.hooks.room_ahead(room);
    std::optional<RoomDesc> desc = w.hooks.room_source ? w.hooks.room_source(room) : std::nullopt;
    if (!desc) return {};
    std::promise<RoomDesc> read;
    read.set_value(std::move(*desc));
    return read.get_future().share();
}

void connect_rooms(World& w, RoomLibrary& rooms) {
    w.hooks.room_source.set([&rooms](int n) { return rooms.get(n); });
    w.hooks.room_fault.set([&rooms](int n) { return rooms.fault(n); });
    w.hooks.room_ahead.set([&rooms](int n) { return rooms.read_ahead(n); });
}

} // namespace kv
