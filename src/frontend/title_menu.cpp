#include "frontend/title_menu.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oMenu> reg("oMenu", [](KindBuilder<oMenu>& k) { k.var("rotate", &oMenu::rotate); });

}  // namespace kv
