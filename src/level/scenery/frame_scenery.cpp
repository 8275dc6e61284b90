/*
 * Runs many kinds of small animated scenery from one class, with a constant table holding what
 * sets them apart. create finds the row for the instance's kind and, for kinds that keep their own
 * sheet, stores it in sprt; it has to run first, since the other methods use both without a check.
 * Each step then moves the frame counter on, and draw brings animation, sheet and scale together.
 * A new kind needs a class, a row and a registration with the vars that suit it.
 */
#include "level/scenery/frame_scenery.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "ids/kinds.h"
#include "ids/sprites.h"

namespace kv {

// sheet -1: a butterfly's sheet, one of the six butterfly sheets picked at creation.
struct FrameSceneryRow {
    // The struct stands outside the unnamed namespace because the header declares
    // kv::FrameSceneryRow for its row_ pointer; inside, it would be a different type.
    int kind;
    double frames;
    const char* anim;
    int sheet;
    bool mirrored;  // always drawn with horizontal scale -1
    // It has to be true for a random sheet: with false, the row's -1 itself would be used as the
    // sheet.
    bool own_sheet; // the sheet is kept in `sprt`
};

namespace {

constexpr int kRandomSheet = -1;
constexpr FrameSceneryRow kRows[] = {
    {kinds::oButterfly1, 173, "anim_butterfly1", kRandomSheet, false, true},
    {kinds::oButterfly2, 137, "anim_butterfly2", kRandomSheet, false, true},
    {kinds::oButterfly3, 81, "anim_butterfly3", kRandomSheet, false, true},
    {kinds::oButterfly4, 110, "anim_butterfly4", kRandomSheet, false, true},
    {kinds::oButterfly5, 64, "anim_butterfly5", kRandomSheet, false, true},
    {kinds::oButterfly6, 50, "anim_butterfly6", kRandomSheet, false, true},
    {kinds::oButterfly7, 130, "anim_butterfly7", kRandomSheet, false, true},
    {kinds::oMushroomJun1, 126, "anim_mushroomjun1", spr_mushroomjun1_parts, false, false},
    {kinds::oMushroomJun2, 15, "anim_mushroomjun2", spr_mushroomjun1_parts, false, false},
    {kinds::oMushroomJun3, 5, "anim_mushroomjun3", spr_mushroomjun1_parts, false, false},
    {kinds::oBirds, 48, "anim_birds", spr_birds_parts, true, true},
    {kinds::oCavshroom_green1, 12, "anim_caveshroom_green1", spr_caveshroom_parts, false, false},
    {kinds::oCavshroom_green2, 66, "anim_caveshroom_green2", spr_caveshroom_parts, false, false},
    {kinds::oCavshroom_red1, 26, "anim_caveshroom_red1", spr_caveshroom_parts, false, false},
    {kinds::oCavshroom_red2, 33, "anim_caveshroom_red2", spr_caveshroom_parts, false, false},
    {kinds::oCavshroom_yellow1, 23, "anim_caveshroom_yellow1", spr_caveshroom_parts, false, false},
    {kinds::oCavshroom_yellow2, 76, "anim_caveshroom_yellow2", spr_caveshroom_parts, false, false},
};

// Gives null for a kind without a row, and create reads the result at once, so every registered
// kind must be in kRows. The order of the rows does not matter, as each kind stands there once.
const FrameSceneryRow* row_of(int kind) {
    for (const auto& r : kRows)
        if (kind == r.kind) return &r;
    return nullptr;
}

} // namespace

void FrameScenery::create() {
    row_ = row_of(object_index);
    // Both ends are included: the 5 frames of oMushroomJun3 give a start from 0 to 4.
    frame = irandom_range(0, row_->frames - 1);
    // Mushrooms take neither branch: their sprt stays -1 and the sheet is read from the row each
    // time.
    if (row_->sheet == kRandomSheet)
        sprt = choose({spr_butterfly1_parts, spr_butterfly2_parts, spr_butterfly2_parts2,
                       spr_butterfly2_parts3, spr_butterfly2_parts4, spr_butterfly1_parts2});
    else if (row_->own_sheet)
        sprt = row_->sheet;
}

// It starts on a random frame and shows them all in turn: every picture of its small part sheet
// is made with the room, and its animation's text read then (anim_exists reads it), not in the
// room's first frame.
void FrameScenery::room_start() {
    // Needs the choice made in create: a butterfly uses the sheet it drew by lot, oMushroomJun2
    // the row's spr_mushroomjun1_parts.
    sprite_art_make(row_->own_sheet ? static_cast<int>(sprt) : row_->sheet);
    anim_exists(row_->anim);
}

void FrameScenery::step() {
    increase_frame(*this, row_->frames);
}

void FrameScenery::draw() {
    // The birds get a fixed -1 whatever their image_xscale; the other kinds follow their own
    // image_xscale.
    anim_draw_self(row_->anim, *this, row_->own_sheet ? static_cast<int>(sprt) : row_->sheet,
                   row_->mirrored ? -1 : image_xscale);
}

namespace {
// Serves the kinds whose row sets own_sheet, the ones that use sprt; mushroom_vars leaves sprt
// out. The casts turn pointers to members of FrameScenery into pointers to members of T.
template <class T> void creature_vars(KindBuilder<T>& k) {
    k.var("frame", static_cast<double T::*>(&FrameScenery::frame));
    k.var("sprt", static_cast<double T::*>(&FrameScenery::sprt), SpriteSort::part_sheet);
}
template <class T> void mushroom_vars(KindBuilder<T>& k) {
    k.var("frame", static_cast<double T::*>(&FrameScenery::frame));
}

KindRegistration<oButterfly1> reg_b1("oButterfly1", creature_vars<oButterfly1>);
KindRegistration<oButterfly2> reg_b2("oButterfly2", creature_vars<oButterfly2>);
KindRegistration<oButterfly3> reg_b3("oButterfly3", creature_vars<oButterfly3>);
KindRegistration<oButterfly4> reg_b4("oButterfly4", creature_vars<oButterfly4>);
KindRegistration<oButterfly5> reg_b5("oButterfly5", creature_vars<oButterfly5>);
KindRegistration<oButterfly6> reg_b6("oButterfly6", creature_vars<oButterfly6>);
KindRegistration<oButterfly7> reg_b7("oButterfly7", creature_vars<oButterfly7>);
KindRegistration<oMushroomJun1> reg_mj1("oMushroomJun1", mushroom_vars<oMushroomJun1>);
KindRegistration<oMushroomJun2> reg_mj2("oMushroomJun2", mushroom_vars<oMushroomJun2>);
KindRegistration<oMushroomJun3> reg_mj3("oMushroomJun3", mushroom_vars<oMushroomJun3>);
KindRegistration<oBirds> reg_birds("oBirds", creature_vars<oBirds>);
KindRegistration<oCavshroom_green1> reg_cg1("oCavshroom_green1", mushroom_vars<oCavshroom_green1>);
KindRegistration<oCavshroom_green2> reg_cg2("oCavshroom_green2", mushroom_vars<oCavshroom_green2>);
KindRegistration<oCavshroom_red1> reg_cr1("oCavshroom_red1", mushroom_vars<oCavshroom_red1>);
KindRegistration<oCavshroom_red2> reg_cr2("oCavshroom_red2", mushroom_vars<oCavshroom_red2>);
KindRegistration<oCavshroom_yellow1> reg_cy1("oCavshroom_yellow1",
                                             mushroom_vars<oCavshroom_yellow1>);
KindRegistration<oCavshroom_yellow2> reg_cy2("oCavshroom_yellow2",
                                             mushroom_vars<oCavshroom_yellow2>);
} // namespace

} // namespace kv
