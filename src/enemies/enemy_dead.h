// The knocked-out body of a beaten enemy: it rises with the speed its creator gives it and
// leaves once out of view. Its sprite_index is the beaten enemy's hurt sprite, which says whose
// hurt animation the body plays, drawn from the part sheet `partset`.
#pragma once

#include "engine/instance.h"

namespace kv {

class oEnemyDead : public Instance {
public:
    double partset = 80;  // part-sheet sprite of the hurt animation
    double dirx = -1;     // facing: horizontal scale of the drawing

    void create() override;
    void outside_view() override;
};

}  // namespace kv
