// Family looks: the pictures of the sprites whose family a table names (data/art/sprite_looks.tsv),
// so that a player reads what a thing is at a glance: enemies are warm bodies with eyes, hazards
// red, orange or black with spikes, teeth or flames, pick-ups small, gold and shiny, their
// sparkles fading rings and stars, platforms solid materials with a bright top edge, devices
// metal or paint showing their state by frame, scenery muted and without outline.
//
// The table says only which family, shape and colour a sprite has; the runtime knows nothing of
// the game's kinds. A sprite's size, origin, frame count and mask are never changed here.
#pragma once

#include "engine/art/feature_registry.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <string>
#include <vector>

namespace kv {

// Backdrop: the palette of a background or foreground sprite (its world's), not a thing.
enum class Family { Enemy, Boss, Hazard, Pickup, Sparkle, Platform, Device, Scenery, Backdrop };

struct SpriteLook {
    int first = 0, last = 0; // the sprites the look covers
    Family family = Family::Scenery;
    std::string shape;       // a shape or material of the family
    bool own_colour = false; // no colour given: the family's or the material's own
    Rgba colour;
    Features features = 0; // what the kind wears: wings, a tail, a hat, ... (feature_registry.h)
};

// Reads the looks table; rows in error are skipped and reported in `error`. Pictures already
// made are not made again here: the caller clears them.
bool load_sprite_looks(const std::string& path, std::string& error);
// The look of sprite `spr`, or nullptr when the table has none (the first row that covers it).
const SpriteLook* sprite_look(int spr);
const std::vector<SpriteLook>& sprite_looks();
// "enemy", "boss", "hazard", "pickup", "sparkle", "platform", "device", "scenery", "backdrop".
const char* family_name(Family f);

// The colour of part `sub` of a cut-out figure whose part sheet has a family look: the look's
// colour, lighter or darker by part, so that a figure's parts keep its family colour.
Rgba family_part_colour(const SpriteLook& look, int sub);

// Paints eyes looking right (the way a sprite faces unflipped) into the box x, y, w x h of `img`,
// a head or a body: in its upper part, towards the front; a boss's face also frowns and shows
// teeth. `sub` blinks the eyes on every eighth subimage; a visor or one eye among the features
// takes the place of the two eyes.
void paint_face(Image& img, double x, double y, double w, double h, bool boss, int sub,
                Features features = 0);

// Paints subimage `sub` of the sprite in its look into `img` (transparent, the sprite's size).
void paint_family_look(Image& img, const SpriteInfo& info, const SpriteLook& look, int sub);

} // namespace kv
