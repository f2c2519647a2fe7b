// aerolume-bench: what the shipped skies cost, each figure next to its floor.
//
//   decode/SKY      libjpeg decoding of the sky's JPEG files, nothing else (floor of build)
//   build/SKY       building the SkyScene: decode, flip, upload, mipmaps, TGA, 1500-step warm-up
//   back_mipmaps/SKY  gluBuild2DMipmaps of the decoded background alone
//   back_mipmaps_pot/SKY  the same for the background already scaled to powers of two
//   back_upload/SKY   glTexImage2D of the decoded background at its own size, no mipmaps
//   update/SKY      one SkyScene::Update (20 cloud steps and the depth sort)
//   frame/SKY       Renderer::RenderFrame at 1280x720, the clouds cut to the part of their picture
//                   that can show (as the saver draws them)
//   frame_whole/SKY the same with every cloud quad drawn whole, as before that cut
//   frame_pairs/SKY one iteration of 25 pairs of frames, cut then whole, each timed on its own:
//                   counters cut_ms, whole_ms and ratio are the medians; as the two halves of a
//                   pair run a moment apart, the ratio holds up when the machine's load changes
//   fragments/SKY   one iteration; counters for the same 40 animation states, 25 frames apart:
//                   cloud fragments per frame that reach the blender (a GL_SAMPLES_PASSED query
//                   around the cloud draws), whole and cut, and those of them with opacity above 0
//                   (the least any cut could draw); the screen area the cloud quads cover and the
//                   cut clouds are drawn over, in whole screens; texture_bytes: every texture of
//                   the sky as uploaded
//   frame_back/SKY  clear, the background quad alone, swap
//   frame_floor     clear and swap: the floor of every frame
//
// Needs an X display (Xvfb works). The data folder is the build tree's unless --data=DIR is given.
// The clouds of every sky are placed from the same random draws in every run: seed 20240611 unless
// --seed=N is given.
#include <GL/glew.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/standard_error_message_boxes.h"
#include "platform/user_settings_folder.h"
#include "render/cloud_motion.h"
#include "render/cloud_shape.h"
#include "render/jpeg_reader.h"
#include "render/renderer.h"
#include "render/scene_description.h"
#include "render/sky_scene.h"
#include "render/sprite_quad.h"
#include "render/texture.h"
#include "settings/saver_options.h"
#include "settings/scenario_list.h"
#include "tools/bench/bare_decode.h"
#include "tools/bench/bench_summary.h"
#include "tools/snapshot/gl_window.h"

#include <GL/glu.h>
#include <GL/glx.h>

