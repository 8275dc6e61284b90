/*
 * Plays the intro as a timeline of alarms, each of which sets a phase, a picture or a magician
 * sprite and leaves the movement to step. Alarm 0 starts the music and lays the others at once, so
 * picture and sound share one starting point. Step then runs three countdowns of its own, eases
 * sizes and scales by phase, carries out the cross-fade and throws particles on chosen animation
 * frames. The end of the timeline and the accept key both lead to the map.
 */
#include "frontend/intro.h"

#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {

// The magician's bursts, by timeline sprite and frame.
const std::array<IntroBurst, 55> kIntroBursts = {{
    {spr_intromagician1, 0, 4, -35, -22},
    {spr_intromagician1, 19, 4, 9, -18},
    {spr_intromagician1, 32, 4, 9, -18},
    {spr_intromagician1, 47, 4, 9, -18},
    {spr_intromagician1, 51, 4, 9, -18},
    {spr_intromagician1, 54, 1, 10, -29},
    {spr_intromagician1, 55, 1, 10, -48},
    {spr_intromagician1, 56, 1, 10, -64},
    {spr_intromagician1, 58, 6, 4, -59},
    {spr_intromagician1, 72, 6, -62, -57},
    {spr_intromagician1, 76, 6, -62, -57},
    {spr_intromagician1, 145, 1, -84, -12},
    {spr_intromagician1, 146, 1, -47, -12},
    {spr_intromagician1, 147, 1, -23, -27},
    {spr_intromagician1, 149, 1, -23, -27},
    {spr_intromagician1, 148, 1, -25, -49},
    {spr_intromagician1, 160, 4, -69, -75},
    {spr_intromagician1, 166, 4, -69, -75},
    {spr_intromagician1, 183, 6, -74, -117},
    {spr_intromagician1, 204, 10, -102, -125},
    {spr_intromagician2, 1, 1, -62, -44},
    {spr_intromagician2, 2, 1, -33, -69},
    {spr_intromagician2, 3, 1, -44, -93},
    {spr_intromagician2, 4, 1, -44, -93},
    {spr_intromagician2, 18, 1, -36, -89},
    {spr_intromagician2, 19, 1, -66, -89},
    {spr_intromagician2, 20, 1, -84, -71},
    {spr_intromagician2, 21, 1, -80, -86},
    {spr_intromagician2, 22, 1, -77, -26},
    {1253, 0, 1, -70, -20},
    {1253, 4, 1, -70, -20},
    {1253, 1, 1, -41, -50},
    {1253, 2, 1, -49, -74},
    {1253, 3, 1, -78, -75},
    {1253, 19, 1, -55, -87},
    {1253, 20, 1, -42, -58},
    {1253, 21, 1, -66, -30},
    {1253, 22, 1, -96, -34},
    {1253, 23, 1, -100, -40},
    {1253, 24, 1, -79, -71},
    {1253, 36, 1, -33, -85},
    {1253, 37, 1, -29, -62},
    {1253, 38, 1, -54, -32},
    {1253, 39, 1, -79, -39},
    {1253, 40, 1, -86, -57},
    {1253, 41, 1, -68, -78},
    {1253, 42, 1, -34, -73},
    {1253, 46, 1, -20, -92},
    {1253, 50, 1, -20, -92},
    {1254, 3, 6, 0, -59},
    {1254, 22, 6, 62, -69},
    {1254, 31, 6, -55, -65},
    {1254, 46, 4, 0, 0},
    {1254, 59, 4, 0, 0},
    {1254, 51, 4, 4, -121},
}};

namespace {

constexpr int kMusicPriority = 10;
constexpr int kMusicAt = 60;
// Alarms 1 to 10, laid by alarm 0.
constexpr std::array<int, 10> kTimeline = {1200, 1680, 1800, 1900, 2090,
                                           3580, 4240, 4840, 5850, 6600};
constexpr int sprMagician1 = spr_intromagician1, sprMagician2 = spr_intromagician2,
              sprMagician3 = spr_intromagician3, sprMagician4 = spr_intromagician4;
constexpr int sprOverlay = spr_intro_overlay, sprFlash = spr_fx_intro_flash,
              sprStream = spr_intro_stream;
constexpr double kWhite = 16777215, kCyan = 16776960;
constexpr double kSmallScale = 3.575, kWideScale = 4, kZoomed = 8;
constexpr int kLastPicture = 8;
constexpr int kSecondCut = 300, kMagician2After = 630, kMagician3After = 360, kOverlayPause = 100;
constexpr int kStreamSteps = 250, kExplosionSteps = 40, kFlashAfter = 440;
// The last magician's animation repeats from this frame to its end.
constexpr int kLoopFrom = 57;
constexpr double kStreamSpeed = 4;

} // namespace

