// Time stamps of the way from the program's start to its first sky frame, for measuring from
// outside.
//
// When it is given a file (the program's is $AEROLUME_START_LOG), every Mark appends one line to
// it:
//   <microseconds of the monotonic clock> <peak resident kB> <resident kB> <what happened>
// The clock is the system's CLOCK_MONOTONIC, so lines written by several processes (a launcher
// that marks the exec, the saver, a minimal GL program) can be compared. Without a file a Mark
// costs nothing. Kept free of every other part of the program, so that the floor programs of
// the benchmark can use it without linking the renderer.
#pragma once

#include <cstdio>
#include <string>

namespace aerolume::render {

class StartLog {
 public:
  // Opens path ($AEROLUME_START_LOG) for appending; no file when it is empty.
  explicit StartLog(const std::string& path = {});
  ~StartLog();
  StartLog(const StartLog&) = delete;
  StartLog& operator=(const StartLog&) = delete;

  bool On() const { return file_ != nullptr; }
  void Mark(const std::string& what);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace aerolume::render
