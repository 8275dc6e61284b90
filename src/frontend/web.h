// Web pages the menus open with url_open.
#pragma once

namespace kv {

// The level editor's page, opened by the title menu's "LEVEL EDITOR" entry and by a code of the
// pause menu's code page. Empty: url_open logs that there is nothing to open.
inline const char* const kLevelEditorPage = "";

}  // namespace kv
