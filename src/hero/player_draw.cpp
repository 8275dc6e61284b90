// The hero's draw event: its animation state (sprite_index) becomes one call of a cut-out
// animation, with the facing, the size, the blend colour, the transparency and the skin's part
// sheet; in debug mode an overlay of the movement, collision, ledge and camera variables.
#include <array>

#include "animation/animation.h"
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/draw_player.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// The animation drawn for each animation state (sprite number); none for the states the hero
// never shows itself (32 and 35 are unused, 33 is the victory object's, 43 the drowning body's).
constexpr std::array<const char*, 46> kAnimations = {
    "anim_player_idle",             // 0
    "anim_player_walk",             // 1
    "anim_player_run",              // 2
    "anim_player_jump",             // 3
    "anim_player_tofall",           // 4
    "anim_player_landing",          // 5
    "anim_player_fall",             // 6
    "anim_player_fist_start",       // 7
    "anim_player_fist_load",        // 8
    "anim_player_fist_throw",       // 9
    "anim_player_fist_inair",       // 10
    "anim_player_heli",             // 11
    "anim_player_heli_stop",        // 12
    "anim_player_duck_start",       // 13
    "anim_player_duck_stop",        // 14
    "anim_player_duck_idle",        // 15
    "anim_player_duck_move",        // 16
    "anim_player_climb_idle",       // 17
    "anim_player_climb_up",         // 18
    "anim_player_climb_down",       // 19
    "anim_player_climb_fist_load",  // 20
    "anim_player_climb_fist_throw", // 21
    "anim_player_ledge",            // 22
    "anim_player_ledge_idle",       // 23
    "anim_player_ring",             // 24, drawn towards the ring
    "anim_player_ledge_fist_load",  // 25
    "anim_player_ledge_fist_throw", // 26
    "anim_player_hurt",             // 27
    "anim_player_idle_fast",        // 28
    "anim_player_idle_fast_stop",   // 29
    "anim_player_jump_run",         // 30
    "anim_player_jump_spin",        // 31
    nullptr,                        // 32
    nullptr,                        // 33
    "anim_player_plant",            // 34
    nullptr,                        // 35
    "anim_player_run_stop",         // 36
    "anim_player_win_boss",         // 37
    "anim_player_grimace",          // 38
    "anim_player_idle_special1",    // 39
    "anim_player_idle_special2",    // 40
    "anim_player_idle_special3",    // 41
    "anim_player_idle_scared",      // 42
    nullptr,                        // 43
    "anim_player_edge_right",       // 44
    "anim_player_edge_left",        // 45
};
constexpr int kRingState = 24;
constexpr double kRingReach = 48; // on a ring the hero is drawn this far towards it

// Colours hold red in the lowest byte and blue in the highest: 65535 is 255 + 255 * 256, full red
// and green, which makes yellow.
constexpr int c_red = 255, c_yellow = 65535, c_blue = 16711680;

// The animation of animation state `state`; null for a state without one.
const char* state_animation(int state) {
    // The sign is tested before the cast, since a negative state would turn into a huge index.
    // State 45 is the last with an entry; 46 and up give null.
    return state >= 0 && state < static_cast<int>(kAnimations.size())
               ? kAnimations[static_cast<size_t>(state)]
               : nullptr;
}

} // namespace

// Returns false without drawing when the state has no animation or, in the ring state, when the
// ring instance is gone. The call is a copy, so the shift towards the ring changes neither the
// caller's call nor the hero's real position.
bool draw_hero_state(Instance& self, int state, double ring_id, AnimCall call) {
    const char* anim = state_animation(state);
    if (!anim) return false;
    if (state == kRingState) {
        Instance* r = instance_find(static_cast<int>(ring_id));
        if (!r) return false;
        // The shift has a fixed length however far the ring is. A ring straight to the right puts
        // the drawing at x + 48 with y unchanged; one straight above puts it at y - 48, as y grows
        // downwards.
        float d = static_cast<float>(point_direction(self.x, self.y, r->x, r->y));
        call.x = static_cast<float>(self.x + lengthdir_x(kRingReach, d));
        call.y = static_cast<float>(self.y + lengthdir_y(kRingReach, d));
    }
    return anim_draw(anim, self, call);
}

// Sets nothing but the part sheet, leaving position, scale and colour at the defaults of AnimCall.
// States without an animation are passed over.
void make_hero_state(const Instance& self, int state, int sheet) {
    const char* anim = state_animation(state);
    if (!anim) return;
    AnimCall call;
    call.sheet = sheet;
    anim_make(anim, call);
}

