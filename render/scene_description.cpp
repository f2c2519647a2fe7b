/*
 * Turns a sky's scene.xml into a SceneDescription. The file is loaded through the settings XML
 * reader; the root's first Back and Sun children give their file attributes, and each entry under
 * Clouds gives its file and alpha attributes.
 */
#include "render/scene_description.h"

#include "platform/message_boxes.h"
#include "settings/xml_document.h"
#include "settings/xml_file.h"

namespace aerolume::render {
namespace {

// The attribute's text, or nothing when the element (or the attribute) is missing.
std::optional<std::string> AttributeOf(const settings::XmlElement& element, const char* name) {
  // A missing Back, Sun or Cloud child arrives here as an empty element, so it gives nothing
  // rather than failing.
  if (!element) return std::nullopt;
  const char* value = element.Attribute(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<SceneDescription> ReadSceneDescription(const std::string& path,
                                                     platform::MessageBoxes& boxes) {
  settings::XmlDocument document;
  if (!settings::LoadXmlFile(document, path, boxes)) return std::nullopt;
  const settings::XmlElement root = document.FirstElement();
  if (!root) return std::nullopt;

  SceneDescription description;
  description.back = AttributeOf(root.FirstChildElement("Back"), "file");
  description.sun = AttributeOf(root.FirstChildElement("Sun"), "file");
  if (const settings::XmlElement clouds = root.FirstChildElement("Clouds")) {
    // NextSiblingElement is called without a name, so it walks every following element and
    // non-Cloud siblings become entries too.
    for (settings::XmlElement cloud = clouds.FirstChildElement("Cloud"); cloud;
         cloud = cloud.NextSiblingElement()) {
      description.clouds.push_back({AttributeOf(cloud, "file"), AttributeOf(cloud, "alpha")});
    }
  }
  return description;
}

}  // namespace aerolume::render