// The resting scale of a picture, which the cross-fade returns to after each change.
double oIntro::base_scale() const {
    return smallscreen > 0.5 ? kSmallScale : kWideScale;
}

void oIntro::create() {
    alarm[0] = kMusicAt;
    imagescale = imagescale2 = kSmallScale;
    imagecolour = kWhite;
    make_pictures();
    // Step's own countdowns: the particle stream, the explosion and the flash. Above 0 they run;
    // -1 means idle.
    alarmm = {-1, -1, -1};
    if (real_eq(global.aspectratio, 1)) {
        smallscreen = 0;
        // The constructor-like setup above used the small scale, so the wide view has to replace
        // both scales here.
        imagescale = imagescale2 = kWideScale;
        camera_set_view_pos(view_camera0, -80, 0);
    }
}

// Only requests the fade: step raises the new picture's alpha by 0.01 at a time, so it needs about
// 100 steps before imageindex1 takes the new value.
void oIntro::cross_fade_to(double picture) {
    imageindex2 = picture;
    transition = 1;
}

void oIntro::alarm0() {
    audio_play_sound(mus_intro, kMusicPriority, false);
    // Entry i goes to alarm i + 1, and all count from this moment: alarm 10 ends the intro 6600
    // steps after the music starts.
    for (size_t i = 0; i < kTimeline.size(); ++i)
        alarm[i + 1] = kTimeline[i];
}

void oIntro::alarm1() {
    cross_fade_to(1);
}

void oIntro::alarm2() {
    phase = 2;
    imageindex1 = imageindex2 = kLastPicture;
    // This alarm fires three times, and magician, raised by alarms 5 and 8, tells which sprite is
    // due. The last one also swaps phase 2 for 7, where size shrinks much more slowly.
    if (real_eq(magician, 0)) {
        sprite_index = sprMagician2;
    } else if (real_eq(magician, 1)) {
        sprite_index = sprMagician3;
    } else if (real_eq(magician, 2)) {
        sprite_index = sprMagician4;
        phase = 7;
    }
    image_index = 0;
    image_speed = 1;
}

void oIntro::alarm3() {
    phase = 3;
    imageindex1 = imageindex2 = kLastPicture;
    imagecolour = kCyan;
}

void oIntro::alarm4() {
    phase = 1;
    imageindex1 = kLastPicture;
    cross_fade_to(0);
}

void oIntro::alarm5() {
    phase = 4;
    imagescale = kZoomed;
    imagecolour = kWhite;
    // Steps through close-ups by re-arming itself, with imageindex1 as its state. Laid at 2090, it
    // shows picture 2, at 2390 picture 3 and at 2690 picture 0. The fade to 0 begun by alarm 4 at
    // 1900 must be over by the first call, or no branch would match.
    if (real_eq(imageindex1, 0)) {
        imageindex1 = 2;
        alarm[5] = kSecondCut;
    } else if (real_eq(imageindex1, 2)) {
        imageindex1 = 3;
        alarm[5] = kSecondCut;
    } else if (real_eq(imageindex1, 3)) {
        imageindex1 = 0;
        imagecolour = kCyan;
        size = 1;
        // Counted from 2690, so the second magician comes at 3320, before alarm 6 at 3580. The
        // particle stream starts at once and ends after 250 steps.
        alarm[2] = kMagician2After;
        alarmm[0] = kStreamSteps;
        magician = 1;
    }
}

void oIntro::alarm6() {
    imagecolour = kWhite;
    phase = 1;
    cross_fade_to(4);
    imagescale = base_scale();
}

void oIntro::alarm7() {
    cross_fade_to(5);
    alarmm[2] = kFlashAfter;
}

