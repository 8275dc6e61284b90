// A world for the map events' tests: a map room built in code with the two pictures at y 48
// (the dark one clear), the gift and the binoculars beside the controller, the saver and the
// banner, and helpers for the particles made since the last look.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "effects/effect.h"
#include "map/binoculars.h"
#include "map/gift_ending.h"
#include "map/map_gift.h"
#include "map/map_kavgnat.h"
#include "map/map_vexhollow.h"
#include "map_world.h"

namespace kv::test {

constexpr float kGiftX = 84, kGiftY = 152;

inline Layer picture_layer(const std::string& name, float alpha) {
    Layer l;
    l.name = name;
    l.type = LayerType::Background;
    l.bg_sprite = name == "Background" ? 2800 : 2801;
    l.bg_alpha = alpha;
    l.y = 48;
    return l;
}

class EventsTest : public MapTest {
  protected:
    // The map room with its nodes and hero, the pictures (the dark one at `dark_alpha`, or none)
    // and the gift and binoculars; `others` stand after them.
    void events_room(std::vector<PlacedInstance> nodes, float hx, float hy, bool with_dark = true,
                     std::vector<PlacedInstance> others = {}, int number = rooms::Map) {
        map_room(std::move(nodes), hx, hy, number);
        RoomDesc& r = rooms[number];
        r.layers.push_back(picture_layer("Background", 1));
        if (with_dark) r.layers.push_back(picture_layer("Background2", 0));
        r.instances.push_back(placed("oMap_gift", kGiftX, kGiftY));
        r.instances.push_back(placed("oBinoculars", hx, hy));
        for (auto& o : others)
            r.instances.push_back(o);
    }

    oMap_vexhollow* villain() { return first<oMap_vexhollow>(); }
    oMap_gift* gift() { return first<oMap_gift>(); }
    oBinoculars* binoculars() { return first<oBinoculars>(); }
    float dark_alpha() {
        return layer_background_get_alpha(layer_background_get_id(layer_get_id("Background2")));
    }
    float layer_top(const char* name) { return layer_get_y(layer_get_id(name)); }

    // The effects of that sprite made since the last call for it, oldest first.
    std::vector<oEffect*> new_effects(int sprite) {
        std::vector<oEffect*> out;
        std::set<int>& seen = seen_[sprite];
        for (oEffect* e : with<oEffect>())
            if (e->sprite_index == sprite && seen.insert(e->id).second) out.insert(out.begin(), e);
        return out;
    }

  private:
    std::map<int, std::set<int>> seen_;
};

} // namespace kv::test
