// Room changes through the iris: the closing iris oTransitionIn shrinks a hole in a black mask
// onto the hero and then changes room; the opening iris oTransitionOut, made by the controller
// at every room start, widens the hole from the view's centre. Both draw at depth -110, over
// everything, and freeze nothing: the game goes on behind the mask.
#pragma once

#include "engine/core/hook.h"
#include "engine/core/instance.h"
#include "ids/rooms.h"

namespace kv {

// Starts the change to `room` through a new closing iris (also when one is already closing); the
// iris, or null where none could be made.
class oTransitionIn;
oTransitionIn* transition_in(int room);
// Starts making what the change to `room` makes ahead of the room's entry: the world map's land
// when the map comes next, and the room's pictures, its file read with them, on threads beside
// the game's steps. transition_in calls it; what knows sooner that the change will come (the exit
// sign, as the hero reaches it) calls it then, so that all is made when the room changes.
void make_ahead_for_room(int room);

// Starts painting the world map's land for the nodes as the map room's layout places them, on a
// thread of its own, when the map is known to come next (an iris closing onto it): the map's
// entry then finds it painted. Nothing when it is painted or being painted already, or when no
// picture is made ahead. A hook of the iris that the map sets (map/map_land.cpp), so that the
// iris, which the objects use, never needs the map.
extern Hook<void()> paint_map_land_ahead;
// Has the pictures of `room` that its layout names made beside the game's steps from the moment
// its change is known (make_ahead_for_room), its file read there too, so that its entry finds
// them made. A hook of the iris that the
// rooms' layers set (rooms/room_layers.cpp).
extern Hook<void(int room)> make_room_pictures_before_entry;

class oTransitionOut : public Instance {
  public:
    int dark = -1; // surface of the mask
    double radius = 0;
    double grow = 0;           // 1 while the hole grows
    double posx = 0, posy = 0; // the hero's place at the room start, as the controller gives it

    void create() override;
    void alarm0() override; // the iris is done
    void alarm1() override; // the hole starts to grow
    void end_step() override;
    void destroy() override;
    void room_end() override;
    void draw_begin() override;
    void draw() override;
};

class oTransitionIn : public Instance {
  public:
    int dark = -1;
    double radius = 500;
    double destination = rooms::Map; // room to go to, unless the creator says otherwise
    double world = -1;               // world number a map node passes for its banner; -1 none
    double done = 0;                 // 1 once the hole has closed
    double opa = 0;                  // alpha of the world banner
    double posx = 0, posy = 0;       // the hole's centre in the room, fixed at creation

    void create() override;
    void alarm0() override; // the room change
    void alarm1() override; // the banner fades in
    void alarm2() override; // the banner fades out
    void alarm3() override; // the world jingle
    void step() override;
    void end_step() override;
    void destroy() override;
    void room_end() override;
    void draw_begin() override;
    void draw() override;

  private:
    bool banner_due() const;
};

} // namespace kv
