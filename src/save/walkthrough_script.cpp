/*
 * Splits a script into starting values and input. Loading checks each `global` line against the
 * save slot's keys and collects its value, leaving the globals themselves unchanged; the remaining
 * text goes to the input parser. A separate call then looks each key up again and writes the
 * values.
 */
#include "save/walkthrough_script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/globals.h"
#include "engine/readers/files.h"
#include "save/save.h"

namespace kv {

double* slot_global(const std::string& key) {
    for (const SlotKey& k : slot_keys(global))
        if (k.real && k.key == key) return k.real;
    return nullptr;
}

void set_start_globals(const StartGlobals& globals) {
    // When a key is repeated, its last value stands.
    for (const auto& [key, value] : globals)
        *slot_global(key) = value;
}

InputScript load_walkthrough_script(const std::string& path, StartGlobals& globals,
                                    std::vector<std::string>& errors) {
    std::string text;
    if (std::string fault = read_file_capped(path, kInputScriptLimit, text); !fault.empty()) {
        errors.push_back(fault);
        return {};
    }
    std::string input;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a `#`, find gives npos and substr keeps the whole line.
        std::istringstream fields(line.substr(0, line.find('#')));
        std::vector<std::string> words;
        for (std::string w; fields >> w;)
            words.push_back(w);
        if (words.empty() || words[0] != "global") {
            input += line + "\n";
            continue;
        }
        input += "\n";
        const std::string where = path + ":" + std::to_string(number) + ": ";
        char* end = nullptr;
        const double value = words.size() == 3 ? std::strtod(words[2].c_str(), &end) : 0;
        // The word count is tested first, as `end` is still null without a third word. `12x` stops
        // at the x and `1e999` overflows to infinity, so both are refused.
        if (words.size() != 3 || end == words[2].c_str() || *end || !std::isfinite(value))
            errors.push_back(where + "a global line is `global KEY VALUE`, VALUE a number");
        else if (!slot_global(words[1]))
            errors.push_back(where + "no save slot key " + words[1] + " holds a number");
        else
            globals.emplace_back(words[1], value);
    }
    InputScript script = InputScript::parse(input, path, errors);
    // Errors already in the list on entry count too, and `globals` keeps the good lines collected.
    if (!errors.empty()) return {};
    return script;
}

} // namespace kv
