// The final fight's opening: the view black and the hero held; thunder after two seconds and
// the villain shows himself and speaks; when the dialogue closes the fight music starts with a
// second flash, the black lifts and he rises; 119 steps later the boss takes over at (x, 85).
// Without a hero no dialogue is made and the room stays black.
#include <array>

#include "bosses/vexhollow/vexhollow2_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/kind_of.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "story/dialogue.h"

namespace kv {

using namespace vexhollow2;

namespace {
constexpr double kWordsBonus = 34;
constexpr float kRise = -0.5f;

constexpr std::array<DialogueLine, 3> kWords{{
    {"VEXHOLLOW",
     "YOU ARE TOO LATE. I HAVE FUSED WITH THE GREAT CORELIT. ITS POWERS ARE ALL MINE."},
    {"VEXHOLLOW", "THERE IS NOTHING YOU CAN DO."},
    {"VEXHOLLOW", "PREPARE TO DIE."},
}};

// What the boss it hands over to draws in his fight, from his first pose on: every pose of the
// fight at hand with its overlay, his shots and their effects, and the Grumblets his ball lets
// out. Made with the room rather than as each first shows, mid-fight.
void final_form_pictures() {
    const bool hard = harder_fight();
    for (const Pose& p : {kIdle, kSpawn, kShoot, kSideShoot, kHurt, kFistPose}) {
        sprite_art_make(hard ? p.hard : p.body);
        sprite_art_make(p.overlay);
    }
    for (const int shot :
         {kind_of<oVexhollow2_laser>(), kind_of<oVexhollow2_peashot>(), kind_of<oVexhollow2_fist>(),
          kind_of<oVexhollow2_grumbletball>(), kind_of<oFlamefall>()})
        if (const Kind* k = KindRegistry::get().find(shot); k && k->props.sprite >= 0)
            sprite_art_make(k->props.sprite);
    for (const int effect : {kSprThunder, kSprStrike, kSprBurst, kSprOrbSpark, kSprFistSpark})
        sprite_art_make(effect);
    grumblet::pictures();
}

KindRegistration<oVexhollow2_start> reg("oVexhollow2_start", [](KindBuilder<oVexhollow2_start>& k) {
    k.var("blackAlpha", &oVexhollow2_start::blackAlpha);
    k.var("hue", &oVexhollow2_start::hue);
    k.pictures(final_form_pictures);
});
} // namespace

void oVexhollow2_start::create() {
    image_alpha = 0;
    for (oPlayer* p : with<oPlayer>())
        p->freeze = 1;
    alarm[0] = 120;
    if (harder_fight()) sprite_index = kIdle.hard;
    make_glow();
    sprite_art_make_frame(kIdle.overlay, 0); // drawn over its body from its first step
}

void oVexhollow2_start::step() {
    if (!real_eq(hue, 255))
        hue += 0.5;
    else
        hue = 0;
    const double dx = random_range(-22, 22);
    Instance& e = spark(x + dx, y + 28);
    e.vspeed = static_cast<float>(random_range(1, 3));
}

void oVexhollow2_start::alarm0() {
    audio_play_sound(kSndThunder, 1, false);
    vexhollow::thunder_flash();
    alarm[3] = 10;
}

void oVexhollow2_start::alarm3() {
    image_alpha = 1;
    hand_dialogue(kWords, kWordsBonus);
}

void oVexhollow2_start::alarm2() {
    stop_all_music();
    for (GameController* g : with<GameController>()) {
        g->music[kMusicSlot] = kFightMusic;
        audio_play_sound(g->music[kMusicSlot], 10, true);
    }
    audio_play_sound(kSndThunder, 1, false);
    vexhollow::thunder_flash();
    alarm[1] = 10;
}

void oVexhollow2_start::alarm1() {
    blackAlpha = 0;
    vspeed = kRise;
    alarm[4] = 120;
}

void oVexhollow2_start::alarm4() {
    global.skipPhase = 1;
    auto* boss = instance_create_layer<oVexhollow2>(x, static_cast<float>(kCentreY), "Instances");
    boss->hue = hue;
    instance_destroy();
}

// The black covers view 0 wherever its camera stands; the glow shows through it.
void oVexhollow2_start::draw() {
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    draw_set_colour(kBlack);
    draw_set_alpha(static_cast<float>(blackAlpha));
    draw_rectangle(vx, vy, vx + vw, vy + vh, false);
    draw_set_alpha(1);
    draw_set_colour(c_white);
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, 1, 1, 0, c_white,
                    image_alpha);
    draw_glow(*this, hue, 0.25);
    draw_sprite_ext(kIdle.overlay, 0, x, y, 1, 1, 0, c_white, image_alpha);
}

} // namespace kv
