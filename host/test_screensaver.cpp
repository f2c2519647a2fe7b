/*
 * Supplies this program's saver hooks: the full-screen, preview and daemon windows all come from
 * the saver-window routines, and both frame hooks draw only through DrawFrameIfDue. The
 * constructor fills the folders and options that the renderer factory and the configuration window
 * work on.
 */
#include "host/test_screensaver.h"

#include "configui/configure_window.h"
#include "host/data_folder.h"
#include "platform/environment.h"
#include "platform/user_settings_folder.h"
#include "settings/options_file.h"
#include "ui_loader/dialogs.h"

namespace aerolume::host {

CTestScreensaver::CTestScreensaver(AppServices services, const RendererFactory& makeRenderer,
                                   TodayFunction today)
    : CScreensaverApp(services),
      folders_{{}, platform::UserSettingsFolder(services.environment)},
      today_(std::move(today)),
      frameLog_(services.environment.frameLog) {
  // The data folder is found before options.xml is read, and the renderer is made last so the
  // factory sees both; with no factory renderer_ stays empty.
  FindDataFolder(services_.keys, services_.boxes, folders_.data);
  settings::LoadOptions(options_, folders_, "options.xml", services_.boxes);
  if (makeRenderer) renderer_ = makeRenderer(folders_, options_);
}

platform::WindowHandle CTestScreensaver::CreateSaverWindow() {
  // The full-screen flag is set before the window is made; the preview hook clears it the same
  // way.
  saverState_.FullScreenMode = true;
  const platform::WindowHandle window = MakeSaverWindow(true, 0);
  // m_bActive is raised only when a window exists; each end hook lowers it.
  if (window) m_bActive = true;
  return window;
}

void CTestScreensaver::OnSaverFrame() { DrawFrameIfDue(); }

void CTestScreensaver::OnSaverEnd() {
  if (m_bActive) m_bActive = false;
}

void CTestScreensaver::DoConfigure() {
  const configui::ConfigureServices services{
      folders_, options_, services_.boxes, services_.system,
      [this](std::int64_t due, std::int64_t presented) { frameLog_.Record(due, presented); }};
  // The window lives in the dialog module, loaded only now. When it cannot open, one line on
  // standard error says why and the status is 1.
  if (!ui_loader::RunConfigureWindow(services_.environment, services)) exitStatus_ = 1;
}

platform::WindowHandle CTestScreensaver::CreatePreviewWindow(platform::WindowHandle parent) {
  saverState_.FullScreenMode = false;
  const platform::WindowHandle window = MakeSaverWindow(false, parent);
  if (window) m_bActive = true;
  return window;
}

void CTestScreensaver::OnPreviewFrame() { DrawFrameIfDue(); }

platform::WindowHandle CTestScreensaver::CreateHackWindow(platform::WindowHandle target) {
  const platform::WindowHandle window = MakeHackWindow(target);
  if (window) m_bActive = true;
  return window;
}

std::int64_t CTestScreensaver::MillisecondsUntilFrameDue() {
  // The wait is worked out from the time since start and the last frame's time.
  return host::MillisecondsUntilFrameDue(services_.system.MillisecondsSinceStart(),
                                         saverState_.LastFrameTime);
}

void CTestScreensaver::OnPreviewEnd() {
  if (m_bActive) m_bActive = false;
}

}  // namespace aerolume::host