void oIntro::alarm8() {
    phase = 6;
    cross_fade_to(6);
    sprite_index = sprOverlay;
    // Freezes the overlay on its first frame until alarm 11 lets it play 100 steps later.
    image_speed = 0;
    image_index = 0;
    alarm[11] = kOverlayPause;
    alarm[2] = kMagician3After;
    magician = 2;
}

void oIntro::alarm9() {
    phase = 5;
    // The incoming picture starts at scale 8 and shrinks during the fade; phase 5 then goes on
    // shrinking it once it has become the current one.
    imagescale2 = kZoomed;
    cross_fade_to(7);
}

void oIntro::alarm10() {
    transition_in(rooms::Map);
}

void oIntro::alarm11() {
    image_speed = 1;
}

void oIntro::step() {
    // The check for a running transition keeps a second press from starting another.
    if (key_menu_accept() && !instance_exists<oTransitionIn>()) {
        // Cancels the music's start for a press that comes before alarm 0 has fired.
        alarm[0] = -1;
        audio_stop_sound(mus_intro);
        transition_in(rooms::Map);
    }
    if (alarmm[0] > 0) {
        alarmm[0] -= 1;
        // One particle each step, 250 in all, every one with the same sprite and colour and a
        // direction between 0 and 180 degrees.
        oIntroParticle* p = instance_create_layer<oIntroParticle>(x, y, "Instances");
        p->sprite_index = sprStream;
        p->image_blend = make_colour_rgb(232, 128, 200);
        const double dir = irandom_range(0, 180);
        p->direction = static_cast<float>(dir);
        p->speed = static_cast<float>(kStreamSpeed);
        if (real_eq(alarmm[0], 0)) {
            alarmm[0] = -1;
            explo = 1;
            // The block below sees this in the same pass and takes the 40 down to 39 at once, so
            // the shaking lasts 39 steps.
            alarmm[1] = kExplosionSteps;
        }
    }
    if (alarmm[1] > 0) {
        alarmm[1] -= 1;
        if (real_eq(alarmm[1], 0)) {
            alarmm[1] = -1;
            explo = 0;
            exploy = 0;
            explofade = 1;
        }
    }
    if (alarmm[2] > 0) {
        alarmm[2] -= 1;
        if (real_eq(alarmm[2], 0)) {
            alarmm[2] = -1;
            effect(90, 142, sprFlash, -11, 1);
        }
    }
    if (explo > 0.5) {
        // Covers a tenth of the remaining way to 1.2 each step, fast at first and then ever
        // slower.
        cloudscale = lerp(cloudscale, 1.2, 0.1);
        // Alternates between a shifted step and a step at 0, with the shift one smaller each time,
        // so the shake dies down.
        if (real_eq(exploy, 0)) {
            exploy = -shaketime;
            shaketime -= 1;
        } else {
            exploy = 0;
        }
    }
    if (explofade > 0.5 && real_gt(cloudalpha, 0)) {
        cloudalpha -= 0.01;
        cloudscale += 0.005;
    }
    // Phases 2 and 6 have no case, so size and imagescale hold still there.
    switch (static_cast<int>(phase)) {
    case 0:
        // Closes 2% of the gap to full size each step: from 0.5 it goes to 0.51.
        if (real_lt(size, 1)) size = lerp(size, 1, 0.02);
        break;
    case 3:
        if (real_gt(size, 0)) size -= 0.01;
        break;
    case 7:
        if (real_gt(size, 0)) size -= 0.001;
        break;
    case 1:
        if (real_lt(starsize, 16)) starsize += 0.05;
        imagescale += 0.002;
        break;
    case 4:
        // From 8 down to 4 takes about 200 steps, which fits within the 300 between two close-ups.
        if (real_gt(imagescale, 4)) imagescale -= 0.02;
        break;
    case 5:
        if (real_gt(imagescale, 4)) imagescale -= 0.01;
        break;
    default:
        break;
    }
    if (transition > 0.5) {
        if (real_lt(imagealpha, 1)) {
            imagealpha += 0.01;
            // The incoming picture already moves while it fades in, so that it does not jump when
            // the phase's own zoom takes over: 100 steps at 0.002 add about 0.2. Phase 6 keeps it
            // still.
            if (!real_eq(phase, 6)) imagescale2 += real_eq(phase, 5) ? -0.01 : 0.002;
        } else {
            transition = 0;
            // The incoming picture becomes the current one with its scale, and only then is
            // imagescale2 reset for the next fade. The other order would lose the scale reached.
            imageindex1 = imageindex2;
            imagealpha = 0;
            imagescale = imagescale2;
            imagescale2 = base_scale();
        }
    }
    // Runs last, so it sees the sprite and frame as this step leaves them.
    bursts();
}

