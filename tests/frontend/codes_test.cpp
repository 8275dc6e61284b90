// The code page's check: every code's message and effect, the refusal in game mode 2, wrong
// and lower-case entries, and the exact index ranges of the codes that fill progress arrays.
#include <functional>

#include "frontend/menu_scripts.h"
#include "ids/rooms.h"
#include "pause_fixture.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::PauseTest;

// Shared start for the tests below: each begins with open_in() already run and types nothing,
// since check hands whole entries straight to check_codes.
class CodesTest : public PauseTest {
  protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base fixture's would be skipped
        // without this call.
        PauseTest::SetUp();
        open_in();
    }
    // Returns the sound numbers that sounds_of collects while the entry is checked. The message
    // and verdict stay behind in menu()->coderesult and menu()->codecorrect, so many callers
    // ignore the result. menu() is dereferenced and must not be null.
    std::vector<int> check(const std::string& entry) {
        return sounds_of([&] { check_codes(*menu(), entry); });
    }
};

TEST_F(CodesTest, EveryCodeSetsItsMessageAndItsEffect) {
    const std::string farewell = "SEE YOU IN KAVLIN'S NEXT ADVENTURE!";
    struct Case {
        const char* code;
        std::string message;
        std::function<bool()> effect; // true once the code has had its effect
    };
    // Shared by name so that the loop can recognise these rows by the lambda's type. A row with
    // its own lambda returning true would miss the comparisons with the earlier state.
    auto unchanged = [] { return true; };
    // The rows share one set of globals, so their order matters. PRODVEN7 expects skin 17 still
    // locked and must precede WAXEMIRU, which unlocks it, and FEXURIBO follows PLUTIVAM so that
    // there is a cheat to clear.
    const Case cases[] = {
        {"QOMBUTEX", "99 LIVES ACQUIRED!", [] { return global.lives == 99; }},
        {"GLENDAWK", "FIST FULLY POWERED UP!",
         [] { return global.fistType == 1 && global.fistBonus == 3; }},
        {"HURMOFAL", "FULL HP AND BONUS HP!",
         [] { return global.healthCurrent == 5 && global.healthBonus == 10; }},
        {"TISKENAV", "SUPER HELICOPTER!", [] { return global.superheli == 1; }},
        {"PRODVEN7", "PLUM SKIN UNLOCKED!",
         [] { return global.unlock_skin[18] == 1 && global.unlock_skin[17] == 0; }},
        {"WAXEMIRU", "JOVU SKIN UNLOCKED!", [] { return global.unlock_skin[17] == 1; }},
        {"SOLTUVEK", "HUGE BODY PARTS...?", [] { return global.cheat[kCheatHugeParts] == 1; }},
        {"DUVOKAPE", "NICE TRY.", unchanged},
        {"NILVORTA", "NICE TRY.", unchanged},
        {"ZAMPEROL", "NICE TRY.", unchanged},
        {"KUBESTRA", "YOU REMEMBERED!\nHERE'S A TING AS A REWARD.",
         [] { return global.tings == 8; }},
        {"MOLDUPEX", "A LOT OF TINGS.", [] { return global.tings == 10000; }},
        {"VERSNOLK", "INVINCIBILITY FOR THE LEVEL.",
         [] { return global.cheat[kCheatInvincible] == 1; }},
        {"PLUTIVAM", "DARK KAVLIN IN EVERY LEVEL!",
         [] { return global.cheat[kCheatDarkKavlin] == 1; }},
        {"FEXURIBO", "NO MORE DARK KAVLIN.", [] { return global.cheat[kCheatDarkKavlin] == 0; }},
        {"TROOMMP!", "NO.", unchanged},
        {"VOLKERS!", "NO.", unchanged},
        {"TEKSUL09", farewell, unchanged},
        {"BOAXPL7!", farewell, unchanged},
        {"MIDOVNU2", farewell, unchanged},
        {"PEN7TKQO", "YOU AND ME BOTH, BUDDY.", unchanged},
        {"LOF3WBZE", "YOU AND ME BOTH, BUDDY.", unchanged},
        {"TREMUL!!", "FROBBLE MOMENT.", unchanged},
        {"SOBTEVUN", "DIFFERENT GRIMACE.", [] { return global.cheat[kCheatGrimace] == 1; }},
        {"KLUMPINO", "1 HP REMAINING.",
         [] {
             // The HURMOFAL row has already given 5 and 10, so 1 and 0 show that both values are
             // brought down.
             return global.healthCurrent == 1 && global.healthBonus == 0 &&
                    global.cheat[kCheatOneHp] == 1;
         }},
        {"GARPTOSI", "LOW GRAVITY!", [] { return global.cheat[kCheatLowGravity] == 1; }},
        {"VEDROKAP", "NORMAL TINGS LOOK LIKE PIMS.", [] { return global.cheat[kCheatPims] == 1; }},
        {"TUFOBIWE", "FOR EVERYONE WHO KEPT\nON PUNCHING. THANK YOU.", unchanged},
        {"JJJJJJJJ", "J IS FOR JUST ONE KEY, HELD DOWN.", unchanged},
        {"PLAXURON", "CREDITS!",
         [] {
             // first gives null when there is no iris, hence the test before its destination is
             // read.
             auto* iris = first<oTransitionIn>();
             return iris && iris->destination == 176;
         }},
        {"BRIMVATU", "## ## #####", unchanged},
        {"SOLUNDI!", "EXTRA LIVES IN BREAKOUT!", [] { return global.breakoutLives == 99; }},
        {"FAMOKTUL", "LEVEL EDITOR!",
         [] {
             // The log is cleared before each entry, so a matching line can only come from this
             // code.
             for (const auto& line : debug_log_lines())
                 if (line.find("url_open") != std::string::npos) return true;
             return false;
         }},
        {"WREXILAP", "BEAT THE GAME FIRST.", [] { return room() == rooms::Jungle2_1; }},
        {"37208642", "ALL LEVELS BEAT.",
         [] {
             for (double v : global.levelcompleted)
                 if (v != 1) return false;
             return true;
         }},
        {"MOVAR529", "ALL CAGES OPEN.",
         [] {
             for (const auto& level : global.cage)
                 for (double v : level)
                     if (v != 1) return false;
             return true;
         }},
        {"STUPORNE", "ALL MAGICIAN TOKENS ACQUIRED.",
         [] {
             // Token 28 is primed with 7 and must keep it, while tokens such as 27 and 29 must
             // become 1.
             for (int i = 0; i < kTokenCount; ++i)
                 if (global.token[i] != (i == 28 ? 7 : 1)) return false;
             return true;
         }},
        {"DORBEMU!", "ALL PRESENTS OPEN.",
         [] {
             for (int i = 0; i < kLevelCount; ++i) {
                 // Entries 0 to 27, 29 and 36 are set. The others, 28 and 30 for example, must
                 // still hold the 7 they were filled with.
                 const bool set = i < 28 || i == 29 || i == 36;
                 if (global.present[i] != (set ? 1 : 7)) return false;
             }
             return true;
         }},
        {"WALDOSIX", "ALL PINK HELPERS UNLOCKED.",
         [] {
             return global.pink == std::array<double, 3>{1, 1, 1};
         }},
        {"TOVA!REP", "ALL SKINS UNLOCKED.",
         [] {
             for (double v : global.unlock_skin)
                 if (v != 1) return false;
             return true;
         }},
    };
    for (const auto& c : cases) {
        // HURMOFAL's expected health of 5 comes from this maximum.
        global.healthMax = 5;
        // Starting from 7 tells adding from setting: KUBESTRA must give 7 + 1 = 8, MOLDUPEX
        // exactly 10000 and not 10007.
        global.tings = 7;
        global.token[28] = 7;
        // 7 is neither 0 nor 1, so an entry the code leaves alone differs from one it sets.
        global.present.fill(7);
        debug_log_clear();
        // Copied after the priming above, so a difference found below is the code's own doing.
        const Globals before = global;
        const auto sounds = check(c.code);
        EXPECT_EQ(menu()->coderesult, c.message) << c.code;
        // Recognised codes count as correct even when their message is a refusal such as "NO."
        EXPECT_DOUBLE_EQ(menu()->codecorrect, 1) << c.code;
        EXPECT_TRUE(c.effect()) << c.code;
        EXPECT_EQ(sounds,
                  std::string(c.code) == "JJJJJJJJ" ? std::vector<int>{374} : std::vector<int>{})
            << c.code;
        // target gives a non-null pointer only when the stored callable has exactly the type of
        // unchanged. Its result is always true, so these comparisons are the real check for such
        // rows.
        if (c.effect.target<decltype(unchanged)>()) {
            EXPECT_EQ(global.lives, before.lives) << c.code;
            EXPECT_EQ(global.tings, before.tings) << c.code;
            EXPECT_EQ(global.cheat, before.cheat) << c.code;
            EXPECT_EQ(global.unlock_skin, before.unlock_skin) << c.code;
            EXPECT_EQ(global.healthCurrent, before.healthCurrent) << c.code;
        }
    }
}

