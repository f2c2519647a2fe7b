// The live preview on Windows: a WGL child window of the configuration window lying over the
// Clouds settings page's placeholder, drawing the saver's own sky with the saver's renderer on
// every tick of a 10 ms timer (id 1, armed again after each frame). The window's Preview button
// blows it up to the whole primary screen, in a pop-up of template 107 drawn by the same GL
// context, until a click, Escape or Enter.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "configui/clouds_settings.h"
#include "render/presenter.h"
#include "render/renderer.h"
#include "render/win32/frame_dump.h"

namespace aerolume::configui {

struct ConfigureContext;

class CRenderView final : public PreviewSky, private render::Presenter {
 public:
  // frameDump: AEROLUME_FRAME_DUMP's file, empty for none. The context outlives the view.
  CRenderView(ConfigureContext& context, const std::string& frameDump);
  ~CRenderView() override;
  CRenderView(const CRenderView&) = delete;
  CRenderView& operator=(const CRenderView&) = delete;

  // Makes the view, hidden, as a child of the configuration window, with its pixel format, a GL
  // context made current and the renderer's one-time set-up, which also reads the sky list. False
  // when the window cannot be made (the pixel format's and GL's failures are reported and leave a
  // view that draws nothing).
  bool Create(HWND dialog);
  HWND Handle() const { return view_; }

  // Lays the view over rect (the configuration window's client coordinates), on top of the tabs;
  // with resizeViewport the viewport follows its size.
  void Place(const RECT& rect, bool resizeViewport);
  void Show(bool shown);
  // The frame timer; frames are drawn also while the view is hidden.
  void StartTimer();
  // Covers the primary screen until a click, Escape or Enter; then the view is back over the
  // placeholder, shown or hidden as visibleAfterReturn says.
  void EnterFullScreen(bool visibleAfterReturn);
  bool FullScreen() const { return fullScreen_ != nullptr; }

  // The sky list, read by the renderer's set-up; null when OpenGL could not be set up.
  settings::ScenarioList* Scenarios() { return renderer_.Scenarios(); }

  // The sky shown, for the Clouds settings page.
  void ShowSky(const std::string& skyPath) override;
  void SetZSpeed(std::int32_t sliderValue) override;
  void SetXSpeed(std::int32_t sliderValue) override;

 private:
  static LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK FullScreenProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
  void OnTick();
  void OnDestroy();
  void LeaveFullScreen();
  // Makes the GL context current on the device context frames go to now.
  bool MakeTargetCurrent();
  void ResizeViewport(int width, int height);
  void Present() override;

  ConfigureContext& context_;
  render::Renderer renderer_;
  render::FrameDump frameDump_;
  HWND view_ = nullptr;
  HDC viewDc_ = nullptr;  // the view's own device context (its class has CS_OWNDC)
  HGLRC glContext_ = nullptr;
  HWND fullScreen_ = nullptr;  // the full-screen pop-up while it is up
  HDC fullScreenDc_ = nullptr;
  HDC targetDc_ = nullptr;  // where frames go: the view's or the pop-up's device context
  int targetWidth_ = 0, targetHeight_ = 0;
  bool visibleAfterReturn_ = false;
};

}  // namespace aerolume::configui
