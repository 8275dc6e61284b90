#include "animation/animation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "animation/anim_data.h"
#include "animation/pose_parts.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"

namespace kv {

constinit Hook<AnimPartDraw> hero_part_drawer{"hero_part_drawer"};
constinit Hook<AnimPartDraw> ride_part_drawer{"ride_part_drawer"};
constinit Hook<AnimPartDraw> villain_part_drawer{"villain_part_drawer"};

namespace {

AnimationLibrary& table() {
    static AnimationLibrary t;
    return t;
}

// No frame: a part's own picture, which no row of the pose table gives.
constexpr long long kNoFrame = -1;

// The sheet and subimage `call` draws part `p` of frame `frame` of `a` from: the call's mosquito
// sheet for the ride form's mosquito parts, its sheet for the others; the part's subimage, moved
// by the call's subimage argument for a part that takes it, or the pose picture the pose table
// gives the part in that frame. The drawing and the pictures made ahead of it both ask here.
std::pair<double, double> drawn_from(const Animation& a, long long frame, const AnimPart& p,
                                     const AnimCall& call) {
    const int sheet = p.sheet == AnimSheet::mosquito ? call.sheet2 : call.sheet;
    if (p.flags & anim_part_subimage_arg) return {sheet, p.subimage + std::trunc(call.subimage)};
    if (sheet < 0 || sheet >= kSpriteNumberLimit) return {sheet, p.subimage};
    const PartPicture pic = part_picture(a, frame, p, sheet);
    return {pic.sheet, pic.sub};
}

// A variable of the calling instance by name (frame, photoframe, frame2, shield); 0 when the
// kind has none.
double instance_var(const Instance& self, const char* name) {
    const KindVar* v = self.kind().find_var(name);
    return v ? v->get(self).real() : 0;
}

// Far beyond the last frame of every animation, and well inside the range of a long long.
constexpr double kMaxFrameNumber = 1e9;

// The frame source of `a` for `self`, reading `image_index` for the instance's own.
double frame_value(const Animation& a, const Instance& self, const AnimCall& call,
                   double image_index) {
    switch (a.source) {
    case AnimFrameSource::image_index:
        return image_index;
    case AnimFrameSource::frame:
        return instance_var(self, "frame");
    case AnimFrameSource::photoframe:
        return instance_var(self, "photoframe");
    case AnimFrameSource::frame2:
        return instance_var(self, "frame2");
    case AnimFrameSource::argument:
        return call.frame;
    case AnimFrameSource::pose:
        return 0;
    }
    return 0;
}

// The frame of an animation that a call draws: the animation whose parts it lists (the original
// of one played backwards) and the frame number in it.
struct Shown {
    const Animation* source;
    long long frame;
};

// The frame `self` shows of animation `a` through `call` at `image_index`, or nothing where it
// draws nothing (a frame source that is not a finite number or lies beyond any frame number; a
// backward frame outside its original).
std::optional<Shown> shown_frame(const Animation& a, const Instance& self, const AnimCall& call,
                                 double image_index) {
    // Only past those tests is the frame source's floor turned into a frame number.
    const double fv = std::floor(frame_value(a, self, call, image_index));
    if (!std::isfinite(fv) || std::abs(fv) > kMaxFrameNumber) return std::nullopt;
    long long f = static_cast<long long>(fv);
    // An animation played backwards draws its original's frame (last - f).
    if (!a.reverse_of.empty() && a.parts.empty()) {
        const Animation* source = table().find(a.reverse_of);
        if (!source || f < 0 || f > a.reverse_last) return std::nullopt;
        return Shown{source, a.reverse_last - f};
    }
    return Shown{&a, f};
}

} // namespace

std::vector<std::string> anim_load(const std::string& folder) {
    return table().index(folder);
}

bool anim_exists(std::string_view script) {
    return table().find(script) != nullptr;
}

int anim_frame_count(std::string_view script) {
    const Animation* a = table().find(script);
    return a ? a->frame_entries() : 0;
}

int anim_paced_frames(std::string_view script) {
    return table().paced_frames(script);
}

int anim_sheet_subimages(bool mosquito) {
    return table().sheet_subimages(mosquito);
}

int anim_figure_subimages(std::string_view script) {
    return table().figure_subimages(script);
}

bool anim_figure_drawn(std::string_view script, std::vector<bool>& drawn) {
    return table().figure_drawn(script, drawn);
}

bool anim_draw(std::string_view script, Instance& self, const AnimCall& call) {
    const Animation* a = table().find(script);
    if (!a) return false;
    const std::optional<Shown> shown = shown_frame(*a, self, call, self.image_index);
    if (!shown) return true;
    bool shield = false;
    bool shield_read = false;
    const Hook<AnimPartDraw>* routed = nullptr;
    switch (a->form) {
    case AnimForm::hero:
    case AnimForm::positioned:
    case AnimForm::ring:
        routed = &hero_part_drawer;
        break;
    case AnimForm::ride:
        routed = &ride_part_drawer;
        break;
    case AnimForm::villain:
        routed = &villain_part_drawer;
        break;
    case AnimForm::generic:
        break;
    }
    const bool from_self = a->form == AnimForm::hero || a->form == AnimForm::ride;
    for (const AnimPart& p : shown->source->frame_parts(shown->frame)) {
        if (p.flags & anim_part_shield_only) {
            if (!shield_read) {
                shield = instance_var(self, "shield") > 0.5;
                shield_read = true;
            }
            if (!shield) continue;
        }
        // The hero and ride forms read the caller's position afresh for every part.
        double ax = from_self ? self.x + call.shift_x : call.x,
               ay = from_self ? self.y + call.shift_y : call.y;
        double px = ax + p.dx * call.xscale;
        double py = ay + a->extra_y + p.dy * call.yscale;
        double pxs = p.kx * call.xscale, pys = p.ky * call.yscale;
        const auto [sheet, sub] = drawn_from(*shown->source, shown->frame, p, call);
        if (routed) {
            (*routed)(self, sheet, sub, px, py, pxs, pys, call.angle, call.colour, call.alpha);
        } else {
            draw_sprite_ext(static_cast<int>(std::trunc(sheet)), static_cast<int>(sub),
                            static_cast<float>(px), static_cast<float>(py), static_cast<float>(pxs),
                            static_cast<float>(pys), static_cast<float>(call.angle),
                            static_cast<int>(std::trunc(call.colour)) & 0xFFFFFF,
                            static_cast<float>(call.alpha));
        }
    }
    return true;
}

void anim_make(std::string_view script, const AnimCall& call) {
    const Animation* a = table().find(script);
    if (!a) return;
    // An animation played backwards draws its original's parts.
    if (!a->reverse_of.empty() && a->parts.empty()) a = table().find(a->reverse_of);
    if (!a) return;
    // Each part of each frame, once: the room's first steps play on from the frame the first
    // one shows. The parts of many frames share their pictures, so the pictures asked are few:
    // a list holds them.
    std::vector<std::pair<long long, long long>> asked;
    const auto ask = [&asked](double sheet, double sub) {
        // As anim_draw's draw_sprite_ext takes them, whole numbers.
        if (!std::isfinite(sheet) || !std::isfinite(sub) || std::abs(sheet) >= 1e9 ||
            std::abs(sub) >= 1e9)
            return;
        const std::pair picture{static_cast<long long>(sheet), static_cast<long long>(sub)};
        if (std::find(asked.begin(), asked.end(), picture) != asked.end()) return;
        asked.push_back(picture);
        sprite_art_make_frame(static_cast<int>(std::trunc(sheet)), static_cast<int>(sub));
    };
    for (const AnimPart& p : a->parts) {
        const auto [sheet, sub] = drawn_from(*a, kNoFrame, p, call);
        ask(sheet, sub);
    }
    // And the pictures some of its frames draw parts in from a pose sheet, or as another of the
    // sheet's own.
    for (long long f = 0; f < static_cast<long long>(a->present.size()); ++f)
        for (const AnimPart& p : a->frame_parts(f)) {
            const auto [own, own_sub] = drawn_from(*a, kNoFrame, p, call);
            if (const auto [sheet, sub] = drawn_from(*a, f, p, call);
                sheet != own || sub != own_sub)
                ask(sheet, sub);
        }
}

AnimCall anim_call(const Instance& self, int sheet, double x, double y, double xscale) {
    AnimCall call;
    call.sheet = sheet;
    call.x = x;
    call.y = y;
    call.xscale = xscale;
    call.yscale = self.image_yscale;
    return call;
}

bool anim_draw_at(std::string_view script, Instance& self, int sheet, double x, double y,
                  double xscale) {
    return anim_draw(script, self, anim_call(self, sheet, x, y, xscale));
}

bool anim_draw_self(std::string_view script, Instance& self, int sheet, double xscale) {
    return anim_draw_at(script, self, sheet, self.x, self.y, xscale);
}

void make_look(const Instance& self, std::span<const Look> looks, int sheet) {
    if (const char* anim = look_anim(looks, self.sprite_index))
        anim_make(anim, anim_call(self, sheet, self.x, self.y, 1));
}

void make_looks(std::span<const Look> looks, int sheet) {
    AnimCall call;
    call.sheet = sheet;
    for (const Look& look : looks)
        anim_make(look.anim, call);
}

const char* look_anim(std::span<const Look> looks, int sprite) {
    for (const Look& look : looks)
        if (look.sprite == sprite) return look.anim;
    return nullptr;
}

void draw_look(Instance& self, std::span<const Look> looks, int sheet, double xscale) {
    constexpr double kViewMargin = 128;
    if (!in_view(self, kViewMargin)) return;
    if (const char* anim = look_anim(looks, self.sprite_index))
        anim_draw_self(anim, self, sheet, xscale);
}

} // namespace kv
