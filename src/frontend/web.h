// Pages the menus open with url_open.
#pragma once

#include <string>

namespace kv {

// The level editor's page, opened by the title menu's "LEVEL EDITOR" entry and by a code of the
// pause menu's code page: the file address of docs/level-editor.html beside the game's data
// folder (in the source tree, or where the game is installed), which game_init sets. Empty until
// then: url_open logs that there is nothing to open.
inline std::string& level_editor_page() {
    static std::string address;
    return address;
}

} // namespace kv
