// Sprite facts the runtime needs: frame count, size, origin, bounding box and playback speed.
// The game's sprites come from data/sprites.tsv; tests may add their own.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/numbered_store.h"

namespace kv {

// Sprite numbers run from 0 to kSpriteNumberLimit - 1, so that what is kept by sprite number
// stays small; a sprite is at most kSpriteSizeLimit pixels either way and has at most
// kSpriteFrameLimit frames. The sprite table refuses anything beyond.
constexpr int kSpriteNumberLimit = 10000;
constexpr int kSpriteSizeLimit = 4096;
constexpr int kSpriteFrameLimit = 1024;

struct SpriteInfo {
    int number = -1;
    std::string name;
    int frames = 1;
    int width = 1, height = 1;
    int xorig = 0, yorig = 0;
    // Bounding box in sprite pixels; right and bottom are the last column and row covered.
    int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
    double speed = 60; // playback speed in frames per second
    // What the placeholder picture shows: "part sheet", "animation state", "sprite", "effect",
    // "mask", "background", "backdrop", "foreground", "light", "hud", "font" or "palette"
    // (data/sprites.tsv).
    std::string kind;

    // A cut-out figure's sheet of parts, which its animations draw from.
    bool is_part_sheet() const { return kind == "part sheet"; }
    // The sprite that paces an animation of the same name and shows its figure's pose.
    bool is_animation_state() const { return kind == "animation state"; }
};

namespace detail {
// By number: sprite lookups happen for every bounding box, so they must be cheap.
extern NumberedStore<SpriteInfo> g_sprites;
// Counts changes of the table, so that what is worked out from a sprite can be kept until then.
extern unsigned g_sprites_version;
} // namespace detail

// The sprite with that number, or nullptr when there is none.
inline const SpriteInfo* sprite_find(int number) {
    return detail::g_sprites.find(number);
}
// The sprite numbers by name, for the tables that name sprites.
std::unordered_map<std::string, int> sprite_numbers();
// Adds or replaces a sprite (one numbered outside 0 to kSpriteNumberLimit - 1 is ignored).
void sprite_add(const SpriteInfo& info);
// Removes every sprite (tests).
void sprite_clear_all();

int sprite_get_width(int spr);
int sprite_get_height(int spr);
int sprite_get_number(int spr);
double sprite_get_speed(int spr);
int sprite_get_xoffset(int spr);
int sprite_get_yoffset(int spr);
// Asks for a sprite's pictures to be ready before they are drawn. Every picture is ready from
// the start here (they are made when first drawn, in a fraction of a step), so nothing to do.
inline void sprite_prefetch(int) {}

} // namespace kv
