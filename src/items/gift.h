// The gift: five counted fist hits open it, record the level's present and send up the piece
// of the world's medallion.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oGift : public Instance {
  public:
    double hp = 5;     // counted hits still needed
    double giftId = 0; // the level id of its entry in `present`

    void create() override;
    void alarm0() override;
    void animation_end() override;
    void room_start() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void open();
};

} // namespace kv
