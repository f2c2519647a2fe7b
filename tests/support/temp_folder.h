// A fresh folder of a test's own, removed with everything in it when the test is done.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace aerolume::test_support {

class TempFolder {
 public:
  // Made in base (the system's temporary folder unless given), named prefix and six random
  // characters. Throws when it cannot be made: a test must not go on writing into "/".
  explicit TempFolder(const std::string& prefix = "aerolume-test-",
                      const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make the folder " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
  }
  ~TempFolder() {
    MakeRemovable(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a trailing separator.
  const std::string& Path() const { return path_; }
  // Where a file named name lies in the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  // Gives back the owner's rights that a test took from a folder, so that all of it can go.
  static void MakeRemovable(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored))) return;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    for (const auto& entry : std::filesystem::directory_iterator(path, ignored)) {
      MakeRemovable(entry.path().string());
    }
  }

  std::string path_;
};

}  // namespace aerolume::test_support
