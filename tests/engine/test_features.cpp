// The runtime's tests link no game, whose features the part sheets and family looks read: they
// register a table of none, whose painters keep the body's whole frame and paint nothing.
#include "engine/art/feature_registry.h"

namespace kv {
namespace {

PaintBox whole_frame(PaintBox frame, Features) {
    return frame;
}
void paint_none_behind(Image&, PaintBox, PaintBox, Features, Rgba, int, int) {}
void paint_none_on(Image&, PaintBox, PaintBox, Features, Rgba, int) {}
void paint_none_front(Image&, PaintBox, PaintBox, Features, Rgba) {}

const FeatureRegistration kNoFeatures({}, {whole_frame, paint_none_behind, paint_none_on,
                                           paint_none_front});

} // namespace
} // namespace kv
