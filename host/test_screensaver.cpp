#include "host/test_screensaver.h"

#include "host/data_folder.h"
#include "platform/environment.h"
#include "platform/user_settings_folder.h"
#include "settings/options_file.h"

namespace aerolume::host {

CTestScreensaver::CTestScreensaver(AppServices services, const RendererFactory& makeRenderer,
                                   TodayFunction today)
    : CScreensaverApp(services),
      folders_{{}, platform::UserSettingsFolder(services.environment)},
      today_(std::move(today)),
      frameLog_(services.environment.frameLog) {
  FindDataFolder(services_.keys, services_.boxes, folders_.data);
  settings::LoadOptions(options_, folders_, "options.xml", services_.boxes);
  if (makeRenderer) renderer_ = makeRenderer(folders_, options_);
}

platform::WindowHandle CTestScreensaver::CreateSaverWindow() {
  saverState_.FullScreenMode = true;
  const platform::WindowHandle window = MakeSaverWindow(true, 0);
  if (window) m_bActive = true;
  return window;
}

void CTestScreensaver::OnSaverFrame() { DrawFrameIfDue(); }

void CTestScreensaver::OnSaverEnd() {
  if (m_bActive) m_bActive = false;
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
  return host::MillisecondsUntilFrameDue(services_.system.MillisecondsSinceStart(),
                                         saverState_.LastFrameTime);
}

void CTestScreensaver::OnPreviewEnd() {
  if (m_bActive) m_bActive = false;
}

}  // namespace aerolume::host
