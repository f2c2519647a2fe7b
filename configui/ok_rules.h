// What the configuration window's OK does before it may close: insist on at least one enabled
// sky, then write the sky list and the options, in that order. Free of the dialog toolkit, so that
// its rules are tested without a display.
#pragma once

#include <functional>
#include <string>

namespace aerolume::platform {
class MessageBoxes;
}
namespace aerolume::settings {
struct SaverOptions;
class ScenarioList;
struct SettingsFolders;
}  // namespace aerolume::settings

namespace aerolume::configui {

// The "Configuration error" box's text: two runs of 25 blanks end its first two lines.
extern const char* const kNoSkyText;
inline constexpr const char* kNoSkyCaption = "Configuration error";
inline constexpr const char* kSaveFailedCaption = "Settings not saved";

enum class OkOutcome { Close, StayOpen };

struct OkRequest {
  settings::ScenarioList* skies;  // null when there is no sky list (no OpenGL)
  const settings::SaverOptions& options;
  const settings::SettingsFolders& folders;
  platform::MessageBoxes& boxes;
  // Checks every row of the sky list and enables every sky (the Clouds page's "All ON").
  std::function<void()> allOn;
};

// With no sky enabled the "Configuration error" box asks: Retry keeps the window open and writes
// nothing; any other answer enables every sky (if still none is). Then "defaultScenario.xml" and
// "options.xml" are written. When a file cannot be written a box names it and the reason, and the
// window stays open with the user's changes, so that they can try again or cancel.
OkOutcome ConfirmAndSave(const OkRequest& request);

}  // namespace aerolume::configui
