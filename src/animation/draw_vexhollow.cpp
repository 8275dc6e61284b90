/*
 * Passes the villain form's parts on to draw_sprite_ext, dropping the feet while the instance
 * hides them; anim_draw reaches it through a hook set during static initialisation.
 */
#include "animation/draw_vexhollow.h"

#include <cmath>

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"

namespace kv {

namespace {

constexpr double kFirstFoot = 10, kLastFoot = 14;

bool feet_shown(const Instance& self) {
    const KindVar* v = self.kind().find_var("feet");
    return v && v->get(self).real() > 0.5;
}

// The hook is constinit, so it is ready before this initialiser runs, whatever order the source
// files initialise in.
const HookSetting<AnimPartDraw> set_villain_part_drawer(villain_part_drawer, draw_vexhollow);

} // namespace

void draw_vexhollow(Instance& self, double sheet, double sub, double x, double y, double xscale,
                    double yscale, double angle, double colour, double alpha) {
    if (sub >= kFirstFoot && sub <= kLastFoot && !feet_shown(self)) return;
    // The colour goes through long long so that a real beyond int's range is still masked.
    draw_sprite_ext(static_cast<int>(std::trunc(sheet)), static_cast<int>(std::trunc(sub)),
                    static_cast<float>(x), static_cast<float>(y), static_cast<float>(xscale),
                    static_cast<float>(yscale), static_cast<float>(angle),
                    static_cast<int>(static_cast<long long>(std::trunc(colour)) & 0xFFFFFF),
                    static_cast<float>(alpha));
}

} // namespace kv
