// The hero's dark double. It records the hero's state at the end of every unfrozen step into a
// ring of 101 entries and, once the ring has been filled, takes back the entry recorded 101
// recorded steps before: it walks the hero's path, frame for frame, with his fist, and empties
// his health on contact. It starts dormant (made by a dialogue, smoking until `track` is set)
// or waiting (`past`, made at the hero's room start or placed, until the hero reaches its x).
#pragma once

#include <array>

#include "engine/core/instance.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

// It draws hero animations, so it carries the drawing variables (HeroLook).
class oDarkKavlin : public Instance, public HeroLook {
  public:
    static constexpr int kEntries = 101;
    using Track = std::array<double, kEntries>;

    double ringId = -1;                   // the ring instance the replayed hero swings on
    double spriteSet = spr_player_skin14; // part sheet of the body
    double spriteFist = spr_fist_skin19;  // sprite of the replayed fist
    // The recording, one entry per index: the hero's x, y, state, frame, facing, ring, tilt,
    // platform offset and size, and his fist's x, y, scales and angle.
    Track xx{}, yy{}, sprite{}, sindex{}, dirxx{}, ringIdd{}, angle{}, pydiff{}, tinyy{};
    Track fistx{}, fisty{}, fistxscale{}, fistyscale{}, fistangle{};
    double followIndex = 0; // the entry replayed and recorded next, 0 to 100
    double start = 0;       // 1 once the ring has been filled: replaying, and deadly
    double track = 0;       // 1 while recording (and replaying) is enabled
    double past = 0;        // 1 while it waits for the hero to reach its x
    double die = 0;         // 1 bursts it in the next end step

    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void catch_hero(oPlayer& hero);

  private:
    size_t cursor() const; // followIndex as an index into the ring
    void record(const oPlayer& hero, size_t i);
    void replay(size_t i);
};

} // namespace kv
