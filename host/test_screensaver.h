// The concrete saver: the one application object of the process and the records it keeps.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/closing_prompts.h"
#include "host/frame_pump.h"
#include "host/saver_renderer.h"
#include "host/saver_window.h"
#include "host/screensaver_app.h"
#include "settings/saver_options.h"
#include "settings/settings_folders.h"

namespace aerolume::host {

class CTestScreensaver : public CScreensaverApp {
 public:
  // Makes the renderer once the settings' folders and the options are known; both outlive it.
  using RendererFactory = std::function<std::unique_ptr<SaverRenderer>(
      const settings::SettingsFolders& folders, settings::SaverOptions& options)>;

  // Finds the data folder, then reads "options.xml": the first things the program does. The
  // user's folder of settings and the frame log come from the services' environment. Without a
  // renderer factory the saver windows are made and run but nothing is drawn in them.
  explicit CTestScreensaver(AppServices services, const RendererFactory& makeRenderer = {},
                            TodayFunction today = TodayFromLocalTime);

  const settings::SettingsFolders& Folders() const { return folders_; }
  // The process's exit status once the mode has run: 1 when the configuration window could not
  // open, otherwise 0. (A daemon's run returns its own status from RunHack.)
  int ExitStatus() const { return exitStatus_; }
  settings::SaverOptions& Options() { return options_; }

  // The saver window (saver_window.cpp).
  std::string RegisterSaverClass();
  platform::WindowHandle MakeSaverWindow(bool fullScreen, platform::WindowHandle parent);
  platform::WindowHandle MakeHackWindow(platform::WindowHandle target);
  void SaverWindowProc(const platform::WindowMessage& message);
  // Draws a frame when more than 10 ms have passed since the last one.
  void DrawFrameIfDue();

 protected:
  platform::WindowHandle CreateSaverWindow() override;
  void OnSaverFrame() override;
  void OnSaverEnd() override;
  void OnSaverResume() override {}
  void DoConfigure() override;
  platform::WindowHandle CreatePreviewWindow(platform::WindowHandle parent) override;
  void OnPreviewFrame() override;
  void OnPreviewEnd() override;
  void OnPreviewResume() override {}
  platform::WindowHandle CreateHackWindow(platform::WindowHandle target) override;
  std::string GetMakerName() override { return "Brightfold"; }
  std::int64_t MillisecondsUntilFrameDue() override;

  platform::WindowHandle m_hSaverWnd = 0;
  bool m_bActive = false;
  SaverWindowState saverState_;

 private:
  // Steps of the saver window (saver_window.cpp).
  void RunCreationSequence(platform::WindowHandle window, bool fullScreen);
  // Closing by key, button or movement: the prompts, then the window closes.
  void CloseByUser(platform::WindowHandle window);

  // The installation's data folder (ending with "/"; empty until found) and the user's folder.
  settings::SettingsFolders folders_;
  settings::SaverOptions options_;
  std::unique_ptr<SaverRenderer> renderer_;
  TodayFunction today_;
  FrameLog frameLog_;
  int exitStatus_ = 0;
};

}  // namespace aerolume::host
