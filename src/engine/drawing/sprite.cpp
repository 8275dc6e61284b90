#include "engine/drawing/sprite.h"

namespace kv {

namespace detail {
NumberedStore<SpriteInfo> g_sprites;
unsigned g_sprites_version = 0;
} // namespace detail

void sprite_add(const SpriteInfo& info) {
    if (info.number < 0 || info.number >= kSpriteNumberLimit) return;
    detail::g_sprites.at(info.number) = info;
    ++detail::g_sprites_version;
}
void sprite_clear_all() {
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

} // namespace kv
