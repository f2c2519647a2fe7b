/*
 * Lets a test make one chosen call of mkostemp, fchmod, write, fsync, close, rename or open fail,
 * and records every such call. A single function-local Plan holds the shared state: FailNthCall()
 * or CountCalls() set it up, the C wrappers below pass each call through ShouldFail() before
 * forwarding it, and StopFailing() resets it. Real() finds the C library's own function by name,
 * and the wrappers hand every call that is not chosen to fail on to it.
 */
#include "tests/settings/failing_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace aerolume::settings::testing {
namespace {

struct Plan {
  bool counting = false;
  std::string failing;  // the function whose call fails; empty: none
  int nth = 0;
  int error = 0;
  std::size_t writeLimit = 0;  // 0: no limit
  std::map<std::string, int> calls;
  std::vector<std::string> sequence;
};

// A function-local static, so one Plan serves every wrapper and the control functions, and it is
// built on first use.
Plan& TheTestsPlan() {
  static Plan plan;
  return plan;
}

// Counts the call; true when it is the one to fail, with errno set.
bool ShouldFail(const char* function) {
  Plan& plan = TheTestsPlan();
  if (!plan.counting) return false;
  // operator[] inserts 0 for a name seen for the first time, so the first call gets number 1.
  const int number = ++plan.calls[function];
  plan.sequence.push_back(std::string(function) + "#" + std::to_string(number));
  // Function names are never empty, so an empty failing name (CountCalls) fails nothing; nth 0
  // also never matches, since numbers start at 1.
  if (plan.failing != function || number != plan.nth) return false;
  errno = plan.error;
  return true;
}

template <typename Function>
Function Real(const char* name) {
  // RTLD_NEXT skips this program's own definitions, so the lookup reaches the C library's function
  // and never loops back into these wrappers.
  void* found = ::dlsym(RTLD_NEXT, name);
  if (found == nullptr) {
    std::fprintf(stderr, "failing_calls: no %s in the C library\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(found);
}

}  // namespace

void FailNthCall(const std::string& function, int nth, int error) {
  Plan& plan = TheTestsPlan();
  plan.calls.clear();
  plan.sequence.clear();
  plan.counting = true;
  plan.failing = function;
  plan.nth = nth;
  plan.error = error;
}

void CountCalls() { FailNthCall("", 0, 0); }

void LimitWrites(std::size_t bytes) { TheTestsPlan().writeLimit = bytes; }

int CallsOf(const std::string& function) {
  const auto& calls = TheTestsPlan().calls;
  const auto found = calls.find(function);
  return found == calls.end() ? 0 : found->second;
}

std::vector<std::string> CallSequence() { return TheTestsPlan().sequence; }

// Assigning a fresh Plan clears the counts, the sequence, the failing call and the write limit all
// at once.
void StopFailing() { TheTestsPlan() = Plan{}; }

}  // namespace aerolume::settings::testing

using aerolume::settings::testing::Real;
using aerolume::settings::testing::ShouldFail;
using aerolume::settings::testing::TheTestsPlan;

extern "C" {

int mkostemp(char* pattern, int flags) {
  if (ShouldFail("mkostemp")) return -1;
  return Real<int (*)(char*, int)>("mkostemp")(pattern, flags);
}

int fchmod(int fd, mode_t mode) noexcept {
  if (ShouldFail("fchmod")) return -1;
  return Real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (ShouldFail("write")) return -1;
  const std::size_t limit = TheTestsPlan().writeLimit;
  // The limit applies only while counting. For example, with a limit of 4, a write of 10 bytes
  // passes 4, so the caller sees a short count and must write again.
  if (TheTestsPlan().counting && limit != 0 && size > limit) size = limit;
  return Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int fsync(int fd) {
  if (ShouldFail("fsync")) return -1;
  return Real<int (*)(int)>("fsync")(fd);
}

// As on Linux, a close that reports an error has released the descriptor all the same.
int close(int fd) {
  const bool fail = ShouldFail("close");
  // The injected error is saved here because the real close below may overwrite errno.
  const int saved = errno;
  const int result = Real<int (*)(int)>("close")(fd);
  if (!fail) return result;
  errno = saved;
  return -1;
}

int rename(const char* from, const char* to) noexcept {
  if (ShouldFail("rename")) return -1;
  return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument is only passed with O_CREAT or O_TMPFILE, so va_arg may read it only then;
  // otherwise 0 is forwarded, which the C library ignores.
  if (flags & (O_CREAT | O_TMPFILE)) {
    std::va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  if (ShouldFail("open")) return -1;
  return Real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

}  // extern "C"
