/*
 * Runs the credits as two alarms that hand over to each other: alarm 0 lifts the black and then
 * sets alarm 1, which brings the black back, moves to the next screen and sets alarm 0 again. The
 * phase counter alone decides what draw shows: the title at 0, text pages on odd phases and
 * pictures on the other even ones. The skip prompt runs beside this on alarm 2 and does not
 * disturb the fades.
 */
#include "frontend/credits.h"

#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/palette_shader.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr double kFade = 0.01;
// All in steps. With kFade at 0.01 a fade takes about 100 steps, so an ordinary screen lasts about
// 30 + 100 + 200 + 100 = 430.
constexpr int kFirstBlack = 60, kBlack = 30, kShown = 200, kLastShown = 360, kSkipWindow = 60;
constexpr int kLastPage = 8, kEnd = 18;
constexpr double kWideShift = 15;
constexpr int sprLogo = spr_credits_logo, sprFigure = spr_credits_figure,
              sprPictures = spr_credits_pictures;
constexpr float kPromptRow = 14;

// Each page's lines with their palette rows: headings 0, names 10.
struct Line {
    const char* text;
    double row;
};
const std::vector<std::vector<Line>> kPages = {
    {{"A GAME MADE BY", 0}, {"ODRIN VASSEL", 10}},
    {{"ART AND", 0},
     {"ANIMATION BY", 0},
     {"TAMBRIA KELLOW", 10},
     {"JOSSEL PRYNDE", 10},
     {"MIREKA OSTVALE", 10},
     {"KEVRIN ALDOTH", 10},
     {"SAFFIRA MUNDELL", 10}},
    {{"MUSIC AND", 0},
     {"SOUND DESIGN BY", 0},
     {"DORVEL HASKETT", 10},
     {"IMWEN REDLOCK", 10},
     {"CASPAN LUNDQIRE", 10},
     {"NEW MUSIC BY", 0},
     {"ROWETH ASHBRIN", 10}},
    {{"INTRO MAGICIAN ART BY", 0},
     {"FENWYCK DALLOR", 10},
     {"PROMO ART BY", 0},
     {"ELSWITH MORRANT", 10}},
    {{"GAMEPLAY TESTING BY", 0},
     {"NIAVE CORBELLIN", 10},
     {"OTTMAR VELGRAVE", 10},
     {"PELLAN HARGRITH", 10},
     {"EVERYONE WHO PLAYED THE DEMO", 10},
     {"ACCESSIBILITY AND QUALITY", 0},
     {"SUPPORT BY", 0},
     {"WRENNA TALBRISK", 10}},
    {{"SPECIAL THANKS TO", 0},
     {"BRAMWIN OKKATER", 10},
     {"LIESKA MARCHBANE", 10},
     {"TOBREN QUILLASH", 10},
     {"ANJARA FELLWICK", 10}},
    {{"THANK YOU TO EVERY SINGLE", 3},
     {"PERSON WHO PITCHED IN AND", 3},
     {"HELPED IN ONE WAY OR ANOTHER!", 3}},
    {{"PLEASE NOTE", 1},
     {"ALL CHARACTERS AND PLACES", 10},
     {"IN THIS GAME ARE MADE UP.", 10},
     {"ANY LIKENESS TO REAL ONES", 10},
     {"IS A COINCIDENCE.", 10},
     {"NO MAGICIANS WERE HARMED", 10},
     {"IN THE MAKING OF THIS GAME.", 10}},
    {{"THANK YOU FOR PLAYING!", 7}},
};

} // namespace

void oCredits::create() {
    if (real_eq(global.aspectratio, 1)) {
        // Puts the view's left edge at -80, so x = 160 lies 240 pixels in; yoff moves the pages
        // and pictures down to match, but not the skip prompt.
        camera_set_view_pos(view_camera0, -80, 0);
        yoff = kWideShift;
    }
    alarm[0] = kFirstBlack;
    // Both lists are rebuilt together and must keep the same shape, since draw indexes col with
    // positions checked only against credit.
    credit.clear();
    col.clear();
    for (const auto& page : kPages) {
        credit.emplace_back();
        col.emplace_back();
        for (const Line& l : page) {
            credit.back().push_back(l.text);
            col.back().push_back(l.row);
        }
    }
    palette_shader_look_up(*this);
}

