// The game's rules for its room files, beyond the format's (engine/runner/room_check.h): what a
// room must hold for the game to play it, and the checks of a laid-out room's layout against the
// game's kinds and tiles. Used by the tests over every room file, by tools/room_check and by the
// game, which holds every room file it reads to both (game_room_rules, set here).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"
#include "ids/sprites.h"

namespace kv {

// The problems found in the room, each as "line N: what" (or "what" where no line fits): exactly
// one controller (none in a room without instances) and at most one hero; the `next` of an exit
// sign, of a spawner that creates one, or of an instance of open kind, a room of `rooms`; a
// spawner's `obj` an object number of the table; every spawn number but 0 carried by a trigger
// or listed under spawns-without-trigger, and that list naming only numbers that spawners use
// and no trigger carries; in the fairy's garden (room 131) the dialogue box placed before the
// garden controller; a level timer in every laid-out room that belongs to a level; exactly one
// bonus controller in a bonus room (one of the bonus folder, or one holding a controller), and,
// once it is laid out, a bell (placed or spawned) in a bell challenge and an exit sign (placed or
// spawned) in any other; in a laid-out breakout screen, `left` the number of bricks that must be
// broken (frames 0 to 2, and the locked frame 10 where `switches` opens it), `switches` the number
// of switch bricks (frame 8), no locked brick without switches, and the paddle, ball and bricks
// on the 320 by 240 field; in the laid-out boss lobby, exactly one rush controller and one
// teleport; a one-word comment beside a number of `obj` or `next` the name of that number's kind
// or room.
std::vector<std::string> check_room_rules(const RoomFile& room,
                                          const std::vector<ObjectRow>& objects,
                                          const std::vector<RoomRow>& rooms);

// The checks of a laid-out room's layout (none for a room not laid out yet): every instance
// inside the room; no instance of a kind that stands or walks inside solid terrain (tiles or
// solid block instances); the hero's start on or above ground, under his standing mask; a solid
// tile somewhere above every roof spider, in its column; the view inside the room; and, given the
// room's skeleton (its file as first written from its creation codes, before it was laid out),
// every coded instance of the skeleton still there with its code, its kind (where the skeleton
// names one) and its settings exactly, and no coded instance beyond them. The room's `room-code`
// line is not held to the skeleton's: the game runs the room's code where the file says yes and
// none where it says no, as a copy made to play the room without its code does.
// Boxes come from the sprite registry: a kind's mask, else its sprite, from the object table.
std::vector<std::string> check_room_layout(const RoomFile& room,
                                           const std::vector<ObjectRow>& objects,
                                           const RoomFile* skeleton);

// The hero's collision mask while standing at full size: 13 by 64 pixels, feet on its origin.
constexpr int kHeroStandingMask = mask_player;

// Tile kinds of the "Collision" grid as the layout reads them: solid; stood on (the solid ones,
// one-way ground and every slope); and those that kill or hurt a hero who falls into them.
bool solid_tile(int t);
bool ground_tile(int t);
bool deadly_tile(int t);

// A box in room pixels, right and bottom inclusive (not the runtime's collision Box).
struct RoomBox {
    double left, top, right, bottom;
    bool overlaps(const RoomBox& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

// The box of sprite `sprite` (its bounding box, from the sprite registry) placed with its origin
// at x, y and scaled; none for a sprite the registry does not know.
std::optional<RoomBox> sprite_box_at(double x, double y, int sprite, double xscale = 1,
                                     double yscale = 1);

// The terrain of a laid-out room as the layout checks and the room statistics read it: the
// "Collision" grid and the block instances at their placed positions (solid blocks are kinds
// under `oBlock`; blocks stood on also those under `oBlockHalf` and `oBlockSlopeParent`).
class RoomTerrain {
  public:
    RoomTerrain(const RoomFile& room, const std::vector<ObjectRow>& objects);

    int columns() const { return grid_ ? grid_->columns : 0; }
    int rows() const { return grid_ ? grid_->rows : 0; }
    // The tile of a cell, or of the cell holding a pixel; -1 outside the grid or without one.
    int tile(long long column, long long row) const;
    int tile_at_pixel(double px, double py) const;
    // Whether the box meets a solid tile or a solid block.
    bool solid_in(const RoomBox& box) const;
    // Whether a ground block (solid or stood on) covers the pixel.
    bool ground_block_at(double px, double py) const;
    // Whether something falling straight down with its columns `left` to `right` from pixel row
    // `from` meets ground (a tile or a block under any of its columns) above row `to` and before
    // it meets a deadly tile where no ground is beside it.
    bool ground_below(double left, double right, double from, double to) const;
    // The boxes of the slope blocks.
    const std::vector<RoomBox>& slope_blocks() const { return slope_blocks_; }

  private:
    const RoomLayer* grid_ = nullptr;
    std::vector<RoomBox> solid_blocks_, ground_blocks_, slope_blocks_;
};

} // namespace kv
