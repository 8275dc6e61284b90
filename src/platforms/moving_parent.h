// The parent of the moving platforms: it moves in a straight line, carries the hero standing on
// it, turns or stops at the marker tiles, hands its bob to the rider, stops once sunk far below
// the room, and goes back to its start with its first settings once far out of view.
//
// A kind the hero stands on, here and among the rides, has as a rule a mask whose origin lies one
// row above its box, so that a hero whose y equals the platform's y stands on its top (the
// chocolate platform's lies one row inside it, so that its removal below the room is reached with
// whole-pixel boxes). A platform or ride carries its rider in its own step, which the step stage
// serves after the hero's (oPlayer is object 1, and kinds go in ascending number), so the hero's
// own move comes first.
#pragma once

#include <vector>

#include "terrain/blocks.h"

namespace kv {

// Whether the hero stands on `self`: an oPlayer's box overlaps the rectangle (self left out),
// the first hero is on the ground with its y at most `lowest`, and, with `free_hands`, it
// neither hangs on a ledge nor swings on a ring. The platforms' rider tests differ only in these.
bool hero_stands_on(const Instance& self, double x1, double y1, double x2, double y2, double lowest,
                    bool free_hands);

// The entry of an offset table at the whole part of a frame counter; 0 past either end.
double table_at(const std::vector<double>& table, double frame);

class oMovingParent : public oBlockHalf {
  public:
    double movespeed = 1; // pixels per step along (dirx, diry); also widens the rider strip
    double dirx = 0, diry = 0;
    double frame = 0;           // the children's own frame counter (bob and drawing)
    double playerHere = 0;      // 1 in a step in which the hero rides
    double moveOnContact = 0;   // 1: waits until the hero first rides it
    double stopMoveOnBlock = 0; // 1: stops at a marker instead of turning
    double mirrorMove = 0;      // 1: a marker reverses both directions
    double react = 1;           // 0: markers are ignored
    double respawn = 0;         // 1: returns to its start when far out of view
    double s_movespeed = 0, s_dirx = 0, s_diry = 0, s_moveOnContact = 0, s_stopMoveOnBlock = 0;
    // Vertical bob of the drawing per whole `frame`. Only the kinds that bob register it as
    // "ydiff"; the rider takes it over only from those.
    std::vector<double> ydiff;

    void create() override;
    void alarm10() override;
    void step() override;
    void outside_room() override;

    // The parent's test of the hero riding: the strip above the top edge, on the ground, not
    // below y + movespeed + 1, not on a ledge or a ring. True also for a hero standing within
    // the strip's widening.
    bool hero_rides() const;
    double bob() const { return table_at(ydiff, frame); }
};

} // namespace kv
