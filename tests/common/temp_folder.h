// A fresh empty folder for one test's files, in the system's temporary folder ($TMPDIR when
// set), removed with everything in it when the helper goes.
#pragma once

#include <string>

namespace kv::test {

class TempFolder {
  public:
    // Throws std::runtime_error when the folder cannot be made, which fails the test.
    explicit TempFolder(const std::string& prefix = "kavlin_test_");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

} // namespace kv::test
