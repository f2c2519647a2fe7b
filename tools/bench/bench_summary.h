// Prints Google Benchmark's usual table and, at the end, the figures of each sky side by side.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace aerolume::tools {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so that saved output stays plain text.
  SummaryReporter();
  void ReportRuns(const std::vector<Run>& runs) override;

  // Two lines per sky. Building: decode, build and their ratio, the background's uploads, update
  // (in microseconds). Drawing: the frame with the clouds drawn whole and cut, their ratio, the
  // background alone and the frame floor, the cloud fragments whole and cut and their ratio, and
  // the bytes of the sky's textures.
  void PrintSummary(const std::vector<std::string>& skies, int width, int height) const;

 private:
  // Real time per iteration in milliseconds, by benchmark name.
  std::map<std::string, double> millis_;
  // User counters, by benchmark name and counter name.
  std::map<std::string, std::map<std::string, double>> counters_;
  std::set<std::string> medians_;
};

}  // namespace aerolume::tools
