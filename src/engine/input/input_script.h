// Input scripts: the raw input changes of a run, step by step, as text (docs/input-script.md).
// Headless runs replay them; a live session records into the same format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace kv {

class InputScript {
  public:
    InputScript() = default;
    // Takes the changes in step order; changes of one step keep the order they came in.
    explicit InputScript(std::vector<InputChange> changes);

    // Reads a script. A bad line adds "file:line: what is wrong" to `errors` and gives an empty
    // script: a script is taken whole or not at all.
    static InputScript parse(std::string_view text, const std::string& file,
                             std::vector<std::string>& errors);
    // Reads a script file; a file that cannot be read (missing, not a regular file, or above
    // kInputScriptLimit bytes) gives an error and an empty script.
    static InputScript load(const std::string& path, std::vector<std::string>& errors);

    // Hands the changes of `step` to `in`; call it before the step's poll.
    void apply(int step, Input& in) const;

    std::string text() const;
    // Writes text() to `path` through a SafeWrite (files.h); false with `error` set when that
    // fails.
    bool save(const std::string& path, std::string& error) const;

    const std::vector<InputChange>& changes() const { return changes_; }

  private:
    std::vector<InputChange> changes_;
};

} // namespace kv
