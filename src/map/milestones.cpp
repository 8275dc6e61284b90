// The eleven milestones and the progress achievements checked on every entry of the map.
#include <array>

#include "core/globals.h"
#include "engine/core/value.h"
#include "ids/achievements.h"
#include "map/map_controller.h"
#include "map/medallion.h"
#include "save/achievements.h"

namespace kv {

namespace {

// The message of a milestone and what its announcement unlocks.
struct Milestone {
    const char* message;
    std::array<int, 4> shop_items; // -1 for none
    int skin;                      // -1 for none
};

// The position in this table is the index in `global.milestone`, so the order of the entries must
// match the indices that `milestone_checks` sets.
const std::array<Milestone, kMilestoneCount> kMilestones = {{
    {"YOU HAVE ASSEMBLED THE FOREST MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {11, 25, -1, -1},
     -1},
    {"YOU HAVE ASSEMBLED THE MUSIC MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {12, 26, -1, -1},
     -1},
    {"YOU HAVE ASSEMBLED THE AURORA MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {13, 27, -1, -1},
     -1},
    {"YOU HAVE ASSEMBLED THE PAINT MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {14, 28, -1, -1},
     -1},
    {"YOU HAVE ASSEMBLED THE CAVE MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {15, 29, -1, -1},
     -1},
    {"YOU HAVE ASSEMBLED THE TOY MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {16, 30, -1, -1},
     -1},
    {"YOU HAVE ASSEMBLED THE CANDY MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {17, 31, -1, -1},
     -1},
    {"YOU HAVE ASSEMBLED THE DARK MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!",
     {21, 32, -1, -1},
     -1},
    {"YOU HAVE SAVED THE WORLD!\nNEW ITEMS UNLOCKED IN THE SHOP!", {18, 19, 20, 33}, -1},
    {"YOU HAVE BEATEN ALL THE\nMAGICIAN BONUS LEVELS!\nPLUM SKIN UNLOCKED!", {-1, -1, -1, -1}, 18},
    {"YOU HAVE FREED ALL THE GLIMMETS\nAND BEATEN THE GAME!\nA BONUS LEVEL IS NOW OPEN!\nFIND IT "
     "NEAR THE "
     "CAVES OF KRAGG.",
     {-1, -1, -1, -1},
     -1},
}};

constexpr int kRegularMagicianLevels = 21;
constexpr double kAllCages = kRegularLevels * kCagesPerLevel;
// The 28 regular levels give a token and a present each, 56 in all; token 29, tokens 30 to 40 and
// presents 29 and 36 add 1 + 11 + 2, which makes 70.
constexpr double kAllTokensAndGifts = 70;
constexpr double kAllLevelGroups = 8;
constexpr double kFullScore = 77;
constexpr size_t kLastSkin = kSkinCount - 1;

bool is(double v, double n) {
    return real_eq(v, n);
}

} // namespace

// A milestone goes from 0 (not reached) to 1 (reached, waiting) here and to 2 (announced) in
// `announce_next_milestone`. The checks raise it only from 0, so a later visit to the map does not
// bring an old message back.
void milestone_checks() {
    Globals& g = global;
    for (size_t k = 0; k < 7; ++k) {
        // Each world owns four levels in a row: world index 3 reads presents 12 to 15.
        const size_t l = 4 * k;
        if (is(g.milestone[k], 0) &&
            is(g.present[l] + g.present[l + 1] + g.present[l + 2] + g.present[l + 3], 4))
            g.milestone[k] = 1;
    }
    if (is(g.milestone[7], 0) && is(g.present[29] + g.present[36], 2)) g.milestone[7] = 1;

    const double cages = cages_freed_total();
    if (is(cages, kAllCages) && is(g.milestone[10], 0)) {
        unlock_achievement(achis::GlimmetHero);
        // The cages alone earn the achievement, but the milestone also needs the game completed.
        // Until then it stays 0 and is tried again at the next check.
        if (is(g.gamecompleted, 1)) g.milestone[10] = 1;
    }

    double tokens = 0;
    for (size_t i = 0; i < static_cast<size_t>(kRegularLevels); ++i)
        tokens += g.token[i] + g.present[i];
    tokens += g.token[29];
    for (size_t i = 30; i <= 40; ++i)
        tokens += g.token[i];
    tokens += g.present[29] + g.present[36];
    if (is(tokens, kAllTokensAndGifts)) unlock_achievement(achis::LeaveNoStoneUnturned);

    // Each of the seven regular worlds has its master's achievement, numbered in world order.
    static_assert(achis::MasterOfRudurEdadoza == achis::MasterOfTheVerdantJungle + 6);
    // Counts the seven worlds with all four levels completed, plus one for levels 28 to 36 as a
    // single group, so the full count is 8.
    double groups = 0;
    for (int w = 0; w < 7; ++w) {
        const size_t l = 4 * static_cast<size_t>(w);
        if (is(g.levelcompleted[l] + g.levelcompleted[l + 1] + g.levelcompleted[l + 2] +
                   g.levelcompleted[l + 3],
               4)) {
            unlock_achievement(achis::MasterOfTheVerdantJungle + w);
            groups += 1;
        }
    }
    double others = 0;
    for (size_t l = 28; l <= 36; ++l)
        others += g.levelcompleted[l];
    if (is(others, 9)) groups += 1;
    if (is(groups, kAllLevelGroups)) unlock_achievement(achis::MasterOfTheValley);

    double score = 0, regular = 0;
    for (size_t i = 0; i < static_cast<size_t>(kMagicianLevels); ++i)
        if (is(g.magician[i], 2)) {
            score += 1;
            // Only the first 21 magician levels count towards milestone 9, while each one at 2
            // adds to the score.
            if (i < static_cast<size_t>(kRegularMagicianLevels)) regular += 1;
        }
    if (is(regular, kRegularMagicianLevels) && is(g.milestone[9], 0)) g.milestone[9] = 1;
    score += g.pink[0] + g.pink[1] + g.pink[2] + g.fennoraupgrade + g.gamecompleted;
    // Stops short of the last skin, which is given at the end of this function as a reward and so
    // is no part of the score.
    for (size_t i = 0; i < kLastSkin; ++i)
        score += g.unlock_skin[i];
    for (double v : g.unlock_gnatrix)
        score += v;
    for (double v : g.unlock_checkpoint)
        score += v;
    // An announcement sets an item to 1, which earns nothing here; only the value 2 counts.
    if (is(g.shop_item[3], 2)) score += 1;
    if (is(g.shop_item[4], 2)) score += 1;
    score += g.quilbo_item[0] + g.quilbo_item[1];

    // Uses the sums gathered above, so this test has to come after all of them.
    if (is(tokens, kAllTokensAndGifts) && is(groups, kAllLevelGroups) && is(cages, kAllCages) &&
        is(score, kFullScore))
        unlock_achievement(achis::Talvorenth);

    if (is(g.achievement[achis::UltimateCompletionist], 2)) g.unlock_skin[kLastSkin] = 1;
}

const char* announce_next_milestone() {
    for (size_t k = 0; k < kMilestones.size(); ++k) {
        if (!is(global.milestone[k], 1)) continue;
        // Marked before returning, so each call hands out one message, lowest index first. With
        // milestones 0 and 8 waiting, the first call opens items 11 and 25, the second opens 18,
        // 19, 20 and 33, and the third returns nullptr.
        global.milestone[k] = 2;
        const Milestone& m = kMilestones[k];
        for (int item : m.shop_items)
            if (item >= 0) global.shop_item[static_cast<size_t>(item)] = 1;
        if (m.skin >= 0) global.unlock_skin[static_cast<size_t>(m.skin)] = 1;
        return m.message;
    }
    return nullptr;
}

} // namespace kv
