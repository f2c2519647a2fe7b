/*
 * SummaryReporter prints Google Benchmark's usual console table and, as the runs arrive, keeps
 * each benchmark's real time in milliseconds and its counters, keyed by the benchmark's function
 * name. PrintSummary reads these back by name, such as "decode/" plus a sky's path, to print two
 * tables with one row per sky. ReportRuns has to have seen the runs before PrintSummary is called.
 * Any figure that was never stored prints as -1.
 */
#include "tools/bench/bench_summary.h"

#include <unistd.h>

#include <cstdio>

namespace aerolume::tools {

namespace {

// Brings every unit down to milliseconds: 2500 in kMicrosecond gives 2.5 and 0.003 in kSecond
// gives 3. A unit outside these four is returned unchanged.
double ToMillis(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return value / 1e6;
    case benchmark::kMicrosecond: return value / 1e3;
    case benchmark::kMillisecond: return value;
    case benchmark::kSecond: return value * 1e3;
  }
  return value;
}

}  // namespace

// Colour codes are written only when standard output is a terminal, so output sent to a file or
// pipe stays plain text.
SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  // With --benchmark_repetitions the median stands for the benchmark; otherwise its one run.
  for (const Run& run : runs) {
    // A run marked as failed stores nothing, so its columns in the summary show -1.
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
    const std::string& name = run.run_name.function_name;
    // A median always overwrites what is stored. A single run is stored only while no median has
    // been recorded for that name, so once a median is in, later single runs of the same name
    // cannot replace it. Counters are merged into the name's map rather than cleared first.
    if (median || (single && !medians_.count(name))) {
      millis_[name] = ToMillis(run.GetAdjustedRealTime(), run.time_unit);
      for (const auto& [counter, value] : run.counters) counters_[name][counter] = value;
    }
    if (median) medians_.insert(name);
  }
  ConsoleReporter::ReportRuns(runs);
}

void SummaryReporter::PrintSummary(const std::vector<std::string>& skies, int width,
                                   int height) const {
  // Lookups answer -1 for a name or counter that is missing, rather than failing or inserting an
  // entry; that is why these are const finds and not operator[].
  auto get = [this](const std::string& name) {
    const auto found = millis_.find(name);
    return found == millis_.end() ? -1.0 : found->second;
  };
  auto counter = [this](const std::string& name, const std::string& which) {
    const auto run = counters_.find(name);
    if (run == counters_.end()) return -1.0;
    const auto found = run->second.find(which);
    return found == run->second.end() ? -1.0 : found->second;
  };
  // Gives -1 when either figure is missing or the whole is zero; build 6.0 over decode 2.0 gives
  // 3.00.
  auto ratio = [](double part, double whole) {
    return part >= 0 && whole > 0 ? part / whole : -1.0;
  };

  std::printf("\nBuilding a sky (real time)\n");
  std::printf("%-18s %10s %10s %9s %11s %11s %11s %10s\n", "sky", "decode ms", "build ms",
              "build/dec", "mipmaps ms", "mip-pot ms", "upload ms", "update us");
  for (const std::string& sky : skies) {
    const double decode = get("decode/" + sky);
    const double build = get("build/" + sky);
    std::printf("%-18s %10.2f %10.2f %9.2f %11.2f %11.2f %11.2f %10.2f\n", sky.c_str(), decode,
                build, ratio(build, decode), get("back_mipmaps/" + sky),
                get("back_mipmaps_pot/" + sky), get("back_upload/" + sky),
                get("update/" + sky) * 1e3);
  }
  std::printf("Target: build at most 3x decode.\n");

  // The clear-and-swap time of frame_floor, printed in the heading so each frame time can be
  // compared with it.
  const double floor = get("frame_floor");
  std::printf(
      "\nDrawing a frame at %dx%d (real time; floor = clear + swap = %.2f ms). Clouds drawn whole "
      "as\n"
      "before, and cut to where their picture can show. Frames: the medians of 25 pairs, cut then\n"
      "whole, each timed on its own, and the median of the pairs' ratios.\n",
      width, height, floor);
  std::printf("%-16s %9s %9s %6s %8s %12s %12s %6s %12s %9s %9s %7s\n", "sky", "whole ms", "cut ms",
              "ratio", "back ms", "frags whole", "frags cut", "ratio", "frags shown", "cov whole",
              "cov cut", "tex MB");
  for (const std::string& sky : skies) {
    const std::string pairs = "frame_pairs/" + sky, fragments = "fragments/" + sky;
    const double fragmentsWhole = counter(fragments, "fragments_whole");
    const double fragmentsCut = counter(fragments, "fragments_part");
    // texture_bytes is divided by 1024 squared, so 3145728 bytes prints as 3.00 MB.
    std::printf("%-16s %9.2f %9.2f %6.2f %8.2f %12.0f %12.0f %6.2f %12.0f %9.2f %9.2f %7.2f\n",
                sky.c_str(), counter(pairs, "whole_ms"), counter(pairs, "cut_ms"),
                counter(pairs, "ratio"), get("frame_back/" + sky), fragmentsWhole, fragmentsCut,
                ratio(fragmentsCut, fragmentsWhole), counter(fragments, "fragments_visible"),
                counter(fragments, "cover_whole"), counter(fragments, "cover_part"),
                counter(fragments, "texture_bytes") / (1024.0 * 1024.0));
  }
  std::printf(
      "Targets: frame ratio (cut / whole) at most 0.6; cloud fragments ratio at most 0.5.\n"
      "frags: cloud fragments per frame that reach the blender (GL_SAMPLES_PASSED around the "
      "cloud\n"
      "draws); shown: those with opacity above 0, the least any cut could draw; cov: screens of\n"
      "pixels the cloud quads (cut: the boxes they are cut to) cover.\n");
}

}  // namespace aerolume::tools
