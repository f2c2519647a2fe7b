/*
 * Turns the Clouds page's control values into saver options and sky flags, and passes speed and
 * sky changes on to the preview. The getters place the controls from the stored options, clamped
 * to each slider's range. Each take-over writes the option first and then tells the preview. Every
 * use of skies_ is checked for null, so without a sky list there are no rows and sky changes do
 * nothing.
 */
#include "configui/clouds_settings.h"

#include <algorithm>
#include <cstddef>

#include "settings/saver_options.h"
#include "settings/scenario_list.h"

namespace aerolume::configui {

int SliderRange::Clamp(std::int32_t value) const {
  // Example: a stored zSpeed of 150 shows as 100 on kSpeedRange, and a changeFrequency of 0 shows
  // as 1 on kFrequencyRange; the stored value itself is left as it is.
  return std::clamp<std::int32_t>(value, min, max);
}

CloudsSettings::CloudsSettings(settings::SaverOptions& options, settings::ScenarioList* skies,
                               PreviewSky& preview)
    : options_(options), skies_(skies), preview_(preview) {}

int CloudsSettings::SpeedPosition() const { return kSpeedRange.Clamp(options_.zSpeed); }
int CloudsSettings::DirectionPosition() const { return kDirectionRange.Clamp(options_.xSpeed); }
int CloudsSettings::FrequencyPosition() const {
  return kFrequencyRange.Clamp(options_.changeFrequency);
}
bool CloudsSettings::RandomSkyChecked() const { return options_.changeSkyAtStartUp != 0; }
bool CloudsSettings::ChangeSkyChecked() const { return options_.changeSkyDuring != 0; }
bool CloudsSettings::FrequencyEnabled() const { return options_.changeSkyDuring != 0; }

std::vector<CloudsSettings::Row> CloudsSettings::Rows() const {
  std::vector<Row> rows;
  if (!skies_) return rows;
  for (std::int32_t i = 0; i < skies_->SkyCount(); ++i) {
    rows.push_back({skies_->SkyPath(i), skies_->IsSkyEnabled(i)});
  }
  return rows;
}

void CloudsSettings::SpeedReleased(int speedPosition, int directionPosition) {
  options_.zSpeed = speedPosition;
  preview_.SetZSpeed(options_.zSpeed);
  // The direction is stored and applied again after every speed change, from the direction
  // slider's current position.
  DirectionReleased(directionPosition);
}

void CloudsSettings::DirectionReleased(int directionPosition) {
  options_.xSpeed = directionPosition;
  preview_.SetXSpeed(options_.xSpeed);
}

void CloudsSettings::FrequencyReleased(int position) { options_.changeFrequency = position; }

bool CloudsSettings::ChangeSkyClicked(bool checked) {
  options_.changeSkyDuring = checked ? 1 : 0;
  return FrequencyEnabled();
}

void CloudsSettings::RandomSkyClicked(bool checked) {
  options_.changeSkyAtStartUp = checked ? 1 : 0;
}

void CloudsSettings::SkySelected(int row, const std::vector<bool>& marks) {
  if (!skies_ || row < 0 || row >= skies_->SkyCount()) return;
  preview_.ShowSky(skies_->SkyPath(row));
  // Only as many flags are copied as both the list and marks hold: with 5 skies and 3 marks, skies
  // 3 and 4 keep their flags.
  const auto count =
      static_cast<std::int32_t>(std::min<std::size_t>(skies_->SkyCount(), marks.size()));
  for (std::int32_t i = 0; i < count; ++i) skies_->SetSkyEnabled(i, marks[i] ? 1 : 0);
}

std::vector<bool> CloudsSettings::SetAll(bool on) {
  std::vector<bool> marks;
  if (!skies_) return marks;
  for (std::int32_t i = 0; i < skies_->SkyCount(); ++i) {
    skies_->SetSkyEnabled(i, on ? 1 : 0);
    marks.push_back(on);
  }
  return marks;
}

}  // namespace aerolume::configui