void oPlayer::draw() {
    // The overlay's list of variables is placed from the view's corner, so it stays put on the
    // screen while the camera moves.
    float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    draw_set_colour(c_white);

    AnimCall call;
    call.sheet = hero_part_sheet();
    call.x = x;
    call.y = y;
    // On a ring the facing is ignored, because the drawing is placed by the direction to the ring.
    // Dividing by tiny shrinks the hero: with dirx -1 and tiny 2 the scale is -0.5, mirrored and
    // half as wide.
    call.xscale = static_cast<float>((flag(ring) ? 1 : dirx) / tiny);
    call.yscale = static_cast<float>(image_yscale / tiny);
    call.angle = 0;
    call.colour = image_blend;
    call.alpha = image_alpha;
    draw_hero_state(*this, sprite_index, ringId, call);

    if (!flag(global.debug)) return;

    // The debug overlay, on top of the hero.
    draw_set_colour(c_white);
    draw_set_font(0);
    // The first number of each entry is its distance in pixels below the top of the view.
    const std::pair<int, std::pair<const char*, double>> lines[] = {
        {0, {"xspeed: ", xspeed}},
        {16, {"yspeed: ", yspeed}},
        {32, {"onIce: ", onIce}},
        {48, {"onSlope: ", onSlope}},
        {56, {"onGround: ", onGround}},
        {72, {"justJumped: ", justJumped}},
        {88, {"canHeli: ", canHeli}},
        {104, {"heli: ", heli}},
        {120, {"loadingFist: ", loadingFist}},
        {136, {"fistpower: ", fistPower}},
        {142, {"ledge: ", ledge}},
        {174, {"fistThrown: ", fistThrown}},
        {190, {"ring: ", ring}},
    };
    for (const auto& [offset, line] : lines)
        draw_text(vx, vy + static_cast<float>(offset), line.first + string(line.second));
    draw_text(x, y - 96, "x: " + string(static_cast<double>(x)));
    draw_text(x, y - 64, "y: " + string(static_cast<double>(y)));

    draw_set_colour(c_white);
    // Shows the collision mask in use rather than the animation, so the switch to
    // mask_player_small on ducking can be seen here.
    draw_sprite_ext(mask_index, 0, x, y, image_xscale, image_yscale, image_angle, c_white, 1);
    draw_set_colour(c_blue);
    draw_rectangle(x - 1, y - 1, x + 1, y + 1, false);
    // Set to 10 on landing and counted down to 0 in the air; grabbing a vine clears it at once.
    draw_text(x, y + 16, edgeJumpTimer);

    // The probes of the horizontal tile collision at the right edge.
    draw_set_colour(c_red);
    // Kept as a fraction so that a part row still gets its probe: a box 40 high gives 2.5, and the
    // loop marks 0, 16 and 32 below the top. The bottom edge has a mark of its own, which does not
    // depend on i.
    double rows = (bbox_bottom() - bbox_top()) / 16.0;
    for (int i = 0; i < rows; ++i) {
        // Adding xspeed puts the probes where the right edge would be after this step's move.
        float px = static_cast<float>(bbox_right() + xspeed);
        draw_circle(px, static_cast<float>(bbox_top() + 16 * i), 1, false);
        draw_circle(px, static_cast<float>(bbox_bottom()), 1, false);
    }

    // Snaps to the corner of a 16-pixel cell: x = 37 gives 32, and y = 100 gives 108 - 12 = 96.
    // The tile shown is then read 48 pixels higher, at 48.
    double tx = x - mod(x, 16), ty = (y + 8) - mod(y + 8, 16);
    draw_text(x, y - 64, static_cast<double>(tilemap_get_at_pixel(global.mapid, tx, ty - 48)));

    draw_sprite(spr_ledge_mark, 0, static_cast<float>(ledgex), static_cast<float>(ledgey));
    draw_sprite(spr_ledge_prev_mark, 0, static_cast<float>(ledgexPrev),
                static_cast<float>(ledgeyPrev));

    draw_set_colour(c_red);
    // camx and camxpos are offsets from the hero, so x is added to them; camy and camydes below
    // are used directly as room heights. Red marks the first of each pair, yellow the second.
    draw_circle(static_cast<float>(x + camx), y, 5, false);
    draw_set_colour(c_yellow);
    draw_circle(static_cast<float>(x + camxpos), y, 5, false);
    draw_set_colour(c_red);
    draw_circle(x, static_cast<float>(camy), 5, false);
    draw_text(x + 16, static_cast<float>(camy), camy);
    draw_set_colour(c_yellow);
    draw_circle(x, static_cast<float>(camydes), 5, false);
    draw_text(x + 16, static_cast<float>(camydes), camydes);
    // Landing with this at 55 or more raises dust; landing and grabbing a vine both set it back to
    // 0.
    draw_text(x, y + 32, airTime);
    draw_set_colour(c_blue);
    // Measured from the mask's lower edge, not from y, so the mark follows the collision box.
    draw_circle(x - 8, static_cast<float>(bbox_bottom() - 32), 4, false);
}

} // namespace kv
