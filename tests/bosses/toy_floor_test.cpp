// The pest's toy floor: each piece makes its edge behind it, keeps its look, and carries the hero
// as a block does.
#include "bosses/boss_fixture.h"
#include "bosses/chessmaster/chessmaster.h"

namespace kv::test {
namespace {

class ToyFloorTest : public BossTest {};

TEST_F(ToyFloorTest, APieceMakesItsEdgeKeepsItsLookAndCarriesTheHero) {
    // No terrain tiles: only the pieces, their top at y 192, hold the hero up.
    level(std::vector<std::string>(15, std::string(20, '.')));
    std::vector<oToyBossFloor*> pieces;
    for (int i = 0; i < 8; ++i) {
        auto* p = make<oToyBossFloor>(96 + 16 * i, 192);
        p->image_index = static_cast<float>(i % 6);
        pieces.push_back(p);
    }
    ASSERT_EQ(instance_number<oToyBossFloorEdge>(), 8);
    for (oToyBossFloor* p : pieces) {
        auto* edge = instance_find<oToyBossFloorEdge>(static_cast<int>(p->edge));
        ASSERT_NE(edge, nullptr);
        EXPECT_FLOAT_EQ(edge->x, p->x);
        EXPECT_FLOAT_EQ(edge->y, p->y);
        EXPECT_DOUBLE_EQ(edge->depth, 14);
        EXPECT_DOUBLE_EQ(p->depth, 13);
    }
    make<oPlayer>(150, 160);
    steps(60);
    EXPECT_FLOAT_EQ(hero()->y, 191);
    EXPECT_EQ(pieces[5]->image_index, 5); // the sturdy look stays: pieces do not animate
    EXPECT_EQ(pieces[3]->image_index, 3);
}

} // namespace
} // namespace kv::test
