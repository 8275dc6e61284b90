// What the three browsing screens (the item and skin shop, the magician board and the locator
// shop) share: a strip of pictures that glides so that the selected one rests at the screen's
// start position, the held-direction repeat, the two menu rows, the side arrows, the cursor and
// the palette-coloured texts. StripMenu is a C++ base of the screens' classes, not a parent kind:
// each screen registers its own kind with these variables through strip_vars.
#pragma once

#include <string>

#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "ids/rooms.h"
#include "ids/sounds.h"

namespace kv {

// Where a screen is laid out.
struct StripLayout {
    double centre;     // x at which a picture is drawn largest; the texts' column
    double arrow_left; // x of the left arrow at rest; the right one is mirrored
    double arrow_right;
    double cursor_x;
    float view_x; // the view's x in 16:9
};

struct StripMenu {
    double selected = 0;           // the entry under the cursor
    double selectedVer = 0;        // menu row: 0 the entry's row, 1 "BACK TO MAP"
    double active = 0;             // 1 once the screen takes input and shows the cursor
    double dirx = 1;               // direction of the last sideways move
    double cooldown = 0;           // steps until a held direction moves again
    double cooldownAmount = 15;    // the delay the next move puts into cooldown
    double arrow = 0;              // outward push of the side arrows, 10 after each move
    int v_offset = -1;             // the palette shader's "Offset"
    int palette_swap_sampler = -1; // its "Palette" sampler
    int texture_palette = -1;      // the palette sheet's texture

    // Create: the instance's own settings, the menu variables' start values, the shader
    // handles, and in 16:9 the view at the layout's place.
    void strip_create(Instance& self, const StripLayout& layout);
    // Step 1 to 5: the counters, then while active the sideways repeat over `entries`, the row
    // change and the glide. True when a confirm is due this step (active, the accept key, no
    // closing iris).
    bool strip_step(Instance& self, int entries);
    // The side arrows and, while active, the cursor beside the row.
    void strip_draw_arrows(const Instance& self, const StripLayout& layout) const;
    void strip_draw_cursor(const StripLayout& layout) const;
    // The palette shader on, at row 0, texts centred.
    void strip_text_begin() const;
    // A text in palette row `row` (the shader's Offset is row / 256).
    void strip_text(double row, float x, float y, const std::string& s) const;
};

// The scale of a picture at px: 1.2 at the centre, shrinking to nothing 125 pixels from it.
double strip_scale(double px, double centre);
// A picture of `spr` (frame `frame`) with its frame (subimage 0) over it, at scale s.
void strip_picture(int spr, int frame, float x, float y, double s);
// Makes the pictures strip_picture(spr, frame, ...) draws, drawing nothing: a screen calls it
// when its room starts, so that its strip is made in the room change and not in its first step.
void strip_make_picture(int spr, int frame);

// The menu variables, settable by name and shown by --dump.
template <class T> void strip_vars(KindBuilder<T>& k) {
    k.template var<double>("selected", &StripMenu::selected);
    k.template var<double>("selectedVer", &StripMenu::selectedVer);
    k.template var<double>("active", &StripMenu::active);
    k.template var<double>("dirx", &StripMenu::dirx);
    k.template var<double>("cooldown", &StripMenu::cooldown);
    k.template var<double>("cooldownAmount", &StripMenu::cooldownAmount);
    k.template var<double>("arrow", &StripMenu::arrow);
    k.template var<int>("v_offset", &StripMenu::v_offset);
    k.template var<int>("palette_swap_sampler", &StripMenu::palette_swap_sampler);
    k.template var<int>("texture_palette", &StripMenu::texture_palette);
}

// Sounds of the screens.
constexpr int kSndMenuMove = snd_vine, kSndMenuChoose = snd_confirm, kSndMenuRefuse = snd_hit;
constexpr int kRoomWorldMap = rooms::Map;

} // namespace kv
