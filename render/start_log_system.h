// What the start log asks of the system: its file, and the process's memory at each mark.
#pragma once

#include <cstdio>

namespace aerolume::render {

// Opens path for appending, not inherited by programs started from here.
std::FILE* OpenStartLogFile(const char* path);

struct ResidentMemory {
  long peakKb = 0;  // 0 when the system does not tell
  long currentKb = 0;
};
ResidentMemory ReadResidentMemory();

}  // namespace aerolume::render
