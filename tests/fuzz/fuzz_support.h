// What every fuzz target shares: a scratch folder for the files the readers take (tests/support's
// temporary folder, named after the process), and checks that end the run as a finding.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace aerolume::fuzz {

// A folder of this process's own, on tmpfs where there is one (the readers take paths, and every
// input is written out), removed with what is left in it when the process ends normally. A run
// that ends on a finding cannot remove its folder; the next run removes those of ended processes.
class ScratchFolder {
 public:
  ScratchFolder() : folder_(MakeFolder()) {}

  const std::string& Path() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_.File(name); }

  // Writes bytes as the file name in the folder and returns its path.
  std::string Write(const std::string& name, const std::uint8_t* bytes, std::size_t size) const {
    const std::string path = File(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes, 1, size, file) != size || std::fclose(file) != 0) {
      std::perror(path.c_str());
      std::abort();
    }
    return path;
  }

  // Removes every file the last input left, so that no input sees another's files.
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      std::filesystem::remove_all(entry.path());
    }
  }

 private:
  static inline const std::string kPrefix = "aerolume-fuzz-";

  static test_support::TempFolder MakeFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    RemoveLeftOvers(base);
    try {
      return test_support::TempFolder(kPrefix + std::to_string(::getpid()) + "-", base);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "aerolume-fuzz: no scratch folder: %s\n", error.what());
      std::abort();
    }
  }

  // Removes the folders named after processes that no longer run.
  static void RemoveLeftOvers(const std::filesystem::path& base) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kPrefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        std::filesystem::remove_all(entry.path(), ignored);
      }
    }
  }

  test_support::TempFolder folder_;
};

// The one scratch folder of this process.
inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

// Ends the run as a finding when a property the code promises does not hold.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "aerolume-fuzz: property broken: %s\n", what);
  std::abort();
}

}  // namespace aerolume::fuzz
