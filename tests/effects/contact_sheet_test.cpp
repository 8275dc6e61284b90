// Renders every background set and every foreground look into two contact sheets in the build
// folder (backgrounds.png, foregrounds.png), to be looked at. Each frame is shown at half size,
// in order, left to right and top to bottom, with its number in its corner.
#include <filesystem>

#include "effects/background.h"
#include "level/scenery/foreground.h"
#include "effects_world.h"
#include "engine/drawing/image.h"

namespace kv {
namespace {

using test::EffectsWorld;
using test::placed;

constexpr int kThumbW = 240, kThumbH = 135;

std::string build_folder() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

class ContactSheetTest : public EffectsWorld {
protected:
    // The frame just drawn, with a label, into cell `n` of the sheet.
    void take(Image& sheet, int n, int columns, const std::string& label) {
        draw_set_colour(c_white);
        draw_set_alpha(1);
        draw_text(camera_get_view_x(view_camera0) + 4, camera_get_view_y(view_camera0) + 4, label);
        const Image& frame = application_surface_image();
        const int ox = (n % columns) * kThumbW, oy = (n / columns) * kThumbH;
        for (int y = 0; y < kThumbH; ++y)
            for (int x = 0; x < kThumbW; ++x) {
                Rgba p = frame.at(std::min(2 * x, frame.width() - 1), std::min(2 * y, frame.height() - 1));
                p.a = 255;
                sheet.at(ox + x, oy + y) = p;
            }
    }
};

TEST_F(ContactSheetTest, EveryBackgroundSetAndForegroundLook) {
    PlacedInstance back = placed("oBackground", 0, 0);
    enter_room(480, 270, {back, placed("oForeground", 0, 0), placed("oLava", 0, 200)});
    camera_set_view_pos(view_camera0, 0, 0);
    auto* b = first<oBackground>();
    auto* f = first<oForeground>();

    f->foreId = -1;  // none
    const int bcols = 7;
    Image backs(bcols * kThumbW, ((kBackgroundSets + bcols - 1) / bcols) * kThumbH);
    for (int set = 0; set < kBackgroundSets; ++set) {
        b->backId = set;
        steps(1);
        take(backs, set, bcols, "set " + std::to_string(set));
    }
    const std::string backs_path = build_folder() + "/backgrounds.png";
    EXPECT_TRUE(write_png(backs, backs_path)) << backs_path;

    b->backId = 24;  // a plain backdrop to show the looks over
    const int fcols = 5;
    Image fores(fcols * kThumbW, ((kForegroundLooks + fcols - 1) / fcols) * kThumbH);
    for (int look = 0; look < kForegroundLooks; ++look) {
        f->foreId = look;
        f->col = 150;
        f->thunderAlpha = 0.6;
        steps(1);
        take(fores, look, fcols, "look " + std::to_string(look));
    }
    const std::string fores_path = build_folder() + "/foregrounds.png";
    EXPECT_TRUE(write_png(fores, fores_path)) << fores_path;
}

}  // namespace
}  // namespace kv
