// Makes one chosen system call of a save fail, to see what the save does when the disk refuses.
//
// The test program that links failing_calls.cpp defines the C library's mkostemp, fchmod, write,
// fsync, close, rename and open itself; each counts its calls and hands them on to the C
// library, except the one call chosen to fail. Outside FailNthCall()/CountCalls() nothing is
// counted and nothing fails.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace aerolume::settings::testing {

// The calls a save makes, in the order it makes them.
inline constexpr const char* kSaveCalls[] = {"mkostemp", "fchmod", "write", "fsync",
                                             "close",    "rename", "open"};

// From now on, call number nth (from 1) of the named function fails with error; every other
// call does what it always does. Counting starts afresh.
void FailNthCall(const std::string& function, int nth, int error);
// Counts calls from now on, failing none.
void CountCalls();
// Every write hands at most bytes to the C library, so that a save takes several writes.
void LimitWrites(std::size_t bytes);
// Calls of the named function counted since FailNthCall() or CountCalls().
int CallsOf(const std::string& function);
// The calls counted since FailNthCall() or CountCalls(), in order, each as "function#number".
std::vector<std::string> CallSequence();
// Stops counting, failing and limiting.
void StopFailing();

}  // namespace aerolume::settings::testing
