// The controllers whose presence marks a bonus level (oBonus) and a boss rush
// (oBossrushController, persistent across the rush's rooms).
//
// oBonus, one placed in each bonus room: a countdown of 3, 2, 1, GO with the hero frozen, then
// the clock counts down from `time` (reach the exit, or ring every bell, before it runs out) or
// up from 0 when the room sets no time. A finish (the bell finish here, the exit finish by the
// sign) records the challenge and its best time and shows the results, which any key leaves for
// the magician's room; a time-out kills the hero.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/instance.h"

namespace kv {

class oBonus : public Instance {
  public:
    double promptindex = 3; // the countdown figure shown: 3, 2, 1, then 0 for GO
    double dir = 1;         // the figure grows (1), shrinks (-1) or holds (0)
    double promptdone = 0;  // 1 once GO was reached
    double prompty = 120;   // the figure's or end banner's height below the view's top
    // Set by each bonus room's creation code.
    double time = 0;        // the clock in steps: the time left, or the time spent when `up`
    double cleartime = 0;   // steps since the hero's release while the run is live
    double newBestTime = 0; // 1: the clear time is a new best
    double winColour = 0;   // the palette row of the new-best line, cycled every 2 steps
    double over = 0;        // 1 once finished or timed out
    double canSkip = 0;     // 1 from 30 steps after a finish: the results may be left
    double go = 0;          // 1 from the hero's release: the clocks run
    double up = 0;          // 1 when the clock counts up (no time set)
    double type = 0;     // 0 exit against the clock, 1 bells against the clock, 2 exit counting up
    double bonusId = 0;  // the challenge's entry in magician and magicianTime
    double bells = 0;    // bells rung in this room
    double bellsMax = 0; // bells standing at room start
    int v_offset = -1;   // the palette shader's row uniform, its sampler and the palette sheet
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void room_start() override;
    void step() override;
    void alarm1() override; // GO slides up out of the view
    void alarm2() override; // the music starts and the hero is released
    void alarm3() override; // the new-best line's colours
    void alarm4() override; // the results may be left
    void alarm5() override; // the time-out banner slides down
    void draw() override;

  private:
    void countdown();
    void clocks();
};

// A finish of the bonus level `b` (its bells all rung, or its exit reached): the challenge marked
// done on the board, the results shown, the clear time kept when it beats the stored best (or
// none is stored), and the achievements of the rooms with a time to beat.
void bonus_finish(oBonus& b);

// The boss rush, placed in the boss lobby (room 155) and persistent for the length of a run: it
// keeps the two orders of fights, sends the hero into the next fight when the lobby's teleporter
// catches him, counts the beaten bosses, and pays the reward after the last one.
class oBossrushController : public Instance {
  public:
    double currentBoss = 0;                 // the row of the order whose fight comes next
    double completed = 0;                   // 1 once the last fight is won
    double trans = 0;                       // 1 once the return to the magician's room was started
    std::array<double, 3> item{-1, -1, -1}; // ids of the lobby's three power-ups, -1 none
    std::array<double, 3> item_collected{0, 0, 0}; // 1 once that power-up was taken in this run
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void room_start() override;
    void step() override;
    void alarm0() override; // into the next fight
    void alarm1() override; // a boss is beaten
    void alarm2() override; // the run is won
    void alarm3() override; // back to the magician's room
    void draw() override;

  private:
    // Makes the pictures its draw event shows in this room (the fight marker, or the lobby's
    // portrait) with the room, not in its first step.
    void make_shown() const;
};

// The magician's board entries of the two boss rushes.
constexpr int kRushEntry = 22, kTrueRushEntry = 23;

// Chooses the order of the rush of board entry `entry`: `bossdifficulty` 1 for the true rush's
// (the second order), 0 for any other entry's.
void boss_rush_choose_order(int entry);

// While a boss rush runs: the way back to the lobby, with the rush's count of beaten bosses
// raised; true then, false outside a rush.
bool boss_rush_hand_back();

// What the fight of row `row` of the order in use (the second while `bossdifficulty` is 1) sets
// before its room is entered: `skipPhase` (0 unless the boss skips its introduction) and the
// saxophone boss's `saxHp`. Gives the fight's room. A row outside the order is held within it.
int boss_rush_prepare_fight(double row);

// Sets the rush of the magician's board entry `entry` (23 the true rush, any other the first)
// going at row `row` of its order, as if its earlier fights were won: `bossdifficulty` by the
// entry, a rush controller at that row and the row's fight prepared. For a run that starts in a
// rush fight (the walkthrough tool's and the play benchmark's), while the room's instances are
// made.
void boss_rush_enter_at(int entry, double row);

// The number of fights of the order in use.
size_t boss_rush_fights();

} // namespace kv
