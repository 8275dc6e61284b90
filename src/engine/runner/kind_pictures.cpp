#include "engine/runner/kind_pictures.h"

#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"

namespace kv {

namespace {

// As ask_kind_pictures; a kind made in play (`made`) has every frame of its sprite asked for too,
// since it may show any of them from its first step.
void ask(int kind, std::vector<bool>& asked, bool made) {
    const Kind* k = KindRegistry::get().find(kind);
    if (!k) return;
    const auto at = static_cast<size_t>(k->number);
    if (asked.size() <= at) asked.resize(at + 1);
    if (asked[at]) return;
    asked[at] = true;
    if (made && k->props.sprite >= 0) sprite_art_make(k->props.sprite);
    if (k->pictures) k->pictures();
    for (const int* other : k->makes)
        ask(*other, asked, true);
}

} // namespace

void ask_kind_pictures(int kind, std::vector<bool>& asked) {
    sprite_art_ask_later([&] { ask(kind, asked, false); });
}

} // namespace kv
