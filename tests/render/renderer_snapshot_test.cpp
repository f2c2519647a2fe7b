// aerolume-snapshot end to end: its command line, its errors, and the PNG it writes of a fixture
// sky.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "tests/render/renderer_test_support.h"

namespace aerolume::render::testing {
namespace {

// A status of -1 means the pipe could not be opened or the program did not exit normally.
struct SnapshotRun {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the snapshot program through the shell with 2>&1, so its errors land in output together
// with its normal messages. It reads until end of file, then decodes the wait status from pclose
// into the exit code.
SnapshotRun Snapshot(const std::string& arguments) {
  const std::string command = std::string(AEROLUME_SNAPSHOT_PROGRAM) + " " + arguments + " 2>&1";
  SnapshotRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Holds three bytes per pixel, with rows packed and no padding.
struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows top first
  Rgb At(int x, int yFromTop) const {
    // For example, at width 160 the pixel (80, 70) starts at (70 × 160 + 80) × 3 = 33840.
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Uses libpng's simplified reader and returns nullopt if the file is missing or cannot be decoded.
std::optional<Png> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Setting the format after begin_read makes libpng convert whatever the file holds into 8-bit
  // RGB.
  image.format = PNG_FORMAT_RGB;
  Png png;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  // Sized after the format is set, so the buffer holds 3 bytes per pixel.
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means packed rows; the two nullptr arguments pass no background colour and
  // no colormap.
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) return std::nullopt;
  return png;
}

// Returns the whole file as bytes, or an empty string if it cannot be opened; callers check for
// empty before comparing.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a fresh data folder holding one enabled sky, "plain", and an empty output folder.
class SnapshotTest : public ::testing::Test {
 protected:
  SnapshotTest() {
    data.AddSky({"plain", back, std::nullopt});
    data.WriteScenarioList({{"plain", 1}});
  }
  std::string Out() const { return out.File("shot.png"); }

