/*
 * Builds the data folder's path from the install directory read through the key store. It falls
 * back from the machine hive to the user hive, with error boxes along the way.
 */
#include "host/data_folder.h"

#include "platform/file_names.h"
#include "platform/key_store.h"
#include "platform/message_boxes.h"

namespace aerolume::host {

void FindDataFolder(const platform::KeyStore& keys, platform::MessageBoxes& boxes,
                    std::string& dataFolder) {
  using platform::KeyHive;
  std::optional<std::string> dir = keys.ReadDir(KeyHive::LocalMachine);
  // The first box is shown even when the user's key does have the directory.
  if (!dir) {
    dir = keys.ReadDir(KeyHive::CurrentUser);
    boxes.Show("Error",
               "HKEY_LOCAL_MACHINE Registry not found! Please reinstall Aerolume Screen Saver");
    if (!dir) {
      boxes.Show("Error", "Registry not found! Please reinstall Aerolume Screen Saver");
      return;
    }
  }
  // For example, a Dir of D:\Sky on Windows gives D:\Sky\data\.
  dataFolder = *dir + platform::kPathSeparator + "data" + platform::kPathSeparator;
}

}  // namespace aerolume::host