namespace aerolume::tools {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct BenchSky {
  std::string path;                // relative to the data folder
  std::vector<std::string> jpegs;  // every JPEG that building the scene decodes
  std::string backJpeg;
  std::string label;  // picture sizes
};

// Everything the benchmarks share; lives for the whole run of main.
struct Bench {
  std::string dataFolder;
  settings::SaverOptions options;
  platform::StandardErrorMessageBoxes boxes{"aerolume-bench"};
  GlWindow window;
  std::uint32_t seed = 20240611;
  std::unique_ptr<render::Renderer> renderer;
  std::vector<BenchSky> skies;
};

// Makes the sky at path the renderer's scene, from the same random draws in every run, so that its
// clouds are placed alike whatever the build or the hour.
void ShowSky(Bench& bench, const std::string& path) {
  bench.renderer->Random().Seed(bench.seed);
  render::respawnCount = 0;
  bench.renderer->ReplaceScene(path);
}

// Times upload() into a fresh texture name per iteration, finished on the GPU and freed again.
template <typename Upload>
void TimeTextureUploads(benchmark::State& state, Upload upload) {
  for (auto _ : state) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    upload();
    glFinish();
    glDeleteTextures(1, &name);
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The largest power of two not above n (n >= 1).
int PowerOfTwoAtMost(int n) {
  int p = 1;
  while (p * 2 <= n) p *= 2;
  return p;
}

// The screen area the scene's cloud quads cover, in whole screens, for the fixed camera (eye at
// z = 100, vertical field of view 100 degrees) and a kWidth x kHeight viewport.
double CloudCover(const render::SkyScene& scene) {
  const double tanHalf = std::tan(50.0 * M_PI / 180.0);
  const double aspect = static_cast<double>(kWidth) / kHeight;
  double cover = 0;
  for (const render::SpriteQuad* quad : scene.Clouds()) {
    if (quad == nullptr) continue;
    const double distance = 100.0 - quad->z;
    if (distance <= 0) continue;
    const double halfH = distance * tanHalf;
    const double halfW = halfH * aspect;
    auto clip = [](double v) { return std::clamp(v, -1.0, 1.0); };
    const double left = clip((quad->x - quad->width / 2) / halfW);
    const double right = clip((quad->x + quad->width / 2) / halfW);
    const double bottom = clip((quad->y - quad->height / 2) / halfH);
    const double top = clip((quad->y + quad->height / 2) / halfH);
    cover += (right - left) * (top - bottom) / 4.0;
  }
  return cover;
}

// The screen area the cut clouds are drawn over (the boxes SpriteQuad::DrawCut draws in), in
// whole screens; the camera is the frame routine's, set by the caller.
double CutCover(const render::SkyScene& scene) {
  const render::Texture* picture = scene.CloudTexture();
  if (picture == nullptr || picture->name == 0) return CloudCover(scene);
  GLint viewport[4];
  GLdouble modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const render::WindowBox clip{viewport[0], viewport[1], viewport[0] + viewport[2],
                               viewport[1] + viewport[3]};
  double pixels = 0;
  for (const render::SpriteQuad* quad : scene.Clouds()) {
    if (!(quad->a > 0)) continue;
    render::QuadOnWindow onWindow;
    double depth = 0;
    gluProject(quad->x - quad->width / 2, quad->y - quad->height / 2, quad->z, modelView,
               projection, viewport, &onWindow.x0, &onWindow.y0, &depth);
    gluProject(quad->x + quad->width / 2, quad->y + quad->height / 2, quad->z, modelView,
               projection, viewport, &onWindow.x1, &onWindow.y1, &depth);
    for (const render::WindowBox& box :
         picture->VisibleShape().CutBoxes(onWindow, clip, render::kCloudBandRows)) {
      pixels += static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0);
    }
  }
  return pixels / (static_cast<double>(viewport[2]) * viewport[3]);
}

// Fragments that pass to the blender while the scene's clouds are drawn with fill, as counted by
// GL (GL_SAMPLES_PASSED); the camera is the frame routine's. With onlyVisible an alpha test lets
// only the fragments with opacity above 0 through: those that can change a pixel, the least that
// any cut could draw.
double CloudFragments(const render::SkyScene& scene, render::CloudFill fill,
                      bool onlyVisible = false) {
  GLuint query = 0;
  glGenQueries(1, &query);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (onlyVisible) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
  }
  glBeginQuery(GL_SAMPLES_PASSED, query);
  scene.DrawClouds(fill);
  glEndQuery(GL_SAMPLES_PASSED);
  glDisable(GL_ALPHA_TEST);
  GLuint64 samples = 0;
  glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
  glDeleteQueries(1, &query);
  glLoadIdentity();
  return static_cast<double>(samples);
}

// Bytes of every texture of the scene as uploaded.
double TextureBytes(const render::SkyScene& scene) {
  double bytes = 0;
  for (const render::Texture* texture :
       {scene.BackTexture(), scene.SunTexture(), scene.CloudTexture(), scene.FadeTexture()}) {
    if (texture != nullptr) bytes += static_cast<double>(texture->UploadedBytes());
  }
  return bytes;
}

