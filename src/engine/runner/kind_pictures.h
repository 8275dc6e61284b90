// What a room asks for of the kinds it holds, so that what they draw in play is made with the
// room on the picture threads rather than in the step that first draws it: after the room's first
// frame (sprite_art_ask_later), which waits only for what it draws.
#pragma once

#include <vector>

namespace kv {

// Asks for what an instance of kind `kind` may come to draw beyond the sprite it shows: what the
// kind names (Kind::pictures) and, for each kind it may make in play (Kind::makes), that kind's
// sprite, every frame, and in turn what it may draw. Each kind is asked once for each `asked`
// (flags by kind number, grown as needed), so that a room of many instances asks once a kind.
void ask_kind_pictures(int kind, std::vector<bool>& asked);

} // namespace kv