void oCredits::room_start() {
    // These are the frames draw uses in phase 0, so a change there has to be made here too.
    sprite_art_make_frame(sprLogo, 0);
    sprite_art_make_frame(sprLogo, 1);
    sprite_art_make_frame(sprFigure, 16);
    // The pictures between the pages are painted scenes: made with the room, not as each shows.
    sprite_art_make(sprPictures);
}

void oCredits::alarm0() {
    if (real_gt(blackAlpha, 0)) {
        blackAlpha -= kFade;
        // Setting the alarm to 1 brings this method back on the next step, which makes the alarm a
        // loop until the black is gone.
        alarm[0] = 1;
    } else {
        alarm[1] = real_eq(cindex, kLastPage) ? kLastShown : kShown;
    }
}

void oCredits::alarm1() {
    if (real_lt(blackAlpha, 1)) {
        blackAlpha += kFade;
        alarm[1] = 1;
        return;
    }
    alarm[0] = kBlack;
    phase += 1;
    // The page advances only on entering an odd phase: phase 1 shows page 0, phase 3 page 1 and
    // phase 17 page 8, the last, which stays up for kLastShown.
    if (!real_eq(mod(phase, 2), 0)) cindex += 1;
    if (real_eq(phase, kEnd)) transition_in(rooms::Map);
}

void oCredits::alarm2() {
    skipPress = 0;
}

void oCredits::step() {
    if (!key_menu_accept()) return;
    // The first press only opens the window and shows the prompt; a second one before alarm 2
    // clears skipPress leaves for the map.
    if (skipPress > 0.5) {
        transition_in(rooms::Map);
    } else {
        skipPress = 1;
        alarm[2] = kSkipWindow;
    }
}

void oCredits::draw() {
    draw_set_colour(c_white);
    const auto yo = static_cast<float>(yoff);
    const bool odd = !real_eq(mod(phase, 2), 0);
    if (real_eq(phase, 0)) {
        draw_sprite_ext(sprLogo, 0, 160, 120 + yo, 0.5f, 0.5f, 0, c_white, 1);
        draw_sprite_ext(sprLogo, 1, 160, 120 + yo, 0.5f, 0.5f, 0, c_white, 1);
        draw_sprite_ext(sprFigure, 16, 256, 154 + yo, 1, 1, 0, c_white, 1);
    } else if (!odd && phase < kEnd) {
        // Phase 2 gives frame 0 and phase 16 frame 7. At kEnd nothing is drawn here, so no ninth
        // frame is asked for while the room changes.
        draw_sprite(sprPictures, static_cast<int>(phase / 2 - 1), 0, yo);
    }
    draw_set_halign(fa_center);
    draw_set_colour(c_white);
    draw_set_font(global.font_small);
    palette_shader_set(*this);
    const int page = static_cast<int>(cindex);
    // cindex starts at -1, hence the lower bound as well as the upper one.
    if (odd && page >= 0 && page < static_cast<int>(credit.size())) {
        const auto& lines = credit[static_cast<size_t>(page)];
        const auto n = static_cast<float>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // The shader takes the palette row as a fraction of 256, set anew before each line
            // because headings and names differ.
            shader_set_uniform_f(v_offset,
                                 static_cast<float>(col[static_cast<size_t>(page)][i] / 256));
            // Centres the block of 16-pixel rows on 120 + yo: 7 lines start at 120 - 56 = 64 and
            // the last is at 160.
            draw_text(160, 120 + yo - 8 * n + 16 * static_cast<float>(i), lines[i]);
        }
    }
    if (skipPress > 0.5) {
        shader_set_uniform_f(v_offset, kPromptRow / 256);
        draw_text(160, 224, "PRESS AGAIN TO SKIP");
    }
    // The shader must be off before the black cover is drawn. The cover comes last so that it dims
    // the prompt too, and it starts at -80 to fill the shifted wide view.
    shader_reset();
    draw_set_colour(0);
    draw_set_alpha(static_cast<float>(blackAlpha));
    draw_rectangle(-80, 0, static_cast<float>(room_width() + 80), 272, false);
    draw_set_alpha(1);
}

static KindRegistration<oCredits> reg_credits("oCredits", [](KindBuilder<oCredits>& k) {
    k.var("phase", &oCredits::phase);
    k.var("cindex", &oCredits::cindex);
    k.var("blackAlpha", &oCredits::blackAlpha);
    k.var("skipPress", &oCredits::skipPress);
    k.var("yoff", &oCredits::yoff);
});

} // namespace kv