std::string SizeText(const std::string& path) {
  std::vector<unsigned char> pixels;
  const JpegSize size = DecodeJpeg(path, pixels);
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::vector<BenchSky> FindSkies(Bench& bench) {
  std::vector<BenchSky> skies;
  settings::ScenarioList* list = bench.renderer->Scenarios();
  for (std::int32_t i = 0; i < list->SkyCount(); ++i) {
    BenchSky sky;
    sky.path = list->SkyPath(i);
    const std::string folder = bench.dataFolder + sky.path + "/";
    const auto description = render::ReadSceneDescription(folder + "scene.xml", bench.boxes);
    if (!description) continue;
    if (description->back) {
      sky.backJpeg = folder + *description->back;
      sky.jpegs.push_back(sky.backJpeg);
      sky.label += "back " + SizeText(sky.backJpeg);
    }
    for (const auto& cloud : description->clouds) {
      if (cloud.file) sky.jpegs.push_back(folder + *cloud.file);
      if (cloud.alpha) sky.jpegs.push_back(folder + *cloud.alpha);
      if (cloud.file) sky.label += ", cloud " + SizeText(folder + *cloud.file);
    }
    skies.push_back(std::move(sky));
  }
  return skies;
}

using benchmark::State;

void TimeDecoding(State& state, const BenchSky& sky) {
  std::vector<unsigned char> pixels;
  for (auto _ : state) {
    for (const std::string& jpeg : sky.jpegs) benchmark::DoNotOptimize(DecodeJpeg(jpeg, pixels));
  }
  state.SetLabel(sky.label);
}

void TimeBuilding(State& state, const BenchSky& sky, const render::SceneContext& context) {
  for (auto _ : state) {
    render::SkyScene scene(sky.path, context);
    glFinish();  // the upload is part of the build, however the driver defers it
  }
}

void TimeBackMipmaps(State& state, Bench& bench, const BenchSky& sky) {
  const auto image = render::ReadJpeg(sky.backJpeg, bench.boxes);
  if (!image) return state.SkipWithError("background does not decode");
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  TimeTextureUploads(state, [&] {
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
                      image->pixels.data());
  });
}

void TimeBackMipmapsPowerOfTwo(State& state, Bench& bench, const BenchSky& sky) {
  const auto image = render::ReadJpeg(sky.backJpeg, bench.boxes);
  if (!image) return state.SkipWithError("background does not decode");
  const int width = PowerOfTwoAtMost(image->width);
  const int height = PowerOfTwoAtMost(image->height);
  std::vector<unsigned char> scaled(static_cast<std::size_t>(width) * height * 3);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gluScaleImage(GL_RGB, image->width, image->height, GL_UNSIGNED_BYTE, image->pixels.data(), width,
                height, GL_UNSIGNED_BYTE, scaled.data());
  TimeTextureUploads(state, [&] {
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGB, GL_UNSIGNED_BYTE, scaled.data());
  });
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

void TimeBackUpload(State& state, Bench& bench, const BenchSky& sky) {
  const auto image = render::ReadJpeg(sky.backJpeg, bench.boxes);
  if (!image) return state.SkipWithError("background does not decode");
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  TimeTextureUploads(state, [&] {
    glTexImage2D(GL_TEXTURE_2D, 0, 4, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image->pixels.data());
  });
}

void TimeUpdate(State& state, const BenchSky& sky, const render::SceneContext& context) {
  render::SkyScene scene(sky.path, context);
  for (auto _ : state) scene.Update();
}

void TimeFrames(State& state, Bench& bench, const BenchSky& sky, render::CloudFill fill) {
  ShowSky(bench, sky.path);
  bench.renderer->SetCloudFill(fill);
  for (auto _ : state) bench.renderer->RenderFrame();
  bench.renderer->SetCloudFill(render::CloudFill::VisiblePart);
}

void TimeFramePairs(State& state, Bench& bench, const BenchSky& sky) {
  ShowSky(bench, sky.path);
  constexpr int kPairs = 25;
  std::vector<double> cut, whole, ratio;
  auto timed = [&bench](render::CloudFill fill) {
    bench.renderer->SetCloudFill(fill);
    const auto start = std::chrono::steady_clock::now();
    bench.renderer->RenderFrame();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      cut.push_back(timed(render::CloudFill::VisiblePart));
      whole.push_back(timed(render::CloudFill::WholeQuads));
      ratio.push_back(cut.back() / whole.back());
    }
  }
  bench.renderer->SetCloudFill(render::CloudFill::VisiblePart);
  state.counters["cut_ms"] = Median(cut);
  state.counters["whole_ms"] = Median(whole);
  state.counters["ratio"] = Median(ratio);
}

