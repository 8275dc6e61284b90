// The nodes of the world map: oMapMedallion, one instance per node, placed by the map room's
// layout with its fields set by the node's creation code. A node opens itself once its rule
// holds, notices the map hero when it comes within 4 pixels, stops it there and shows the
// level-name box and the world banner, takes the confirm press (entering its room through the
// closing iris) and the held directions (sending the hero on with map_move), glimmers when it
// is a level with all six cages freed, and draws itself as a medallion with a sparkle.
//
// The global map_coord finds a node's instance by its number (coord_id).
#pragma once

#include <string>

#include "engine/core/instance.h"

namespace kv {

class oMapMedallion : public Instance {
  public:
    double coord_id = 0; // node number 1..43, its key in map_coord; 0 not registered
    double coord_up = 0, coord_down = 0, coord_left = 0, coord_right = 0; // neighbours, 0 none
    double type = 0;         // 0 level, 1 magician, 2 fairy, 3 shop, 4 ride, 5 casino, 6 Quilbo,
                             // 7 special area, 8 final area
    double wid = 0;          // world number 1..10
    double lvlId = 0;        // level id entered, -1 none
    double lvlRoom = 3;      // room entered
    double need = 0;         // the level whose completion opens the node
    double need2 = 0;        // a second such level (the node of level 15 only)
    std::string customName;  // name shown for a node without a level
    double customColour = 0; // its palette row
    double unlocked = 0;
    int mid = 0;        // the name box made on the last arrival; 0 none yet
    double frame = 0;   // sparkle frame
    double elframe = 0; // glimmer frame 0..2

    void create() override;
    void room_start() override; // enters the node in map_coord
    void step() override;
    void alarm0() override; // the glimmer steps
    void alarm1() override;
    void alarm2() override;
    void alarm3() override;
    void alarm4() override; // whether the node glimmers at all
    void draw() override;

  private:
    void arrive(Instance& hero);
    void enter();
    void leave();
};

// The live node with that number, or nullptr (no such entry, or its instance is gone: a room
// that holds only some of the nodes).
oMapMedallion* map_node(double number);

// Whether the node's opening rule holds for the progress as it stands.
bool node_opens(const oMapMedallion& node);

// Sends every map hero walking towards the open node with that number; nothing for 0, an
// unknown number or a closed node.
double map_move(double number);

// Freed cages of a level (0 for an id without cages), and of all 28 levels.
double cages_freed(double level);
double cages_freed_total();

} // namespace kv
