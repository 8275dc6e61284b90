/*
 * Ties a folder on disk to the lifetime of an object.
 */
#include "common/temp_folder.h"

#include <stdexcept>

#include "engine/readers/files.h"

namespace kv::test {

TempFolder::TempFolder(const std::string& prefix) {
    std::string error;
    path_ = make_temporary_folder(prefix, error);
    // Throwing here means the destructor never runs with an empty path.
    if (path_.empty()) throw std::runtime_error(error);
}

TempFolder::~TempFolder() {
    remove_folder(path_);
}

} // namespace kv::test
