// Every hook the sources define is set in the linked game, and every registration the runtime
// keeps once for the program is given: one left unset passes every test that does not reach it,
// and stops the game the first time it is used.
#include "engine/core/hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kavlin_data_dir.h"

namespace kv {
namespace {

// The game's and the runtime's sources, beside data/ in the source tree.
const std::string kSources = std::string(KAVLIN_DATA_DIR) + "/../src";

// The text of every source under `folder`.
std::vector<std::pair<std::filesystem::path, std::string>> sources(const std::string& folder) {
    std::vector<std::pair<std::filesystem::path, std::string>> texts;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        texts.emplace_back(e.path(), text.str());
    }
    return texts;
}

// The names of the hooks defined in the sources under `folder`: each definition is
// `constinit Hook<...> name{"name"};`, the name given twice.
std::set<std::string> hooks_defined(const std::string& folder) {
    const std::regex definition(R"re(constinit\s+Hook<[^;]*>\s+(\w+)\s*\{\s*"(\w+)"\s*\})re");
    std::set<std::string> names;
    for (const auto& [path, s] : sources(folder))
        for (std::sregex_iterator m(s.begin(), s.end(), definition), end; m != end; ++m) {
            EXPECT_EQ((*m)[1], (*m)[2]) << path << ": a hook named otherwise than it is";
            names.insert((*m)[1]);
        }
    return names;
}

// The names of the registrations kept once for the program in the sources under `folder`: each
// is `constinit RegisteredOnce<...> slot{"NAME"};`.
std::set<std::string> registrations_defined(const std::string& folder) {
    const std::regex definition(
        R"re(constinit\s+RegisteredOnce<[^;]*>\s+\w+\s*\{\s*"(\w+)"\s*\})re");
    std::set<std::string> names;
    for (const auto& [path, s] : sources(folder))
        for (std::sregex_iterator m(s.begin(), s.end(), definition), end; m != end; ++m)
            names.insert((*m)[1]);
    return names;
}

bool noted(const std::string& name) {
    const std::vector<const char*>& set = hooks_set();
    return std::any_of(set.begin(), set.end(), [&name](const char* s) { return name == s; });
}

TEST(Hooks, EveryHookTheGameDefinesIsSetInTheLinkedGame) {
    const std::set<std::string> defined = hooks_defined(kSources);
    // The scan finds the definitions: a hook of the terrain's, of the levels' and of the story's.
    for (const char* known : {"hero_meets_tile", "release_guitar", "cutscene_end"})
        EXPECT_TRUE(defined.count(known)) << known;
    for (const std::string& name : defined)
        EXPECT_TRUE(noted(name)) << "nothing sets " << name;
}

TEST(Hooks, EveryRegistrationTheRuntimeKeepsOnceIsGivenInTheLinkedGame) {
    const std::set<std::string> defined = registrations_defined(kSources);
    EXPECT_EQ(defined, (std::set<std::string>{"FeatureRegistration", "LayerRegistration",
                                              "TerrainRegistration"}));
    for (const std::string& name : defined)
        EXPECT_TRUE(noted(name)) << "nothing gives a " << name;
}

} // namespace
} // namespace kv