TEST_F(CodesTest, WrongLowerCaseAndRefusedEntries) {
    // A right code first leaves codecorrect at 1, so the 0 below shows that a wrong entry resets
    // it.
    check("QOMBUTEX");
    EXPECT_TRUE(check("qombutex").empty());
    EXPECT_EQ(menu()->coderesult, "CODE WRONG!");
    EXPECT_DOUBLE_EQ(menu()->codecorrect, 0);
    check("AAAAAAAA");
    EXPECT_EQ(menu()->coderesult, "CODE WRONG!");

    global.gamemode = 2;
    // The accepted code above gave 99 lives. With 3 set here, an unchanged 3 proves that the
    // refused code had no effect.
    global.lives = 3;
    EXPECT_EQ(check("QOMBUTEX"), std::vector<int>{117});
    EXPECT_EQ(menu()->coderesult, "FACE YOUR DEMISE.");
    EXPECT_DOUBLE_EQ(menu()->codecorrect, 1);
    EXPECT_DOUBLE_EQ(global.lives, 3);
    // An unknown entry gets the same answer as a real code, so in this mode the message does not
    // reveal which entries exist.
    check("AAAAAAAA");
    EXPECT_EQ(menu()->coderesult, "FACE YOUR DEMISE.");
}

TEST_F(CodesTest, RepeatedAndUndoingCodes) {
    global.tings = 0;
    // The reward is not limited to one use: 0 + 3 x 1 = 3.
    for (int i = 0; i < 3; ++i)
        check("KUBESTRA");
    EXPECT_DOUBLE_EQ(global.tings, 3);
    // With no cheat to undo, the code must leave 0 rather than toggle it to 1.
    check("FEXURIBO");
    EXPECT_DOUBLE_EQ(global.cheat[kCheatDarkKavlin], 0) << "alone";
    check("PLUTIVAM");
    check("FEXURIBO");
    EXPECT_DOUBLE_EQ(global.cheat[kCheatDarkKavlin], 0) << "after the other";
}

TEST_F(CodesTest, EndingCodeOnlyOnceTheGameIsBeaten) {
    global.gamecompleted = 1;
    check("WREXILAP");
    EXPECT_EQ(menu()->coderesult, "...");
    // One step carries out the requested room change. PLAXURON, by contrast, goes through an
    // oTransitionIn.
    steps(1);
    EXPECT_EQ(room(), 177) << "at once, without the iris";
}

TEST_F(CodesTest, AllSkinsCoversTheWholeTable) {
    // Clearing the table first keeps a skin unlocked earlier from hiding an entry the code misses.
    global.unlock_skin.fill(0);
    check("TOVA!REP");
    for (double v : global.unlock_skin)
        EXPECT_EQ(v, 1);
    // This entry is not set here, so the check relies on it being 0 when the test starts.
    EXPECT_EQ(global.unlock_gnatrix[1], 0) << "the other skin tables stay";
}

} // namespace
} // namespace kv
