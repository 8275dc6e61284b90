// Sprite facts the runtime needs: frame count, size, origin, bounding box and playback speed.
// The game's sprites come from data/sprites.tsv; tests may add their own.
#pragma once

#include <string>

namespace kv {

struct SpriteInfo {
    int number = -1;
    std::string name;
    int frames = 1;
    int width = 1, height = 1;
    int xorig = 0, yorig = 0;
    // Bounding box in sprite pixels; right and bottom are the last column and row covered.
    int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
    double speed = 60;  // playback speed in frames per second
    // What the placeholder picture shows: "part sheet", "animation state", "sprite", "effect",
    // "mask", "background", "foreground", "hud", "font" or "palette" (data/sprites.tsv).
    std::string kind;
};

// The sprite with that number, or nullptr when there is none.
const SpriteInfo* sprite_find(int number);
// Adds or replaces a sprite.
void sprite_add(const SpriteInfo& info);
// Removes every sprite (tests).
void sprite_clear_all();

int sprite_get_width(int spr);
int sprite_get_height(int spr);
int sprite_get_number(int spr);
double sprite_get_speed(int spr);
int sprite_get_xoffset(int spr);
int sprite_get_yoffset(int spr);

}  // namespace kv
