/*
 * Loads and saves a SaverOptions record as XML, with one table naming each element and the field
 * it fills. Loading reads the file chosen by SettingsPathToRead and applies each matching child of
 * the first element to its field. Saving builds a new document with an OPTIONS root, one element
 * per table row, then a Date element, and hands it to SaveSettingsFile.
 */
#include "settings/options_file.h"

#include <cstdint>

#include "settings/integer_rule.h"
#include "settings/settings_location.h"
#include "settings/xml_document.h"
#include "settings/xml_file.h"

namespace aerolume::settings {
namespace {

// One option stored as the "v" attribute of its own element, in file order.
struct ValueOption {
  const char* element;
  // A pointer to member, so one loop can both read into and write from each field through
  // options.*field.
  std::int32_t SaverOptions::*field;
  // Passed to ApplyIntegerRule only when the element exists; an absent element leaves the field
  // alone whatever this holds.
  std::int32_t fallbackWithoutValue;
};

// Saving writes the elements in this order. Loading finds each one by name, so order in the file
// does not matter, and only the first element of a name is read.
constexpr ValueOption kValueOptions[] = {
    {"KeepAspect_1_6", &SaverOptions::KeepAspect_1_6, 0},
    {"SoundsEnabled", &SaverOptions::SoundsEnabled, 0},
    {"DoNotUseAccumBuffer", &SaverOptions::DoNotUseAccumBuffer, 0},
    {"SleepEnabled", &SaverOptions::SleepEnabled, 1},
    {"IgnoreMouseMove", &SaverOptions::IgnoreMouseMove, 1},
    {"RunCount", &SaverOptions::RunCount, 0},
    {"xSpeed", &SaverOptions::xSpeed, 0},
    {"zSpeed", &SaverOptions::zSpeed, 0},
    {"changeSkyAtStartUp", &SaverOptions::changeSkyAtStartUp, 0},
    {"changeSkyDuring", &SaverOptions::changeSkyDuring, 0},
    {"changeFrequency", &SaverOptions::changeFrequency, 0},
};

}  // namespace

bool LoadOptions(SaverOptions& options, const SettingsFolders& folders, const std::string& fileName,
                 platform::MessageBoxes& boxes) {
  XmlDocument document;
  if (!LoadXmlFile(document, SettingsPathToRead(folders, fileName), boxes)) return false;
  // The root's name is not checked: the first element holds the options whatever it is called.
  const XmlElement root = document.FirstElement();
  // A file with no element at all still counts as read, and every option keeps its value.
  if (!root) return true;
  for (const ValueOption& option : kValueOptions) {
    if (const XmlElement element = root.FirstChildElement(option.element)) {
      ApplyIntegerRule(element.Attribute("v"), option.fallbackWithoutValue, options.*option.field);
    }
  }
  // Day and Month share one element, so a missing Date leaves both unchanged.
  if (const XmlElement date = root.FirstChildElement("Date")) {
    ApplyIntegerRule(date.Attribute("Day"), 0, options.Day);
    ApplyIntegerRule(date.Attribute("Month"), 0, options.Month);
  }
  return true;
}

bool SaveOptions(const SaverOptions& options, const SettingsFolders& folders,
                 const std::string& fileName, SaveError* error) {
  XmlDocument document;
  document.AppendDeclaration("1.0");
  XmlElement root = document.AppendElement("OPTIONS");
  for (const ValueOption& option : kValueOptions) {
    root.AppendElement(option.element).SetAttribute("v", options.*option.field);
  }
  XmlElement date = root.AppendElement("Date");
  date.SetAttribute("Day", options.Day);
  date.SetAttribute("Month", options.Month);
  return SaveSettingsFile(document, folders, fileName, error);
}

}  // namespace aerolume::settings
