// What the Clouds settings page does with the user's changes, apart from its controls: the
// options and sky flags it takes over and what it asks of the live preview. Free of the dialog
// toolkit, so that its rules are tested without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace aerolume::settings {
struct SaverOptions;
class ScenarioList;
}  // namespace aerolume::settings

namespace aerolume::configui {

// The sky that the live preview shows, as the page acts on it.
class PreviewSky {
 public:
  virtual ~PreviewSky() = default;
  // Releases the sky shown and builds the one at skyPath (relative to the data folder).
  virtual void ShowSky(const std::string& skyPath) = 0;
  // Slider positions 0 to 100 for the shown sky's depth and sideways speeds; nothing without one.
  virtual void SetZSpeed(std::int32_t sliderValue) = 0;
  virtual void SetXSpeed(std::int32_t sliderValue) = 0;
};

struct SliderRange {
  int min;
  int max;
  int Clamp(std::int32_t value) const;
};
inline constexpr SliderRange kSpeedRange{0, 100};
inline constexpr SliderRange kDirectionRange{0, 100};
inline constexpr SliderRange kFrequencyRange{1, 9};

class CloudsSettings {
 public:
  // skies is null when the sky list could not be made (no OpenGL): the page then lists nothing.
  // All three outlive this.
  CloudsSettings(settings::SaverOptions& options, settings::ScenarioList* skies,
                 PreviewSky& preview);

  // Where the controls start. A stored value outside a slider's range shows at its nearest end
  // and stays stored until that slider is next taken over.
  int SpeedPosition() const;
  int DirectionPosition() const;
  int FrequencyPosition() const;
  bool RandomSkyChecked() const;
  bool ChangeSkyChecked() const;
  // The frequency slider is usable only while skies change.
  bool FrequencyEnabled() const;
  // One row per sky: its folder path and check mark, in the list's order.
  struct Row {
    std::string path;
    bool checked;
  };
  std::vector<Row> Rows() const;

  // Take-overs, each when the user has finished moving a slider (mouse or keyboard). The
  // direction applies after every speed change, because the sideways speed derives from the depth
  // speed.
  void SpeedReleased(int speedPosition, int directionPosition);
  void DirectionReleased(int directionPosition);
  void FrequencyReleased(int position);
  // Returns whether the frequency slider is enabled now.
  bool ChangeSkyClicked(bool checked);
  void RandomSkyClicked(bool checked);

  // A row was selected or its mark toggled: the preview shows that row's sky and every mark is
  // copied into the sky list. marks holds one entry per row.
  void SkySelected(int row, const std::vector<bool>& marks);
  // "All ON" and "All OFF": every sky enabled or disabled; the marks to show, one per row. The
  // preview keeps its sky.
  std::vector<bool> SetAll(bool on);

 private:
  settings::SaverOptions& options_;
  settings::ScenarioList* skies_;
  PreviewSky& preview_;
};

}  // namespace aerolume::configui