void CountFragments(State& state, Bench& bench, const BenchSky& sky) {
  ShowSky(bench, sky.path);
  render::SkyScene& scene = *bench.renderer->CurrentScene();
  constexpr int kStates = 40, kStepsBetween = 25;
  double fragmentsWhole = 0, fragmentsPart = 0, fragmentsVisible = 0, coverWhole = 0, coverPart = 0;
  for (auto _ : state) {
    for (int i = 0; i < kStates; ++i) {
      for (int step = 0; step < kStepsBetween; ++step) scene.Update();
      fragmentsWhole += CloudFragments(scene, render::CloudFill::WholeQuads);
      fragmentsPart += CloudFragments(scene, render::CloudFill::VisiblePart);
      fragmentsVisible += CloudFragments(scene, render::CloudFill::VisiblePart, true);
      coverWhole += CloudCover(scene);
      glLoadIdentity();
      gluLookAt(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
      coverPart += CutCover(scene);
      glLoadIdentity();
    }
  }
  state.counters["fragments_whole"] = fragmentsWhole / kStates;
  state.counters["fragments_part"] = fragmentsPart / kStates;
  state.counters["fragments_visible"] = fragmentsVisible / kStates;
  state.counters["cover_whole"] = coverWhole / kStates;
  state.counters["cover_part"] = coverPart / kStates;
  state.counters["texture_bytes"] = TextureBytes(scene);
}

void TimeBackFrames(State& state, Bench& bench, const BenchSky& sky) {
  ShowSky(bench, sky.path);
  const render::SpriteQuad* back = bench.renderer->CurrentScene()->BackQuad();
  if (back == nullptr) return state.SkipWithError("sky has no background");
  const render::DeviceContext dc = bench.window.Dc();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glDisable(GL_BLEND);
    back->Draw();
    glFlush();
    glXSwapBuffers(dc.display, dc.drawable);
  }
}

void TimeFloorFrames(State& state, Bench& bench) {
  const render::DeviceContext dc = bench.window.Dc();
  for (auto _ : state) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    glXSwapBuffers(dc.display, dc.drawable);
  }
}

// Registers body as the benchmark prefix + the sky's path.
template <typename Body>
benchmark::internal::Benchmark* RegisterFor(const BenchSky& sky, const std::string& prefix,
                                            Body body) {
  return benchmark::RegisterBenchmark((prefix + sky.path).c_str(), std::move(body));
}

