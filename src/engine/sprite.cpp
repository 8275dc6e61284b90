/*
 * Keeps the sprites' facts in one table keyed by number, built on first use so that even static
 * initialisers may add to it, and answers size, frame, speed and origin queries with 0 for an
 * unknown number.
 */
#include "engine/sprite.h"

#include <unordered_map>

namespace kv {

namespace {
std::unordered_map<int, SpriteInfo>& table() {
    static std::unordered_map<int, SpriteInfo> sprites;
    return sprites;
}
}  // namespace

// The pointer survives later additions but dangles once the table is cleared.
const SpriteInfo* sprite_find(int number) {
    auto& t = table();
    auto it = t.find(number);
    return it == t.end() ? nullptr : &it->second;
}

void sprite_add(const SpriteInfo& info) { table()[info.number] = info; }
void sprite_clear_all() { table().clear(); }

int sprite_get_width(int spr) { auto* s = sprite_find(spr); return s ? s->width : 0; }
int sprite_get_height(int spr) { auto* s = sprite_find(spr); return s ? s->height : 0; }
int sprite_get_number(int spr) { auto* s = sprite_find(spr); return s ? s->frames : 0; }
double sprite_get_speed(int spr) { auto* s = sprite_find(spr); return s ? s->speed : 0; }
int sprite_get_xoffset(int spr) { auto* s = sprite_find(spr); return s ? s->xorig : 0; }
int sprite_get_yoffset(int spr) { auto* s = sprite_find(spr); return s ? s->yorig : 0; }

}  // namespace kv
