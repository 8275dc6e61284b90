#include "common/temp_folder.h"

#include <filesystem>
#include <stdexcept>

#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"

namespace kv::test {

TempFolder::TempFolder(const std::string& prefix) {
    std::string error;
    path_ = make_temporary_folder(prefix, error);
    if (path_.empty()) throw std::runtime_error(error);
}

TempFolder::~TempFolder() {
    // A player's file handed to the background writer may still be on its way into the folder:
    // removed under it, the write would fail and log its failure into a later test.
    wait_for_file_writes();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace kv::test