  const Rgb back{40, 120, 200};
  FixtureDataFolder data;
  TempFolder out;
};

// The help text must mention each of the seven options and exit with 0.
TEST_F(SnapshotTest, HelpDescribesEveryOption) {
  const SnapshotRun run = Snapshot("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option :
       {"--sky", "--data", "--frames", "--size", "--out", "--seed", "--fast"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

// In arguments, DATA is replaced by the fixture data folder. says is a piece of text that the
// output must contain.
struct BadCommand {
  const char* name;
  std::string arguments;  // "DATA" stands for the fixture data folder
  int status;
  const char* says;
};

class SnapshotErrorTest : public SnapshotTest, public ::testing::WithParamInterface<BadCommand> {};

// Only the first DATA is replaced, which is all any case uses.
TEST_P(SnapshotErrorTest, ExplainsAndWritesNothing) {
  std::string arguments = GetParam().arguments;
  if (const auto at = arguments.find("DATA"); at != std::string::npos) {
    arguments.replace(at, 4, data.Path());
  }
  // --out is always added, so each case can also check that no file was written.
  const SnapshotRun run = Snapshot(arguments + " --out " + Out());
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(Out()));
}

// The cases split by exit code: 2 for command-line mistakes and 1 for bad data. 4294967296 is
// 2^32, one past the seed 4294967295 that a later test accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotErrorTest,
    ::testing::Values(
        BadCommand{"UnknownOption", "--colour red", 2, "unknown argument '--colour'"},
        BadCommand{"SizeWithoutHeight", "--size 640", 2, "--size wants WIDTHxHEIGHT"},
        BadCommand{"SizeZero", "--size 0x100", 2, "--size wants WIDTHxHEIGHT"},
        BadCommand{"FramesNotANumber", "--frames many", 2, "--frames wants a whole number"},
        BadCommand{"FramesZero", "--frames 0", 2, "--frames wants a whole number"},
        BadCommand{"SeedNegative", "--seed -1", 2, "--seed wants a whole number"},
        BadCommand{"SeedTooLarge", "--seed 4294967296", 2, "--seed wants a whole number"},
        BadCommand{"SeedNotANumber", "--seed 7x", 2, "--seed wants a whole number"},
        BadCommand{"MissingValue", "--data DATA --sky", 2, "--sky needs a value"},
        BadCommand{"NoDataFolder", "--data /nonexistent/aerolume", 1, "does not exist"},
        BadCommand{"NoSuchSky", "--data DATA --sky cloudy", 1, "no scene.xml in the sky folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --out the program stops with exit code 2 before rendering.
TEST_F(SnapshotTest, OutIsRequired) {
  const SnapshotRun run = Snapshot("--data " + data.Path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("--out FILE is required"), std::string::npos) << run.output;
}

// One run per way of naming the sky: by folder name, by absolute path with a trailing slash, or
// with no --sky at all so the sky comes from the list.
TEST_F(SnapshotTest, WritesThePictureOfTheSky) {
  // The sky by relative path, by absolute path, and picked from the list.
  const std::vector<std::string> ways = {"--sky plain", "--sky " + data.Path() + "plain/", ""};
  for (const std::string& way : ways) {
    // Removing the old file makes each way prove that it wrote its own PNG.
    std::filesystem::remove(Out());
    const SnapshotRun run =
        Snapshot("--data " + data.Path() + " " + way + " --frames 3 --size 160x100 --out " + Out());
    ASSERT_EQ(run.status, 0) << way << ": " << run.output;
    // The output must name the sky that was rendered.
    EXPECT_NE(run.output.find("sky plain"), std::string::npos) << run.output;
    const auto png = ReadPng(Out());
    ASSERT_TRUE(png.has_value()) << way;
    EXPECT_EQ(png->width, 160);
    EXPECT_EQ(png->height, 100);
    // Two corners and a point below the centre must all show the plain background, since this sky
    // has no sun.
    for (const auto& [x, y] : {std::pair{0, 0}, {159, 99}, {80, 70}}) {
      EXPECT_TRUE(Near(png->At(x, y), back))
          << way << " at " << x << "," << y << ": " << Describe(png->At(x, y));
    }
  }
}

TEST_F(SnapshotTest, TopOfThePictureIsTheTopOfTheSky) {
  // A sun (missing file: a white square) above the centre shows in the upper half of the PNG.
  data.AddSky({"sunny", back, std::string("sun.tga")});
  const SnapshotRun run =
      Snapshot("--data " + data.Path() + " --sky sunny --frames 1 --size 320x200 --out " + Out());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto png = ReadPng(Out());
  ASSERT_TRUE(png.has_value());
  // ProjectToWindow counts rows from the bottom, so 199 - sun.y turns the position into a PNG row
  // counted from the top.
  const PixelPos sun = ProjectToWindow(0, 50, -99, 320, 200);  // y counted from the bottom
  EXPECT_TRUE(Near(png->At(sun.x, 199 - sun.y), {255, 255, 255}));
  // The mirrored row must show background. If the PNG were upside down, the white square would be
  // found there instead.
  EXPECT_TRUE(Near(png->At(sun.x, sun.y), back));
}

// On the shipped skies (real clouds), the sky picked from the list and every cloud: the same seed
// gives the same PNG byte for byte, and another seed another picture. The run says the seed.
TEST_F(SnapshotTest, SameSeedGivesTheSamePicture) {
  // Renders 120 frames of the shipped data with the given seed, checks that the output reports
  // "seed N)", and returns the PNG's bytes.
  const auto shoot = [this](const std::string& seed, const std::string& name) {
    const std::string file = out.File(name);
    const SnapshotRun run =
        Snapshot(std::string("--data ") + AEROLUME_SHIPPED_DATA_FOLDER + " --seed " + seed +
                 " --frames 120 --size 160x100 --out " + file);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("seed " + seed + ")"), std::string::npos) << run.output;
    return FileBytes(file);
  };
  const std::string first = shoot("7", "first.png");
  ASSERT_FALSE(first.empty());
  // The comparison is byte for byte, not pixel by pixel within a tolerance.
  EXPECT_TRUE(first == shoot("7", "again.png")) << "seed 7 gave two different pictures";
  // 4294967295 is the largest seed that the error cases allow.
  EXPECT_FALSE(first == shoot("4294967295", "other.png")) << "another seed, the same picture";
}

// --fast draws the frames before the last at a few pixels: the last frame must be the very same
// picture, sky changes and fades included (the shipped list changes skies every few hundred
// frames).
TEST_F(SnapshotTest, FastGivesTheSamePicture) {
  // The same seed, frame count and size with and without --fast. Over 150 frames, the comparison
  // covers sky changes and fades.
  const auto shoot = [this](const std::string& fast, const std::string& name) {
    const std::string file = out.File(name);
    const SnapshotRun run =
        Snapshot(std::string("--data ") + AEROLUME_SHIPPED_DATA_FOLDER +
                 " --seed 11 --frames 150 --size 320x200 " + fast + " --out " + file);
    EXPECT_EQ(run.status, 0) << run.output;
    return FileBytes(file);
  };
  const std::string full = shoot("", "full.png");
  ASSERT_FALSE(full.empty());
  EXPECT_TRUE(full == shoot("--fast", "fast.png")) << "--fast drew another picture";
}

// A list with no entries is exit code 1 and "no sky to render", with no PNG written.
TEST_F(SnapshotTest, EmptySkyListIsAnError) {
  data.WriteScenarioText("<Aerolume><Scenes /></Aerolume>");
  const SnapshotRun run = Snapshot("--data " + data.Path() + " --out " + Out());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("no sky to render"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(Out()));
}

}  // namespace
}  // namespace aerolume::render::testing
