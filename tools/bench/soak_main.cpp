// aerolume-soak: the renderer for many frames with a sky change every 100 frames, every sky of the
// list in turn, and its resident memory along the way; the program behind scripts/soak.
//
//   aerolume-soak [--seed N] DATA_FOLDER FRAMES
//
// Draws into a 320 x 200 window on $DISPLAY (Xvfb works) with sky changes on and a change frequency
// of 0, so that each sky fades in and out over 100 frames and the renderer then changes it itself.
// The skies of DATA_FOLDER/defaultScenario.xml come in the file's order, round and round, from
// wherever the renderer's first random pick starts: the seed N fixes that pick and where the clouds
// are (default: the clock, as in the saver). Message boxes go to the unattended log
// (AEROLUME_MESSAGE_LOG; standard error when it is not set): nothing waits for an answer.
//
// Prints one line per sky change and one every 100 frames and at the last frame:
//   seed N                                  the seed of this run
//   sky FRAME PATH                          the sky shown from frame FRAME on
//   frame FRAME sky PATH resident KB peak KB
// (resident: VmRSS; peak: VmHWM, the highest resident set so far).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/desktop_message_boxes.h"
#include "platform/user_settings_folder.h"
#include "render/renderer.h"
#include "settings/random_source.h"
#include "settings/saver_options.h"
#include "settings/scenario_list.h"
#include "tools/snapshot/gl_window.h"

namespace {

using namespace aerolume;

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The value in kB of the "Name:   123 kB" line of /proc/self/status, or 0.
long StatusKb(const char* name) {
  char status[4096] = {};
  if (std::FILE* file = std::fopen("/proc/self/status", "r")) {
    status[std::fread(status, 1, sizeof status - 1, file)] = '\0';
    std::fclose(file);
  }
  const std::string key = std::string("\n") + name + ":";
  const char* line = std::strstr(status, key.c_str());
  return line ? std::strtol(line + key.size(), nullptr, 10) : 0;
}

// The renderer's change picks at random among the enabled skies, never the one shown: with only
// the shown sky and the wanted one enabled, its own change brings the wanted one.
void AimAt(settings::ScenarioList& list, int shown, int wanted) {
  for (int i = 0; i < list.SkyCount(); ++i) list.SetSkyEnabled(i, i == shown || i == wanted);
}

// A whole decimal number of type T in text, nothing else.
template <typename T>
std::optional<T> ParseWhole(const char* text) {
  T value{};
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "aerolume-soak: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::uint32_t> seed = settings::ClockSeed();
  if (argc >= 3 && std::strcmp(argv[1], "--seed") == 0) {
    seed = ParseWhole<std::uint32_t>(argv[2]);
    argc -= 2;
    argv += 2;
  }
  const std::optional<int> frames = argc == 3 ? ParseWhole<int>(argv[2]) : std::nullopt;
  if (!seed || !frames || *frames < 1) {
    std::fputs("usage: aerolume-soak [--seed N] DATA_FOLDER FRAMES\n", stderr);
    return 2;
  }
  std::string dataFolder = argv[1];
  if (dataFolder.back() != '/') dataFolder += '/';
  platform::Environment environment = platform::ReadEnvironment();
  // A box on Xvfb would wait for an answer no one gives.
  if (environment.messageLog.empty()) environment.messageLog = std::string("-");

  tools::GlWindow window;
  if (const std::string error = window.Open(kWidth, kHeight); !error.empty()) return Fail(error);
  platform::DesktopMessageBoxes boxes(environment);
  settings::SaverOptions options;
  options.changeSkyDuring = 1;
  options.changeFrequency = 0;
  render::Renderer renderer({dataFolder, platform::UserSettingsFolder(environment)}, options, boxes,
                            window, *seed);
  renderer.SetAccumAvailable(render::SetupPixelFormat(window.Dc(), window.Choice(), boxes));
  renderer.InitRenderer();
  renderer.ResizeViewport(kWidth, kHeight);

  settings::ScenarioList& list = *renderer.Scenarios();
  const int skies = list.SkyCount();
  int shown = list.LastPick();
  if (skies < 2 || shown < 0)
    return Fail("the sky list of " + dataFolder + " needs two skies or more");
  AimAt(list, shown, (shown + 1) % skies);
  std::printf("seed %u\n", static_cast<unsigned>(*seed));
  std::printf("sky 1 %s\n", list.SkyPath(shown).c_str());

  for (int frame = 1; frame <= *frames; ++frame) {
    renderer.RenderFrame();
    if (list.LastPick() != shown) {
      shown = list.LastPick();
      AimAt(list, shown, (shown + 1) % skies);
      std::printf("sky %d %s\n", frame, list.SkyPath(shown).c_str());
    }
    if (frame % 100 == 0 || frame == *frames) {
      std::printf("frame %d sky %s resident %ld peak %ld\n", frame, list.SkyPath(shown).c_str(),
                  StatusKb("VmRSS"), StatusKb("VmHWM"));
      std::fflush(stdout);
    }
  }
  return 0;
}
