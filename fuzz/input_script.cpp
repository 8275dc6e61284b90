// Input scripts: the reader, and a script read without faults must write and read back as the
// same changes.
#include <cstdlib>

#include "engine/input/input_script.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    std::vector<std::string> errors;
    InputScript script = InputScript::parse(fuzz::text_of(data, size), "fuzz.txt", errors);
    if (!errors.empty()) return fuzz::end_run();
    InputScript again = InputScript::parse(script.text(), "again.txt", errors);
    if (!errors.empty() || again.text() != script.text()) std::abort();
    return fuzz::end_run();
}
