// Pages the menus open with url_open.
#pragma once

#include <string>

namespace kv {

// The level editor's page, opened by the title menu's "LEVEL EDITOR" entry and by a code of the
// pause menu's code page: docs/level-editor.html beside the game's data folder (in the source
// tree, or where the game is installed), which game_init sets. `address` is its file address,
// for url_open; `path` the file itself, which the title menu shows when the page cannot be
// opened. Both empty until then: url_open logs that there is nothing to open.
struct LevelEditorPage {
    std::string path;
    std::string address;
};

inline LevelEditorPage& level_editor_page() {
    static LevelEditorPage page;
    return page;
}

} // namespace kv
