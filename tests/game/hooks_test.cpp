// Every hook the game's sources define is set in the linked game: a hook left unset passes every
// test that does not reach it, and stops the game the first time it is called.
#include "engine/core/hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kv {
namespace {

// The names of the hooks defined in the sources under `folder`: each definition is
// `constinit Hook<...> name{"name"};`, the name given twice.
std::set<std::string> hooks_defined(const std::string& folder) {
    const std::regex definition(R"re(constinit\s+Hook<[^;]*>\s+(\w+)\s*\{\s*"(\w+)"\s*\})re");
    std::set<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), definition), end; m != end; ++m) {
            EXPECT_EQ((*m)[1], (*m)[2]) << e.path() << ": a hook named otherwise than it is";
            names.insert((*m)[1]);
        }
    }
    return names;
}

TEST(Hooks, EveryHookTheGameDefinesIsSetInTheLinkedGame) {
    // The tests run in the source folder.
    const std::set<std::string> defined = hooks_defined("src");
    // The scan finds the definitions: a hook of the hero's, of the levels' and of the story's.
    for (const char* known : {"plant_lily", "release_guitar", "cutscene_end"})
        EXPECT_TRUE(defined.count(known)) << known;
    const std::vector<const char*>& set = hooks_set();
    for (const std::string& name : defined)
        EXPECT_TRUE(
            std::any_of(set.begin(), set.end(), [&name](const char* s) { return name == s; }))
            << "nothing sets " << name;
}

} // namespace
} // namespace kv
