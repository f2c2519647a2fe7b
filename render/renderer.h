// The outer face of the sky renderer: one-time GL set-up, viewport and the frame routine. One
// instance per process, owned by whoever owns the window it draws in; everything runs on the UI
// thread with the GL context current. The renderer handles no window events and knows no window
// system: it draws each frame and hands it to that owner's presenter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/presenter.h"
#include "render/sky_scene.h"
#include "render/viewport_layout.h"
#include "settings/random_source.h"
#include "settings/settings_folders.h"

namespace aerolume::platform {
class MessageBoxes;
}
namespace aerolume::settings {
struct SaverOptions;
class ScenarioList;
}  // namespace aerolume::settings

namespace aerolume::render {

class StartLog;

class Renderer {
 public:
  // The skies, their list and the shaders come from folders (the list may be the user's own
  // copy); options, boxes and presenter outlive the renderer. Every random draw (sky picks, cloud
  // places and re-entries) comes from one source started at randomSeed: the saver gives
  // settings::ClockSeed(), a tool that must repeat a picture gives its own.
  Renderer(const settings::SettingsFolders& folders, settings::SaverOptions& options,
           platform::MessageBoxes& boxes, Presenter& presenter, std::uint32_t randomSeed);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Whether the window's pixel format came with an accelerated accumulation buffer, as the
  // platform's pixel-format set-up answers it (on X11 render/linux/glx_setup.h, which also shows
  // the boxes of a format that failed); taken to be there until told otherwise.
  void SetAccumAvailable(bool available) { accumAvailable_ = available; }

  // One-time set-up with the context current: sky list, first scene, fixed GL state, GLEW and the
  // OpenGL 2.0 line. The sky list is created on the first call only, so that whoever holds it keeps
  // a valid list. The ripple program, which no frame draws with, is prepared after the first frame
  // that shows the sky, so that it does not delay that frame.
  void InitRenderer();
  // Viewport and projection for a client size; with KeepAspect_1_6 the picture keeps 1.6 : 1 and
  // is centred vertically. A client without area gets an empty viewport and no projection.
  void ResizeViewport(std::int32_t width, std::int32_t height);
  // The same for a window that shows the sky in several areas (one per monitor): each frame draws
  // the same scene in each area, with the rule above applied per area. No areas, or one that
  // fills the window, is ResizeViewport.
  void ResizeViewports(std::int32_t width, std::int32_t height,
                       const std::vector<ViewportArea>& areas);
  // Draws and animates one frame and hands it to the presenter; changes the sky at the end of a
  // fade-out.
  void RenderFrame();
  // Releases the current scene; the sky list stays.
  void ShutdownRenderer();
  // Shows the sky at skyPath from now on (the configuration page's choice); skyFrame runs on.
  void ReplaceScene(const std::string& skyPath);

  // Called at the end of every frame, just before it is presented: the back buffer then holds
  // the finished picture. Tools and tests read pixels here.
  void SetPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }
  // Where the steps of the start are marked (the first scene's pictures, the first frames, the
  // ripple program); none by default. The log outlives the renderer.
  void SetStartLog(StartLog* log) { startLog_ = log; }
  // How the clouds are drawn; the part that can show unless the benchmark or a test compares.
  void SetCloudFill(CloudFill fill) { cloudFill_ = fill; }

  std::int32_t SkyFrame() const { return skyFrame_; }
  bool AccumAvailable() const { return accumAvailable_; }
  unsigned int RippleProgram() const { return rippleProgram_; }     // 0 until prepared
  settings::ScenarioList* Scenarios() { return scenarios_.get(); }  // null before InitRenderer
  // The source of every random draw; tools and tests seed it again to build a scene alike.
  settings::RandomSource& Random() { return random_; }
  SkyScene* CurrentScene() { return scene_.get(); }  // null when none
  const SkyScene* CurrentScene() const { return scene_.get(); }

 private:
  // Releases the current scene, then builds the sky at path (none: no scene) and makes it current
  // unless someone replaced or released the scene while it was being built.
  void InstallScene(const std::optional<std::string>& path);
  bool SkyChangesOn();
  void Present();
  // Viewport and projection of one layout; nothing for an empty one.
  static void ApplyLayout(const ViewportLayout& layout);
  void ClearAccumulation();
  // Draws the scene and its fade into each area, then reports whether the fade-out ended (if
  // changes are on).
  bool DrawInAreas(SkyScene& scene, bool fullyFaded, bool skyChanges);
  // The scene in the current viewport, unless a fully opaque fade is to cover all of it.
  void DrawScene(SkyScene& scene, bool fullyFaded);
  static bool FadeCoversViewport(const SkyScene& scene);
  // After a frame is presented: marks the first frames and prepares the ripple program once a
  // frame has shown the sky (or there was no sky to show).
  void AfterPresent(bool drewScene, bool fullyFaded);
  void Mark(const std::string& what);  // in the start log, when there is one

  settings::SettingsFolders folders_;
  settings::SaverOptions& options_;
  platform::MessageBoxes& boxes_;
  Presenter& presenter_;
  settings::RandomSource random_;

  std::unique_ptr<SkyScene> scene_;
  std::unique_ptr<settings::ScenarioList> scenarios_;
  std::int32_t skyFrame_ = 0;
  bool accumAvailable_ = true;
  unsigned int rippleProgram_ = 0;
  bool ripplePending_ = false;  // OpenGL 2.0 is there and the program is still to be prepared
  CloudFill cloudFill_ = CloudFill::VisiblePart;
  StartLog* startLog_ = nullptr;
  std::int64_t framesPresented_ = 0;
  bool skyShown_ = false;

  bool viewportEmpty_ = false;  // the client has no area: nothing reaches the screen
  // One layout per area of a window showing the sky several times; empty for one viewport.
  std::vector<ViewportLayout> areaLayouts_;
  std::vector<ViewportArea> areas_;
  std::int32_t windowHeight_ = 0;
  int framesInProgress_ = 0;           // above 1 while a frame runs inside another one
  std::uint64_t sceneGeneration_ = 0;  // counts every release of the current scene
  std::function<void()> presentHook_;
};

}  // namespace aerolume::render
