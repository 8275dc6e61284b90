#include "core/globals.h"

#include <type_traits>

#include "core/tables.h"
#include "engine/core/value.h"
#include "engine/runner/runner.h"
#include "ids/achievements.h"

namespace kv {

Globals global;

namespace {

// Unlocked from the start: skin 0, ride skin 0, checkpoint skin 0, and these shop items.
bool shop_item_starts_set(int i) {
    return i <= 10 || (i >= 22 && i <= 24);
}

// Achievements shown (not hidden) from the start.
bool achievement_starts_shown(int i) {
    return i == achis::TingTycoon || i == achis::FennorasBlessing || i == achis::GlimmetHero ||
           i == achis::LeaveNoStoneUnturned || i == achis::Talvorenth ||
           i == achis::UltimateCompletionist;
}

} // namespace

void globals_set_defaults(Globals& g) {
    // The member initialisers hold the plain defaults (bindings, options, progress at 0,
    // health, lives, -1 for no level); what follows fills the arrays whose entries differ.
    g = Globals{};

    g.unlock_skin[0] = 1;
    g.unlock_gnatrix[0] = 1;
    g.unlock_checkpoint[0] = 1;
    for (int i = 0; i < kShopItemCount; ++i)
        g.shop_item[i] = shop_item_starts_set(i) ? 1 : 0;
    for (int i = 0; i < kAchievementCount; ++i)
        g.achievement[i] = achievement_starts_shown(i) ? 1 : 0;

    const GameTables& t = game_tables();
    g.skins = t.skins;
    g.skinsgnat = t.skinsgnat;
    g.levelname = t.levelname;
    g.levelcolour = t.levelcolour;
    g.worldname = t.worldname;
    g.worldcolour = t.worldcolour;
    g.achi = t.achi;

    // Full slopes move one row per column, half slopes one row per two columns in the upper
    // (1) or lower (2) half of the cell.
    for (int i = 0; i < kSlopeWidth; ++i) {
        g.slopeRight[i] = 15 - i;
        g.slopeLeft[i] = i;
        g.slopeLeft1[i] = i / 2;
        g.slopeLeft2[i] = 8 + i / 2;
        g.slopeRight1[i] = 7 - i / 2;
        g.slopeRight2[i] = 15 - i / 2;
    }
}

namespace {

// A global as the dump writes it.
template <class T> std::string dump_text_of(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) {
        return dump_text(Value(static_cast<double>(v)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return dump_text(Value(v));
    } else {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i)
            s += (i ? "," : "") + dump_text_of(v[i]);
        return s + "]";
    }
}

} // namespace

std::string dump_globals(const Globals& g) {
    std::string out = "global";
    each_global(g, [&out](const char* name, const auto& v) {
        out += std::string(" ") + name + "=" + dump_text_of(v);
    });
    return out + "\n";
}

} // namespace kv
