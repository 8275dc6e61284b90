// oPlantedLily: the lily a magic seed grows. It waits 20 steps, grows to full height, withers
// from step 300 and is gone; with its foot in lava it burns, crackling louder as the hero comes
// near, and withers once the flames reach its top.
#include "platforms/planted_lily.h"
#include "animation/animation.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kGrowAfter = 20;
constexpr int kWitherAfter = 300;
// its sprite: paces `frame`, never drawn
constexpr double kFrames = 17;
constexpr double kGrown = 16;
constexpr double kBodyLeaves = 8;
constexpr float kAway = -64;
constexpr double kFoot = 81; // the foot lies this far below the origin
constexpr int kFireSound = snd_flames;
constexpr int kGrowSound = snd_grow;
constexpr int kFlame = spr_fx_wisp;
constexpr double kHearing = 320;
// The top surface's offsets per growth frame.
const std::vector<double> kGrowth = {0, 0, 0, 0, 0, 0, 0, 0, 9, 14, 9, -1, 2, 0, -1, 0, 0};

// The part sheet by room: the lilies of three rooms have their own look.
double sheet_for_room(int r) {
    if (r == rooms::Mountain3_3) return spr_waterlily3_parts;
    if (r == rooms::Caves3_3) return spr_waterlily3_parts2;
    if (r == rooms::Toys4_2) return spr_waterlily3_parts3;
    return spr_waterlily1_parts;
}
} // namespace

static KindRegistration<oPlantedLily, oBlockHalf>
    reg("oPlantedLily", [](KindBuilder<oPlantedLily>& k) {
        k.var("frame", &oPlantedLily::frame);
        k.var("spriteParts", &oPlantedLily::spriteParts, SpriteSort::part_sheet);
        k.var("burning", &oPlantedLily::burning);
        k.var("burnarea", &oPlantedLily::burnarea);
        k.var("snd", &oPlantedLily::snd);
        k.var("ydiff", &oPlantedLily::ydiff);
    });

void oPlantedLily::create() {
    image_speed = 0;
    image_index = 0;
    alarm[0] = kGrowAfter;
    alarm[1] = kWitherAfter;
    spriteParts = sheet_for_room(room());
    burnarea = kFoot;
    snd = audio_play_sound(kFireSound, 10, true);
    audio_pause_sound(snd);
    ydiff = kGrowth;
}

void oPlantedLily::alarm0() {
    image_speed = 1;
    audio_play_sound(kGrowSound, 1, false);
}

void oPlantedLily::alarm1() {
    image_speed = -1;
}

void oPlantedLily::step() {
    increase_frame(*this, kFrames);
    if (image_speed != -1) {
        if (real_ge(frame, kGrown)) {
            image_speed = 0;
            frame = kGrown;
        }
    } else if (real_eq(frame, kBodyLeaves)) {
        x = kAway;
        y = kAway;
    } else if (real_eq(frame, 0)) {
        audio_stop_sound(snd);
        instance_destroy();
    }

    if (flag(burning)) {
        audio_resume_sound(snd);
        effect(x + random_range(-16, 16), y + random_range(burnarea, kFoot), kFlame, -12, 1);
        burnarea -= 1;
        if (real_eq(burnarea, 0)) image_speed = -1;
        if (instance_exists<oPlayer>() && audio_is_playing(snd)) {
            const oPlayer& hero = *first<oPlayer>();
            const double d = point_distance(x, y, hero.x, hero.y - 24);
            audio_sound_gain(snd, 1 - clamp(d / kHearing, 0, 1), 0);
        }
    } else if (instance_exists(kinds::oLava) && position_meeting(x, y + kFoot, kinds::oLava)) {
        burning = 1;
    }

    if (instance_exists<oPlayer>() && hero_stands_on(*this, bbox_left(), bbox_top() - 4,
                                                     bbox_right() + 1, bbox_top(), y + 1, true)) {
        for (oPlayer* p : with<oPlayer>())
            p->platydiff = table_at(ydiff, frame);
    }
}

void oPlantedLily::room_start() {
    anim_make("anim_waterlily3",
              anim_call(*this, static_cast<int>(spriteParts), xstart, ystart - 1, image_xscale));
}

void oPlantedLily::draw() {
    anim_draw_at("anim_waterlily3", *this, static_cast<int>(spriteParts), xstart, ystart - 1,
                 image_xscale);
}

} // namespace kv
