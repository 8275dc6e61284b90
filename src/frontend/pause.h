// The pause menu, open while an instance exists.
#pragma once

#include "engine/instance.h"

namespace kv {

class oPause : public Instance {
public:
    // Opens the menu: everything stands still but the controller (whose step, alarms and
    // display go on) and the background.
    void create() override;
};

}  // namespace kv