// One sky's benchmarks, in the order they run and are reported.
void RegisterSky(Bench& bench, const BenchSky& sky, const render::SceneContext& context) {
  using benchmark::kMicrosecond, benchmark::kMillisecond;
  RegisterFor(sky, "decode/", [&sky](State& state) {
    TimeDecoding(state, sky);
  })->Unit(kMillisecond);
  RegisterFor(sky, "build/", [&sky, context](State& state) { TimeBuilding(state, sky, context); })
      ->Unit(kMillisecond)
      ->UseRealTime();
  const std::pair<const char*, void (*)(State&, Bench&, const BenchSky&)> uploads[] = {
      {"back_mipmaps/", TimeBackMipmaps},
      {"back_mipmaps_pot/", TimeBackMipmapsPowerOfTwo},
      {"back_upload/", TimeBackUpload}};
  for (const auto& [prefix, body] : uploads) {
    RegisterFor(sky, prefix, [&sky, &bench, body = body](State& state) { body(state, bench, sky); })
        ->Unit(kMillisecond)
        ->UseRealTime();
  }
  RegisterFor(sky, "update/", [&sky, context](State& state) {
    TimeUpdate(state, sky, context);
  })->Unit(kMicrosecond);

  // The same frame routine with the clouds cut to their parts (as the saver draws them) and
  // drawn whole (as before), in one run.
  const std::pair<const char*, render::CloudFill> fills[] = {
      {"frame/", render::CloudFill::VisiblePart}, {"frame_whole/", render::CloudFill::WholeQuads}};
  for (const auto& [prefix, fill] : fills) {
    RegisterFor(sky, prefix,
                [&sky, &bench, fill = fill](State& state) { TimeFrames(state, bench, sky, fill); })
        ->Unit(kMillisecond)
        ->UseRealTime();
  }
  RegisterFor(sky, "frame_pairs/",
              [&sky, &bench](State& state) { TimeFramePairs(state, bench, sky); })
      ->Unit(kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  RegisterFor(sky, "fragments/",
              [&sky, &bench](State& state) { CountFragments(state, bench, sky); })
      ->Unit(kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  RegisterFor(sky, "frame_back/",
              [&sky, &bench](State& state) { TimeBackFrames(state, bench, sky); })
      ->Unit(kMillisecond)
      ->UseRealTime();
}

void Register(Bench& bench) {
  const render::SceneContext context{bench.dataFolder, bench.options, bench.boxes,
                                     bench.renderer->Random()};
  for (const BenchSky& sky : bench.skies) RegisterSky(bench, sky, context);
  benchmark::RegisterBenchmark("frame_floor",
                               [&bench](State& state) { TimeFloorFrames(state, bench); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// Takes --data=DIR out of the arguments before Google Benchmark sees them.
std::string TakeDataFolder(int& argc, char** argv) {
  std::string folder = AEROLUME_BENCH_DATA_FOLDER;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--data=", 7) == 0) {
      folder = argv[i] + 7;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Takes --seed=N out of the arguments into seed; false when N is not a whole 32-bit number.
bool TakeSeed(int& argc, char** argv, std::uint32_t& seed) {
  bool ok = true;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seed=", 7) == 0) {
      const char* text = argv[i] + 7;
      const char* end = text + std::strlen(text);
      const auto [stop, error] = std::from_chars(text, end, seed);
      ok = ok && error == std::errc() && stop == end && stop != text;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return ok;
}

}  // namespace
}  // namespace aerolume::tools

int main(int argc, char** argv) {
  using namespace aerolume;
  tools::Bench bench;
  bench.dataFolder = tools::TakeDataFolder(argc, argv);
  if (!tools::TakeSeed(argc, argv, bench.seed)) {
    std::fputs("aerolume-bench: --seed=N wants a whole number from 0 to 4294967295\n", stderr);
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  bench.options.changeSkyDuring = 0;  // frames must not change the sky under the measurement
  const std::string error = bench.window.Open(tools::kWidth, tools::kHeight);
  if (!error.empty()) {
    std::fprintf(stderr, "aerolume-bench: %s\n", error.c_str());
    return 1;
  }
  const settings::SettingsFolders folders{
      bench.dataFolder, platform::UserSettingsFolder(platform::ReadEnvironment())};
  bench.renderer = std::make_unique<render::Renderer>(folders, bench.options, bench.boxes,
                                                      bench.window, bench.seed);
  bench.renderer->SetAccumAvailable(
      render::SetupPixelFormat(bench.window.Dc(), bench.window.Choice(), bench.boxes));
  bench.renderer->InitRenderer();
  bench.renderer->ResizeViewport(tools::kWidth, tools::kHeight);
  bench.skies = tools::FindSkies(bench);
  if (bench.skies.empty()) {
    std::fprintf(stderr, "aerolume-bench: no skies in %sdefaultScenario.xml\n",
                 bench.dataFolder.c_str());
    return 1;
  }
  tools::Register(bench);

  tools::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::vector<std::string> paths;
  for (const auto& sky : bench.skies) paths.push_back(sky.path);
  reporter.PrintSummary(paths, tools::kWidth, tools::kHeight);
  benchmark::Shutdown();
  return 0;
}
