// What the start log asks of the system: its file, and the process's memory at each mark.
#pragma once

#include <cstdio>
#include <string>

namespace aerolume::render {

// Opens path (UTF-8) for appending, not inherited by programs started from here.
std::FILE* OpenStartLogFile(const std::string& path);

struct ResidentMemory {
  long peakKb = 0;  // 0 when the system does not tell
  long currentKb = 0;
};
ResidentMemory ReadResidentMemory();

}  // namespace aerolume::render
