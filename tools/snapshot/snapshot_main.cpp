// aerolume-snapshot: renders a sky with the real renderer and writes the last frame as a PNG.
#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/standard_error_message_boxes.h"
#include "platform/user_settings_folder.h"
#include "render/renderer.h"
#include "settings/options_file.h"
#include "settings/random_source.h"
#include "settings/saver_options.h"
#include "settings/scenario_list.h"
#include "tools/snapshot/gl_window.h"
#include "tools/snapshot/png_file.h"
#include "tools/snapshot/snapshot_args.h"

namespace fs = std::filesystem;
using namespace aerolume;

namespace {

constexpr const char* kProgram = "aerolume-snapshot";

// Failures at run time exit with status 1, while argument mistakes exit with 2 in main.
int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return 1;
}

// A folder counts as a data folder only when it holds defaultScenario.xml; an error while checking
// counts as not holding it.
bool HasSkyList(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_regular_file(folder / "defaultScenario.xml", ignored);
}

// The data folder as the renderer wants it (ending with "/"), or empty with error set.
std::string FindDataFolder(const std::optional<std::string>& given, std::string& error) {
  if (given) {
    std::error_code ec;
    if (!fs::is_directory(*given, ec)) {
      error = "the data folder " + *given + " does not exist";
      return {};
    }
    // A folder given on the command line is made absolute and normalised before the '/' is added;
    // unlike the default folders below, it need not hold a sky list.
    return fs::absolute(*given).lexically_normal().string() + "/";
  }
  // The installed folder wins over the build tree's when both hold a sky list.
  for (const char* candidate : {AEROLUME_INSTALLED_DATA_FOLDER, AEROLUME_BUILD_DATA_FOLDER}) {
    if (HasSkyList(candidate)) return fs::path(candidate).lexically_normal().string() + "/";
  }
  error = std::string("no data folder found (looked in ") + AEROLUME_INSTALLED_DATA_FOLDER +
          " and " + AEROLUME_BUILD_DATA_FOLDER + "); pass --data DIR";
  return {};
}

// The sky's folder relative to the data folder, as the renderer joins it; empty with error set.
std::string ResolveSky(const std::string& sky, const std::string& dataFolder, std::string& error) {
  std::string relative = sky;
  // An absolute path becomes relative to the data folder: /d/skies/dawn with data folder /d/ gives
  // skies/dawn.
  if (fs::path(sky).is_absolute()) {
    std::error_code ec;
    const fs::path skyFolder = fs::weakly_canonical(sky, ec);
    const fs::path data = fs::weakly_canonical(dataFolder, ec);
    relative = skyFolder.lexically_relative(data).string();
  }
  while (relative.size() > 1 && relative.back() == '/') relative.pop_back();
  std::error_code ec;
  // A folder counts as a sky only when it holds scene.xml.
  if (relative.empty() || !fs::is_regular_file(dataFolder + relative + "/scene.xml", ec)) {
    error = "no scene.xml in the sky folder " + sky;
    return {};
  }
  return relative;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tools::ParseSnapshotArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.args.help) {
    std::fputs(tools::SnapshotUsage().c_str(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, parsed.error.c_str(), kProgram);
    return 2;
  }
  const tools::SnapshotArgs& args = parsed.args;

  std::string error;
  const std::string dataFolder = FindDataFolder(args.data, error);
  if (dataFolder.empty()) return Fail(error);
  std::optional<std::string> sky;
  if (args.sky) {
    sky = ResolveSky(*args.sky, dataFolder, error);
    if (sky->empty()) return Fail(error);
  }

  platform::StandardErrorMessageBoxes boxes(kProgram);
  // The user's own copies of the settings count here too, as they do for the saver.
  const settings::SettingsFolders folders{
      dataFolder, platform::UserSettingsFolder(platform::ReadEnvironment())};
  settings::SaverOptions options;
  // Without options.xml the defaults of SaverOptions stand.
  if (fs::exists(dataFolder + "options.xml")) {
    settings::LoadOptions(options, folders, "options.xml", boxes);
  }
  if (sky) options.changeSkyDuring = 0;  // stay on the sky asked for

  tools::GlWindow window;
  error = window.Open(args.width, args.height);
  if (!error.empty()) return Fail(error);

  // The seed is fixed before the renderer is built, so the same value can be reported at the end.
  const std::uint32_t seed = args.seed.value_or(settings::ClockSeed());
  render::Renderer renderer(folders, options, boxes, window, seed);
  // The result of setting up the pixel format on the window tells the renderer whether it may use
  // the accumulation buffer.
  renderer.SetAccumAvailable(render::SetupPixelFormat(window.Dc(), window.Choice(), boxes));
  renderer.InitRenderer();
  if (sky) renderer.ReplaceScene(*sky);
  renderer.ResizeViewport(args.width, args.height);
  // A null scene here means that neither --sky nor the sky list gave one.
  if (renderer.CurrentScene() == nullptr) {
    return Fail("no sky to render: " + dataFolder + "defaultScenario.xml names none");
  }

  // Exactly width*height RGB bytes: a pack alignment of 1 below keeps rows unpadded, so a
  // 1281-pixel row takes 3843 bytes and is not rounded up to 3844.
  std::vector<unsigned char> bottomFirst(static_cast<std::size_t>(args.width) * args.height * 3);
  // Nothing of one frame's picture carries into the next, so frames drawn small move the scene
  // exactly as full-size ones.
  if (args.fast && args.frames > 1) renderer.ResizeViewport(16, 10);
  // With --fast every frame before the last is drawn at 16x10, and the viewport goes back to full
  // size just before the last frame, so the read covers width x height.
  for (int frame = 1; frame <= args.frames; ++frame) {
    if (frame == args.frames) {
      if (args.fast) renderer.ResizeViewport(args.width, args.height);
      // The hook is set only for the last frame, so the earlier frames are presented with no
      // readback.
      renderer.SetPresentHook([&] {
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, args.width, args.height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
      });
    }
    renderer.RenderFrame();
  }

  // glReadPixels gives the bottom row first and PNG wants the top row first, so row y of topFirst
  // is row height-1-y of the read; with a height of 800, row 0 comes from row 799.
  const std::size_t rowBytes = static_cast<std::size_t>(args.width) * 3;
  std::vector<unsigned char> topFirst(bottomFirst.size());
  for (int y = 0; y < args.height; ++y) {
    std::copy_n(&bottomFirst[(args.height - 1 - y) * rowBytes], rowBytes, &topFirst[y * rowBytes]);
  }
  error = tools::WritePng(args.out, args.width, args.height, topFirst);
  if (!error.empty()) return Fail(error);

  // With no --sky the path the sky list reports as its last pick is shown, and '?' stays when it
  // reports none.
  std::string shown = sky ? *sky : std::string("?");
  if (!sky) {
    settings::ScenarioList* list = renderer.Scenarios();
    if (list->LastPick() >= 0) shown = list->SkyPath(list->LastPick());
  }
  std::fprintf(stderr, "%s: wrote %s (%dx%d, sky %s, %d frames, seed %u)\n", kProgram,
               args.out.c_str(), args.width, args.height, shown.c_str(), args.frames,
               static_cast<unsigned>(seed));
  return 0;
}
