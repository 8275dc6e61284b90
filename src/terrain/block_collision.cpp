#include "terrain/block_collision.h"

#include "core/globals.h"

namespace kv {

bool onground(const Instance& self, double w, int kind, double d) {
    if (!instance_exists(kind)) return false;
    return block_detail::meets(self, self.x - w, self.bbox_bottom(), self.x + w - 1,
                               self.bbox_bottom() + 2 + d, kind);
}

namespace block_detail {

// The half-slope kinds read the table of the other digit: a lower half (suffix 1) reads the
// table of the lower rows (suffix 2), and the other way round.
const SlopeTable* slope_table_of_block(int k) {
    if (k == kind_of<oBlockSlopeLeft>() || k == kind_of<oBlockIceSlopeLeft>())
        return &global.slopeLeft;
    if (k == kind_of<oBlockSlopeRight>() || k == kind_of<oBlockIceSlopeRight>())
        return &global.slopeRight;
    if (k == kind_of<oBlockSlopeLeft1>() || k == kind_of<oBlockIceSlopeLeft1>())
        return &global.slopeLeft2;
    if (k == kind_of<oBlockSlopeLeft2>() || k == kind_of<oBlockIceSlopeLeft2>())
        return &global.slopeLeft1;
    if (k == kind_of<oBlockSlopeRight1>() || k == kind_of<oBlockIceSlopeRight1>())
        return &global.slopeRight2;
    if (k == kind_of<oBlockSlopeRight2>() || k == kind_of<oBlockIceSlopeRight2>())
        return &global.slopeRight1;
    return nullptr;
}

} // namespace block_detail

} // namespace kv
