// GLEW's header must come before any other GL header.
#include <GL/glew.h>

#include "render/renderer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/message_boxes.h"
#include "render/fade_schedule.h"
#include "render/ripple_program.h"
#include "render/sky_scene.h"
#include "render/start_log.h"
#include "settings/saver_options.h"
#include "settings/scenario_list.h"

#include <GL/glu.h>

namespace aerolume::render {

namespace {

constexpr double kFieldOfView = 100.0;
constexpr double kNear = 0.0;  // maps every depth in front of the eye to the far plane
constexpr double kFar = 100.0;

// Counts a frame in progress for as long as it runs, even when a message box loop nests another.
class FrameScope {
 public:
  explicit FrameScope(int& counter) : counter_(counter) { ++counter_; }
  ~FrameScope() { --counter_; }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  int& counter_;
};

}  // namespace

Renderer::Renderer(const settings::SettingsFolders& folders, settings::SaverOptions& options,
                   platform::MessageBoxes& boxes, Presenter& presenter, std::uint32_t randomSeed)
    : folders_(folders),
      options_(options),
      boxes_(boxes),
      presenter_(presenter),
      random_(randomSeed) {}

Renderer::~Renderer() = default;

void Renderer::InitRenderer() {
  if (!scenarios_) {
    scenarios_ = std::make_unique<settings::ScenarioList>();
    scenarios_->Load(folders_, "defaultScenario.xml", boxes_);
  }
  Mark("sky list read");
  const auto firstSky = scenarios_->PickRandomSkyPath(random_);
  InstallScene(firstSky);
  Mark("first scene built: " + firstSky.value_or("no sky"));

  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glShadeModel(GL_FLAT);
  glEnable(GL_COLOR_MATERIAL);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  glewInit();
  ripplePending_ = glewIsSupported("GL_VERSION_2_0");
  std::fputs(ripplePending_ ? "Ready for OpenGL 2.0\n" : "OpenGL 2.0 not supported\n", stdout);
  std::fflush(stdout);
  Mark("GL state set, GLEW ready");
}

void Renderer::ResizeViewport(std::int32_t width, std::int32_t height) {
  areaLayouts_.clear();
  areas_.clear();
  windowHeight_ = height;
  const ViewportLayout layout =
      LayOutViewport({0, 0, width, height}, height, options_.KeepAspect_1_6 != 0);
  // A client without area (a minimised or collapsed window) gets no projection: its aspect
  // would divide by zero, and there is nothing to draw into anyway.
  viewportEmpty_ = layout.empty;
  ApplyLayout(layout);
  ClearAccumulation();
}

void Renderer::ResizeViewports(std::int32_t width, std::int32_t height,
                               const std::vector<ViewportArea>& areas) {
  const bool wholeWindow =
      areas.empty() || (areas.size() == 1 && areas[0].x == 0 && areas[0].y == 0 &&
                        areas[0].width == width && areas[0].height == height);
  if (wholeWindow) {
    ResizeViewport(width, height);
    return;
  }
  areas_ = areas;
  windowHeight_ = height;
  areaLayouts_.clear();
  viewportEmpty_ = true;
  for (const ViewportArea& area : areas) {
    areaLayouts_.push_back(LayOutViewport(area, height, options_.KeepAspect_1_6 != 0));
    viewportEmpty_ = viewportEmpty_ && areaLayouts_.back().empty;
  }
  // The first area's projection stays set, so that whoever draws outside a frame sees it.
  ApplyLayout(areaLayouts_.front());
  ClearAccumulation();
}

void Renderer::ApplyLayout(const ViewportLayout& layout) {
  if (layout.empty) {
    glViewport(0, 0, 0, 0);
  } else {
    glViewport(static_cast<GLint>(layout.x), static_cast<GLint>(layout.y),
               static_cast<GLsizei>(layout.width), static_cast<GLsizei>(layout.height));
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (!layout.empty) gluPerspective(kFieldOfView, layout.aspect, kNear, kFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void Renderer::ClearAccumulation() {
  if (options_.DoNotUseAccumBuffer == 0 && accumAvailable_) {
    glClearAccum(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_ACCUM_BUFFER_BIT);
  }
}

void Renderer::RenderFrame() {
  FrameScope scope(framesInProgress_);
  // A frame that runs inside another (through the loop of a message box shown while a sky is
  // built) only clears and presents: the outer frame owns the scene until it is done with it.
  const bool nested = framesInProgress_ > 1;

  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gluLookAt(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  glDisable(GL_BLEND);

  bool drewScene = false, fullyFaded = false;
  if (SkyScene* scene = nested ? nullptr : scene_.get()) {
    // One animation step and one sky-change decision per frame, however many areas show it.
    scene->Update();
    const bool skyChanges = SkyChangesOn();
    drewScene = scene->HasQuads();
    if (skyChanges) {
      const FadeStep fade = FadeAtFrame(skyFrame_, options_.changeFrequency);
      fullyFaded = fade.fadeIn.value_or(0) >= 1 || fade.fadeOut.value_or(0) >= 1;
    }
    bool fadeOutEnded = false;
    if (areaLayouts_.empty()) {
      DrawScene(*scene, fullyFaded);
      fadeOutEnded = skyChanges && scene->StepFade(skyFrame_);
    } else {
      fadeOutEnded = DrawInAreas(*scene, fullyFaded, skyChanges);
    }
    if (fadeOutEnded) {
      InstallScene(scenarios_->PickRandomSkyPath(random_));
      skyFrame_ = 0;
    }
  }
  // Saturates instead of overflowing when sky changes stay off for months on end.
  if (skyFrame_ < std::numeric_limits<std::int32_t>::max()) ++skyFrame_;

  glPopMatrix();
  glFlush();
  Present();
  if (!nested) AfterPresent(drewScene, fullyFaded);
}

void Renderer::AfterPresent(bool drewScene, bool fullyFaded) {
  ++framesPresented_;
  const bool showedSky = drewScene && !fullyFaded;
  if (framesPresented_ == 1) {
    Mark(std::string("frame 1 presented") + (!drewScene   ? " without a sky"
                                             : fullyFaded ? " under the black of the fade-in"
                                                          : ""));
  }
  if (showedSky && !skyShown_) {
    skyShown_ = true;
    Mark("first sky frame presented: frame " + std::to_string(framesPresented_));
  }
  // A frame under a full fade is black whatever is prepared; wait for the one that shows the sky.
  if (ripplePending_ && (showedSky || !drewScene)) {
    ripplePending_ = false;
    rippleProgram_ = PrepareRippleProgram(folders_.data);
    Mark("ripple program prepared");
  }
}

void Renderer::Mark(const std::string& what) {
  if (startLog_ != nullptr) startLog_->Mark(what);
}

bool Renderer::DrawInAreas(SkyScene& scene, bool fullyFaded, bool skyChanges) {
  // Each area is cut out on its own: a picture kept at 1.6 : 1 reaches beyond its area's top and
  // bottom, which must not paint over a monitor above or below.
  GLfloat eyeView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, eyeView);
  glEnable(GL_SCISSOR_TEST);
  bool fadeOutEnded = false;
  for (std::size_t i = 0; i < areaLayouts_.size(); ++i) {
    const ViewportLayout& layout = areaLayouts_[i];
    if (layout.empty) continue;
    const ViewportArea& area = areas_[i];
    glScissor(area.x, windowHeight_ - (area.y + area.height), area.width, area.height);
    ApplyLayout(layout);
    glLoadMatrixf(eyeView);
    DrawScene(scene, fullyFaded);
    // Every area shows the same fade; the end it reports is the same for all of them.
    if (skyChanges) fadeOutEnded = scene.StepFade(skyFrame_);
  }
  glDisable(GL_SCISSOR_TEST);
  return fadeOutEnded;
}

// A sky's first frame and the last of its fade-out are black wherever the opaque fade quad lies,
// whatever is beneath; drawing the sky there is work for nothing. The quad covers the viewport
// unless that is far wider than 2.3 : 1, and then the sky still shows at the sides.
void Renderer::DrawScene(SkyScene& scene, bool fullyFaded) {
  if (fullyFaded && FadeCoversViewport(scene)) {
    glEnable(GL_BLEND);  // the fade is blended as it is after a drawn sky
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return;
  }
  scene.Draw(cloudFill_);
}

bool Renderer::FadeCoversViewport(const SkyScene& scene) {
  const SpriteQuad* fade = scene.FadeQuad();
  if (fade == nullptr) return false;
  GLint viewport[4];
  GLdouble modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, depth = 0;
  if (!gluProject(fade->x - fade->width / 2, fade->y - fade->height / 2, fade->z, modelView,
                  projection, viewport, &x0, &y0, &depth) ||
      !gluProject(fade->x + fade->width / 2, fade->y + fade->height / 2, fade->z, modelView,
                  projection, viewport, &x1, &y1, &depth)) {
    return false;
  }
  return std::min(x0, x1) <= viewport[0] && std::max(x0, x1) >= viewport[0] + viewport[2] &&
         std::min(y0, y1) <= viewport[1] && std::max(y0, y1) >= viewport[1] + viewport[3];
}

void Renderer::ShutdownRenderer() {
  ++sceneGeneration_;
  scene_.reset();
}

void Renderer::ReplaceScene(const std::string& skyPath) { InstallScene(skyPath); }

void Renderer::InstallScene(const std::optional<std::string>& path) {
  // The old scene goes before the new one is built: building can show a message box whose loop
  // runs frames, and those must not draw a scene that is on its way out.
  const std::uint64_t generation = ++sceneGeneration_;
  scene_.reset();
  if (!path) return;
  auto built = std::make_unique<SkyScene>(
      *path, SceneContext{folders_.data, options_, boxes_, random_, startLog_});
  // A replacement or shutdown during the build wins over this older request.
  if (generation == sceneGeneration_) scene_ = std::move(built);
}

bool Renderer::SkyChangesOn() {
  return scenarios_ && scenarios_->CountEnabledSkies() > 1 && options_.changeSkyDuring != 0;
}

void Renderer::Present() {
  if (presentHook_) presentHook_();
  presenter_.Present();
}

}  // namespace aerolume::render
