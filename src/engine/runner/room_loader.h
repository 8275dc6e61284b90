// The rooms of the game as the world needs them: read from data/rooms/ through the room table,
// with the room creation code the game registers by room.
#pragma once

#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/hook.h"
#include "engine/core/instance.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/readers/table_file.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room.h"

namespace kv {

class World;

// The name of the visible layer the loader derives from the "Collision" grid: we have no tile
// sets, so the terrain the player sees is drawn from the collision tiles with placeholder art.
inline const char* const kTerrainLayer = "Terrain";

// The game's rules for its rooms, beyond the format's (check_room): what a room must hold for the
// game to play it, each problem as check_room gives one ("line N: what"), none when it holds all.
// The library holds every room file it reads to them, on the main thread (they may read the
// sprite registry), and refuses a room that breaks one as it refuses a fault of its text. Set by
// the game's rules for its rooms (rooms/room_rules.cpp).
using RoomRules = std::vector<std::string>(const RoomFile& room,
                                           const std::vector<ObjectRow>& objects,
                                           const std::vector<RoomRow>& rooms);
extern constinit Hook<RoomRules> game_room_rules;

// The world's form of a room file. A room that is not laid out yet gets the default size and
// view and its instances at (0, 0). A setting that gives a name of another table than its
// variable takes is left out. The room's creation code is the game's for it only where the file
// says `room-code yes`.
RoomDesc room_desc_from_file(const RoomFile& file);

// Room creation code, written in the game and registered by a static RoomCodeRegistration beside
// it: of rooms of the table by their numbers (the game's rooms:: ids), of a room file outside it
// (the sandbox's) by the name the file gives. A room's code registered twice stops the program
// at start-up: only a slip in the code does that.
struct RoomCode {
    int room;
    std::function<void()> code;
};
struct RoomCodeRegistration {
    RoomCodeRegistration(std::initializer_list<RoomCode> codes);
    RoomCodeRegistration(const std::string& sandbox_room, std::function<void()> code);
};

// What of the room table `rows`, read from `path`, the game's code is not written for, one line
// per fault naming the file ("" when none): rooms it lacks among those the code names (`named`,
// by number and name) and those room or instance code is registered for (a table cut short), and
// a room of the table under the name of a sandbox room that has code. Either is a damaged install,
// which the game refuses to start from (RoomLibrary::load) and room_check reports.
std::string check_room_codes(const std::string& path, const std::vector<RoomRow>& rows,
                             std::span<const CodeName> named = {});

// Instance creation code that settings cannot say (a choice made when the instance is created),
// written in the game and named by room, as room code is, and code number; registered by a
// static InstanceCodeRegistration beside it. It runs right after the instance's settings are
// applied.
struct InstanceCode {
    int room;
    int code;
    std::function<void(Instance&)> fn;
};
struct InstanceCodeRegistration {
    InstanceCodeRegistration(std::initializer_list<InstanceCode> codes);
    InstanceCodeRegistration(const std::string& sandbox_room, int code,
                             std::function<void(Instance&)> fn);
};
// The world's hook for coded instances: runs the registered code of that room and number.
void run_instance_code(Instance& inst, const RoomDesc& room, const PlacedInstance& placed);

// The names a room file may give in place of a number: the kinds of `objects`, the rooms of
// `rooms`, and the sprites and sounds of the registries, whose tables must be read first. Each
// name stands in one table; one that two tables hold is taken as the first's, in that order
// (kinds, sprites, sounds, rooms).
RoomNames room_names(const std::vector<ObjectRow>& objects, const std::vector<RoomRow>& rooms);

class RoomLibrary {
  public:
    // Reads the room table and the object table, and gathers the names the room files may give
    // (room_names: the sprite and sound tables must be read first); the room files themselves are
    // read when first asked for. The table must hold the rooms `named` (check_room_codes).
    bool load(const std::string& data_dir, std::string& error,
              std::span<const CodeName> named = {});
    // A room file outside the game's order (the sandbox): kept under the number it gives, or
    // the next free number when it gives a room of the table. Returns the number,
    // or -1 with `error` naming the path and line of each fault of its text, a kind or setting the
    // game cannot build or apply and a rule of the format it breaks among them. The rules that may
    // ask for other rooms (the game's, game_room_rules, against the table and every file given)
    // and the sprites of its settings it is held to when first asked for (read(), get()), as a
    // room of the table is; the rules read the room under the number its file gives (a file of
    // a level's number is held to a level's rules wherever it is kept).
    int add_file(const std::string& path, std::string& error);
    // Reads the file of a room of the table, unless it was read already. False when the file has
    // faults, `error` then naming its path and line for each: a fault of its text, a kind or
    // setting the game cannot build or apply, a header whose number or name is not the table's,
    // a rule of the format (check_room) or of the game (game_room_rules) that the room breaks.
    // A room with faults is not kept, and every later read gives its faults again. False too for
    // a room that is in neither the table nor the added files.
    bool read(int number, std::string& error);
    // The room, its file read when first asked for; nullopt for a room with faults or one that
    // is not in the table (fault() says why): such a room is never played.
    std::optional<RoomDesc> get(int number);
    // Why get() gives no room: "Room N is not in the room table." or the file's faults; "" when
    // it gives the room.
    std::string fault(int number);
    // Starts reading the file of a room of the table on a thread of its own, unless it is read
    // or being read already, and gives the room as it reads it (a room read already at once), for
    // what is made ahead of its entry. The read is taken by the next read() or get() of the room,
    // which waits for it and tells its faults then, as a read of its own would. An empty future
    // for a room that is in neither the table nor the added files, and where no thread is to be
    // had.
    std::shared_future<RoomDesc> read_ahead(int number);
    int number_of(const std::string& name) const; // -1 when unknown
    const std::vector<RoomRow>& rows() const { return rows_; }
    const RoomNames& names() const { return *names_; }

    // A room read from its file, with what the read found wrong (`ok`, `error`), and the file as
    // read, for the checks left to the main thread.
    struct Read {
        RoomDesc room;
        RoomFile file;
        bool ok = true;
        std::string error;
    };

  private:
    std::string data_dir_;
    std::vector<RoomRow> rows_;
    // Shared with the threads reading rooms ahead, which may outlive a new load.
    std::shared_ptr<const RoomNames> names_ = std::make_shared<const RoomNames>();
    std::vector<ObjectRow> objects_; // the object table, for the room checks
    std::map<int, std::string> extra_paths_;
    std::map<int, RoomDesc> cache_;
    std::map<int, std::string> faults_; // the rooms read with faults, and their faults
    // The rooms given by file not yet held to the checks of their first ask, as they were read.
    std::map<int, RoomFile> unchecked_;
    // The rooms of the table and those given by file, as the game's rules know them.
    std::vector<RoomRow> known_rooms() const;
    // The rooms being read ahead: the room as it will be kept, and the whole of the read, written
    // by the reading thread before the room is given.
    struct Ahead {
        std::shared_future<RoomDesc> room;
        std::shared_ptr<Read> read;
    };
    std::map<int, Ahead> ahead_;
};

// Makes the world take its rooms from the library: room_source, room_fault telling why it gives
// none, and room_ahead reading a room ahead of its entry.
void connect_rooms(World& w, RoomLibrary& rooms);
// The room for what is made before its entry: as the world's room_ahead reads it, or, where that
// is unset, as its room_source gives it now. An empty future where neither gives it.
std::shared_future<RoomDesc> read_room_ahead(const World& w, int room);

} // namespace kv