void oIntro::bursts() {
    for (const IntroBurst& b : kIntroBursts) {
        // The frame must match exactly, and the burst repeats on each step that ends on it. Frame
        // 204 of the first magician gives 10 particles at 102 left of and 125 above the object.
        if (b.sprite != sprite_index || !real_eq(image_index, b.frame)) continue;
        for (int i = 0; i < b.count; ++i)
            instance_create_layer<oIntroParticle>(x + b.dx, y + b.dy, "Instances");
    }
}

void oIntro::animation_end() {
    // Loops until phase 5 begins; after that the animation stops on its last frame like the
    // others.
    if (sprite_index == sprMagician4 && !real_eq(phase, 5)) {
        image_index = kLoopFrom;
        return;
    }
    image_speed = 0;
    image_index = static_cast<float>(image_number() - 1);
    // The first magician's end, not an alarm, moves the intro from its opening phase to the star
    // phase.
    if (sprite_index == sprMagician1) phase = 1;
}

// Called from both room end and destruction, whichever comes first; the check keeps the second
// call from freeing the surface again.
void oIntro::free_surface() {
    if (surface_exists(surf)) surface_free(surf);
}

void oIntro::room_end() {
    free_surface();
}
void oIntro::destroy() {
    free_surface();
}

void oIntroParticle::create() {
    hspeed = static_cast<float>(random_range(-1, 1));
    vspeed = static_cast<float>(random_range(-1, 1));
    sc = random_range(0.2, 0.5);
    // Full size for 30 steps, then alarm0 shrinks it by 0.01 a step: the largest, at 0.5, needs
    // about 50 more before it is destroyed.
    alarm[0] = 30;
    image_blend = choose<int>({make_color_hsv(140, 240, 216), make_color_hsv(200, 240, 216),
                               make_color_hsv(32, 240, 216), make_color_hsv(0, 240, 216)});
    sprite_index = choose<int>({spr_intro_stream, spr_intro_sparkle});
}

void oIntroParticle::step() {
    image_xscale = image_yscale = static_cast<float>(sc);
    // Spins with the sideways speed: at hspeed 0.5 it turns 5 degrees a step.
    image_angle -= hspeed * 10;
}

void oIntroParticle::alarm0() {
    if (real_gt(sc, 0)) {
        sc -= 0.01;
        alarm[0] = 1;
    } else {
        instance_destroy();
    }
}

static KindRegistration<oIntro> reg_intro("oIntro", [](KindBuilder<oIntro>& k) {
    k.makes<oIntroParticle>();
    k.var("phase", &oIntro::phase);
    k.var("magician", &oIntro::magician);
    k.var("size", &oIntro::size);
    k.var("starsize", &oIntro::starsize);
    k.var("imagescale", &oIntro::imagescale);
    k.var("imagealpha", &oIntro::imagealpha);
    k.var("imageindex1", &oIntro::imageindex1);
    k.var("imageindex2", &oIntro::imageindex2);
    k.var("transition", &oIntro::transition);
    k.var("smallscreen", &oIntro::smallscreen);
});
// The two looks a particle is given.
static void particle_pictures() {
    // The particle picks its sprite at random when created, so both have to be made beforehand.
    sprite_art_make(spr_intro_stream);
    sprite_art_make(spr_intro_sparkle);
}
static KindRegistration<oIntroParticle> reg_particle("oIntroParticle",
                                                     [](KindBuilder<oIntroParticle>& k) {
                                                         k.pictures(particle_pictures);
                                                         k.var("sc", &oIntroParticle::sc);
                                                     });

} // namespace kv
