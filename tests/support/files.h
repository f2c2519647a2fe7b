// Writing the files a test or a seed corpus makes for itself.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace aerolume::test_support {

using Bytes = std::vector<unsigned char>;

// Writes bytes as the file at path, making its folders first. Throws when the file cannot be
// written, so that a test never goes on with a fixture that is not there.
inline void WriteFile(const std::string& path, const Bytes& bytes) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, Bytes(text.begin(), text.end()));
}

}  // namespace aerolume::test_support
