#include "engine/drawing/sprite.h"

#include <cmath>

#include "engine/core/instance.h"
#include "engine/drawing/drawing_needs.h"

namespace kv {

namespace detail {
NumberedStore<SpriteInfo> g_sprites;
unsigned g_sprites_version = 0;
} // namespace detail

std::unordered_map<std::string, int> sprite_numbers() {
    std::unordered_map<std::string, int> numbers;
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        if (const SpriteInfo* s = sprite_find(n)) numbers.emplace(s->name, n);
    return numbers;
}

void sprite_add(const SpriteInfo& info) {
    if (info.number < 0 || info.number >= kSpriteNumberLimit) return;
    sprite_art_table_changes();
    detail::g_sprites.at(info.number) = info;
    ++detail::g_sprites_version;
}
void sprite_clear_all() {
    sprite_art_table_changes();
    detail::g_sprites.clear();
    ++detail::g_sprites_version;
}

int sprite_get_width(int spr) {
    auto* s = sprite_find(spr);
    return s ? s->width : 0;
}
int sprite_get_height(int spr) {
    auto* s = sprite_find(spr);
    return s ? s->height : 0;
}
int sprite_get_number(int spr) {
    auto* s = sprite_find(spr);
    return s ? s->frames : 0;
}
double sprite_get_speed(int spr) {
    auto* s = sprite_find(spr);
    return s ? s->speed : 0;
}
int sprite_get_xoffset(int spr) {
    auto* s = sprite_find(spr);
    return s ? s->xorig : 0;
}
int sprite_get_yoffset(int spr) {
    auto* s = sprite_find(spr);
    return s ? s->yorig : 0;
}

int Instance::image_number() const {
    return sprite_get_number(sprite_index);
}
int Instance::sprite_width() const {
    return static_cast<int>(sprite_get_width(sprite_index) * image_xscale);
}
int Instance::sprite_height() const {
    return static_cast<int>(sprite_get_height(sprite_index) * image_yscale);
}
int Instance::sprite_xoffset() const {
    return static_cast<int>(sprite_get_xoffset(sprite_index) * image_xscale);
}
int Instance::sprite_yoffset() const {
    return static_cast<int>(sprite_get_yoffset(sprite_index) * image_yscale);
}

// Keeps the engine's coupling of a sprite change with image_index after code has run:
// image_index goes back to 0 when a new sprite has fewer frames than the index's whole part.
// When the same code also wrote image_index, that write is taken to come after the sprite
// change (sprite first, then its frame, as the game writes them): the frame it chose is kept,
// even one equal to the frame count, which the next advance then wraps.
void Instance::sync() {
    if (sprite_index != seen_sprite_) {
        int n = sprite_get_number(sprite_index);
        if (n > 0 && image_index == seen_image_ && std::floor(image_index) >= n) image_index = 0;
        seen_sprite_ = sprite_index;
    }
    seen_image_ = image_index;
}

} // namespace kv
