// aerolume-timed-exec: marks "exec" in the start log ($AEROLUME_START_LOG) and replaces itself with
// the program named by its arguments, so that the program's own marks can be read as times since
// its exec.
//
//   AEROLUME_START_LOG=FILE aerolume-timed-exec PROGRAM [ARGUMENTS...]
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/environment.h"
#include "render/start_log.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: AEROLUME_START_LOG=FILE aerolume-timed-exec PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  {
    aerolume::render::StartLog log(aerolume::platform::ReadEnvironment().startLog);
    log.Mark("exec");
  }
  execvp(argv[1], argv + 1);
  std::fprintf(stderr, "aerolume-timed-exec: cannot run %s: %s\n", argv[1], std::strerror(errno));
  return 127;
}
