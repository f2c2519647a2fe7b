/*
 * Turns the snapshot tool's arguments into SnapshotArgs, stopping at the first mistake with a
 * one-line message in error, and holds the help text. Options are matched exactly. Apart from
 * --help, -h and --fast, each option takes the next argument as its value, and a repeated option
 * overwrites the earlier value. Numbers go through std::from_chars, so only plain decimal digits
 * are read: no spaces and no leading '+'.
 */
#include "tools/snapshot/snapshot_args.h"

#include <charconv>

namespace aerolume::tools {

namespace {

constexpr int kMaxSide = 16384;  // GL_MAX_VIEWPORT_DIMS of common drivers

// A whole decimal number from min to max, nothing else.
std::optional<int> ParseNumber(const std::string& text, int min, int max) {
  // from_chars has to consume the whole text: '12abc' stops at 'a' and is refused, and an empty
  // text gives invalid_argument.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

// A whole decimal number that fits 32 bits unsigned, nothing else.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
  std::uint32_t value = 0;
  // A value past 4294967295 gives result_out_of_range, and for an unsigned type a minus sign is
  // not read, so '-1' is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ParsedSnapshotArgs ParseSnapshotArgs(const std::vector<std::string>& arguments) {
  ParsedSnapshotArgs parsed;
  SnapshotArgs& a = parsed.args;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Help ends parsing at once: '--help --bogus' prints the help, while '--bogus --help' reports
    // the unknown argument.
    if (option == "--help" || option == "-h") {
      a.help = true;
      return parsed;
    }
    if (option == "--fast") {
      a.fast = true;
      continue;
    }
    if (option != "--sky" && option != "--data" && option != "--frames" && option != "--size" &&
        option != "--out" && option != "--seed") {
      parsed.error = "unknown argument '" + option + "'";
      return parsed;
    }
    // An option right after another means its value was left out.
    if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
      parsed.error = option + " needs a value";
      return parsed;
    }
    // Moving the index past the value here makes the loop's own increment land on the next option.
    const std::string& value = arguments[++i];
    if (option == "--sky") {
      a.sky = value;
    } else if (option == "--data") {
      a.data = value;
    } else if (option == "--out") {
      a.out = value;
    } else if (option == "--frames") {
      // 0 would draw no frame, so the last frame, where main reads the picture, would never come.
      const auto frames = ParseNumber(value, 1, 100000000);
      if (!frames) {
        parsed.error = "--frames wants a whole number of at least 1, not '" + value + "'";
        return parsed;
      }
      a.frames = *frames;
    } else if (option == "--seed") {
      // An empty result from ParseSeed both clears any earlier --seed and signals the error.
      a.seed = ParseSeed(value);
      if (!a.seed) {
        parsed.error = "--seed wants a whole number from 0 to 4294967295, not '" + value + "'";
        return parsed;
      }
    } else {
      // This last branch is --size, and only the first 'x' splits: '640x480' gives 640 and 480,
      // '640x4x8' leaves '4x8' for the height, which ParseNumber refuses, and an uppercase 'X'
      // finds no split.
      const auto x = value.find('x');
      const auto width =
          x == std::string::npos ? std::nullopt : ParseNumber(value.substr(0, x), 1, kMaxSide);
      const auto height =
          x == std::string::npos ? std::nullopt : ParseNumber(value.substr(x + 1), 1, kMaxSide);
      if (!width || !height) {
        parsed.error = "--size wants WIDTHxHEIGHT (1 to 16384 each), not '" + value + "'";
        return parsed;
      }
      a.width = *width;
      a.height = *height;
    }
  }
  // Checked after the loop, so --out may come anywhere; --help returned earlier and needs no
  // --out. A successful parse leaves error empty.
  if (a.out.empty()) parsed.error = "--out FILE is required";
  return parsed;
}

std::string SnapshotUsage() {
  // The defaults and ranges written here repeat those of SnapshotArgs and of the parser above.
  return "Usage: aerolume-snapshot --out FILE.png [--sky PATH] [--data DIR] [--frames N]\n"
         "                         [--size WxH] [--seed N] [--fast]\n"
         "\n"
         "Renders a sky with the saver's own renderer on the X display ($DISPLAY; Xvfb works)\n"
         "and writes the picture of the last frame as a PNG.\n"
         "\n"
         "  --sky PATH    the sky folder to render: relative to the data folder, or absolute.\n"
         "                Without it, a sky is picked from the data folder's defaultScenario.xml\n"
         "                as the saver does (sky changes follow options.xml).\n"
         "  --data DIR    the data folder (default: the installed data, then the build tree's)\n"
         "  --frames N    frames to draw before the picture is taken (default 300; the first\n"
         "                100 fade in from black when sky changes are on)\n"
         "  --size WxH    picture size in pixels (default 1280x800)\n"
         "  --seed N      start the random draws (the sky picked, where the clouds are) at N,\n"
         "                0 to 4294967295: the same seed and options give the same picture.\n"
         "                Default: the clock, as the saver does; the seed used is reported\n"
         "  --out FILE    the PNG to write\n"
         "  --fast        draw the frames before the last at a few pixels: the clouds move the\n"
         "                same, so the last frame is the same picture, drawn far sooner (for\n"
         "                late frames at full size on software GL)\n"
         "  --help        this text\n";
}

}  // namespace aerolume::tools
