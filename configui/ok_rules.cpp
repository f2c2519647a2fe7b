#include "configui/ok_rules.h"

#include "platform/message_boxes.h"
#include "settings/options_file.h"
#include "settings/save_error.h"
#include "settings/scenario_list.h"

namespace aerolume::configui {

namespace {

void ReportSaveFailure(platform::MessageBoxes& boxes, const settings::SaveError& error) {
  boxes.Show(kSaveFailedCaption,
             "Your settings could not be saved to\n" + error.path + "\n\nReason: " + error.reason +
                 "\n\nYour changes are kept: try again with OK, or leave without saving with "
                 "Cancel.",
             platform::Buttons::Ok, platform::Icon::Error);
}

}  // namespace

// The blanks are part of the text: 25 after each of the first two lines.
const char* const kNoSkyText =
    "At least one sky and scenario must be selected.                         \n\n"
    " Press RETRY to select scenes manually                         \n"
    " or CANCEL to restore default settings.";

OkOutcome ConfirmAndSave(const OkRequest& request) {
  settings::ScenarioList* skies = request.skies;
  const auto enabled = [&] { return skies ? skies->CountEnabledSkies() : 0; };
  if (enabled() == 0) {
    const platform::Answer answer = request.boxes.Show(
        kNoSkyCaption, kNoSkyText, platform::Buttons::RetryCancel, platform::Icon::Question);
    if (answer == platform::Answer::Retry) return OkOutcome::StayOpen;
    if (enabled() == 0 && request.allOn) request.allOn();
  }

  settings::SaveError error;
  // A list that holds no sky has nothing to write back (it was not read, or names no sky).
  if (skies && skies->SkyCount() > 0 &&
      !skies->Save(request.folders, "defaultScenario.xml", &error)) {
    ReportSaveFailure(request.boxes, error);
    return OkOutcome::StayOpen;
  }
  if (!settings::SaveOptions(request.options, request.folders, "options.xml", &error)) {
    ReportSaveFailure(request.boxes, error);
    return OkOutcome::StayOpen;
  }
  return OkOutcome::Close;
}

}  // namespace aerolume::configui
