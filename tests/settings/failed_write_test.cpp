// Saves whose system calls fail: each call of a save in turn, with ENOSPC, EIO and EACCES; a file
// system that is full; one that is read-only. Whatever fails, the old file stays byte for byte, no
// temporary file is left behind, and the save says so. A refusal (EACCES, a read-only file
// system) moves the file into the user's own copy instead.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fakes/recording_message_boxes.h"
#include "settings/options_file.h"
#include "settings/scenario_list.h"
#include "tests/settings/failing_calls.h"
#include "tests/settings/private_mount.h"
#include "tests/settings/temp_folder.h"

namespace aerolume::settings {
namespace {

using testing::Listing;
using testing::ReadText;
using testing::WriteText;

constexpr char kOldOptions[] =
    "<?xml version=\"1.0\" ?>\n<OPTIONS><RunCount v=\"33\"/></OPTIONS>\n";
constexpr char kOldList[] =
    "<?xml version=\"1.0\" ?>\n<SCENARIO><Scenes><Scene path=\"dawn\" enabled=\"1\"/>"
    "<Scene path=\"dusk\" enabled=\"1\"/><Scene path=\"storm\" "
    "enabled=\"1\"/></Scenes></SCENARIO>\n";

// Each write hands this much at most to the system, so that a save takes several writes.
constexpr std::size_t kWriteSize = 96;

struct SettingsFile {
  const char* name;
  const char* oldContent;
};

constexpr SettingsFile kFiles[] = {{"options.xml", kOldOptions}, {"defaultScenario.xml", kOldList}};

// A data folder holding both old files, and a save of fileName with changed values, ready to run.
// The data folder and, unless the user is homeless, the user's folder.
SettingsFolders FoldersOf(const testing::TempFolder& folder, bool homeless) {
  return homeless ? SettingsFolders{folder.DataFolder()} : folder.Folders();
}

// The sky list is read before any call is made to fail.
struct Scene {
  testing::TempFolder folder;
  SettingsFolders folders;
  std::function<bool(SaveError*)> save;

  Scene(const std::string& fileName, bool homeless) : folders(FoldersOf(folder, homeless)) {
    for (const SettingsFile& file : kFiles) WriteText(folder.PathOf(file.name), file.oldContent);
    if (fileName == "options.xml") {
      save = [this](SaveError* error) {
        SaverOptions options;
        options.RunCount = 34;
        return SaveOptions(options, folders, "options.xml", error);
      };
    } else {
      auto list = std::make_shared<ScenarioList>();
      platform::RecordingMessageBoxes boxes;
      if (!list->Load(folders, "defaultScenario.xml", boxes)) std::abort();
      list->SetSkyEnabled(1, 0);
      save = [this, list](SaveError* error) {
        return list->Save(folders, "defaultScenario.xml", error);
      };
    }
  }
};

class FailedWrites : public ::testing::Test {
 protected:
  void TearDown() override { testing::StopFailing(); }
};

TEST_F(FailedWrites, EachCallOfASaveFailsInTurn) {
  const int errors[] = {ENOSPC, EIO, EACCES};
  std::ostringstream table;
  table << "\n"
        << std::left << std::setw(32) << "call" << std::setw(12) << "ENOSPC" << std::setw(12)
        << "EIO" << std::setw(12) << "EACCES"
        << "EACCES, no home\n";

  for (const SettingsFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    // A save that succeeds, to learn its calls and what it writes.
    std::vector<std::string> calls;
    std::string newContent;
    {
      Scene scene(file.name, false);
      testing::LimitWrites(kWriteSize);
      testing::CountCalls();
      ASSERT_TRUE(scene.save(nullptr));
      calls = testing::CallSequence();
      testing::StopFailing();
      newContent = ReadText(scene.folder.PathOf(file.name));
    }
    ASSERT_GT(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("write#", 0) == 0; }),
              2);
    const auto rename = std::find(calls.begin(), calls.end(), "rename#1");
    ASSERT_NE(rename, calls.end());

    for (auto call = calls.begin(); call != calls.end(); ++call) {
      const bool afterRename = call > rename;
      const std::string function = call->substr(0, call->find('#'));
      const int nth = std::stoi(call->substr(call->find('#') + 1));
      table << std::setw(32) << std::string(file.name) + " " + *call;
      for (int variant = 0; variant < 4; ++variant) {
        const int error = errors[variant < 3 ? variant : 2];
        const bool homeless = variant == 3;
        SCOPED_TRACE(*call + " " + std::strerror(error) + (homeless ? ", no home" : ""));
        Scene scene(file.name, homeless);
        SaveError reported;
        testing::LimitWrites(kWriteSize);
        testing::FailNthCall(function, nth, error);
        const bool saved = scene.save(&reported);
        testing::StopFailing();

        const std::string dataPath = scene.folder.DataFolder() + "/" + file.name;
        const std::string dataContent = ReadText(scene.folder.PathOf(file.name));
        // No temporary is ever left in the data folder.
        EXPECT_EQ(Listing(scene.folder.DataDir()), "defaultScenario.xml\noptions.xml\n");
        const bool movesToUser = error == EACCES && !homeless && !afterRename;
        if (afterRename) {
          // The file is already replaced; a folder that cannot be synced does not undo that.
          EXPECT_TRUE(saved);
          EXPECT_EQ(dataContent, newContent);
          table << std::setw(12) << "saved";
        } else if (movesToUser) {
          EXPECT_TRUE(saved);
          EXPECT_EQ(dataContent, file.oldContent);
          EXPECT_EQ(ReadText(scene.folder.UserPathOf(file.name)), newContent);
          EXPECT_EQ(Listing(scene.folder.ConfigHome() + "/aerolume"),
                    std::string(file.name) + "\n");
          table << std::setw(12) << "user copy";
        } else {
          EXPECT_FALSE(saved);
          EXPECT_EQ(dataContent, file.oldContent);
          EXPECT_EQ(reported.path, dataPath);
          EXPECT_EQ(reported.reason, std::strerror(error));
          EXPECT_FALSE(std::filesystem::exists(scene.folder.ConfigHome()));
          table << std::setw(12) << "failed";
        }
      }
      table << "\n";
    }
  }
  table << "failed: the save reports the error, old file byte-identical, no temporary left\n"
           "user copy: written to $XDG_CONFIG_HOME/aerolume instead, old file byte-identical\n"
           "saved: the new file is in place (the call came after the rename)\n";
  std::cout << table.str();
}

// A full file system: the save fails and the old file stays. A full disk is no refusal, so the
// user's copy is not made.
TEST_F(FailedWrites, FullFileSystem) {
  for (const SettingsFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    testing::TempFolder folder;
    const std::optional<std::string> problems =
        testing::RunOnPrivateTmpfs(folder.DataDir(), "size=16k", [&]() -> std::string {
          for (const SettingsFile& each : kFiles)
            WriteText(folder.PathOf(each.name), each.oldContent);
          {
            std::ofstream filler(folder.PathOf("filler"), std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
                   filler.flush()) {
            }
          }
          const std::string before = Listing(folder.DataDir());
          SaveError error;
          bool saved = false;
          if (std::string(file.name) == "options.xml") {
            SaverOptions options;
            options.RunCount = 34;
            saved = SaveOptions(options, folder.Folders(), "options.xml", &error);
          } else {
            ScenarioList list;
            platform::RecordingMessageBoxes boxes;
            if (!list.Load(folder.Folders(), "defaultScenario.xml", boxes)) return "not read";
            list.SetSkyEnabled(0, 0);
            saved = list.Save(folder.Folders(), "defaultScenario.xml", &error);
          }
          std::string found;
          if (saved) found += "saved on a full file system; ";
          if (error.reason != std::strerror(ENOSPC)) found += "reason: " + error.reason + "; ";
          if (ReadText(folder.PathOf(file.name)) != file.oldContent) found += "old file changed; ";
          if (Listing(folder.DataDir()) != before) found += "left: " + Listing(folder.DataDir());
          if (std::filesystem::exists(folder.ConfigHome())) found += "user's copy made; ";
          return found;
        });
    if (!problems)
      GTEST_SKIP() << "no small file system can be mounted here (needs root or user "
                      "namespaces): the full-disk case is not checked";
    EXPECT_EQ(*problems, "");
  }
}

// A read-only file system: with a home, the user's copy is written instead; without one, the save
// fails with the system's reason. The old file stays either way.
TEST_F(FailedWrites, ReadOnlyFileSystem) {
  for (const bool homeless : {false, true}) {
    SCOPED_TRACE(homeless ? "no home" : "with a home");
    testing::TempFolder folder;
    const SettingsFolders folders = FoldersOf(folder, homeless);
    const std::optional<std::string> problems =
        testing::RunOnPrivateTmpfs(folder.DataDir(), "size=64k", [&]() -> std::string {
          for (const SettingsFile& each : kFiles)
            WriteText(folder.PathOf(each.name), each.oldContent);
          ScenarioList list;
          platform::RecordingMessageBoxes boxes;
          if (!list.Load(folders, "defaultScenario.xml", boxes)) return "not read";
          list.SetSkyEnabled(0, 0);
          if (::mount(nullptr, folder.DataDir().c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                      nullptr) != 0) {
            return std::string("remount: ") + std::strerror(errno);
          }
          SaverOptions options;
          options.RunCount = 34;
          SaveError optionsError, listError;
          const bool optionsSaved = SaveOptions(options, folders, "options.xml", &optionsError);
          const bool listSaved = list.Save(folders, "defaultScenario.xml", &listError);

          std::string found;
          for (const SettingsFile& each : kFiles) {
            if (ReadText(folder.PathOf(each.name)) != each.oldContent) found += "changed: ";
          }
          if (homeless) {
            if (optionsSaved || listSaved) found += "saved without a place to save; ";
            if (optionsError.reason != std::strerror(EROFS) ||
                listError.reason != optionsError.reason) {
              found += "reasons: " + optionsError.reason + ", " + listError.reason + "; ";
            }
          } else {
            if (!optionsSaved || !listSaved) found += "not saved: " + optionsError.reason + "; ";
            if (ReadText(folder.UserPathOf("options.xml")).find("<RunCount v=\"34\" />") ==
                std::string::npos) {
              found += "user's options wrong; ";
            }
            if (ReadText(folder.UserPathOf("defaultScenario.xml"))
                    .find("<Scene path=\"dawn\" enabled=\"0\" />") == std::string::npos) {
              found += "user's list wrong; ";
            }
          }
          return found;
        });
    if (!problems)
      GTEST_SKIP() << "no small file system can be mounted here (needs root or user "
                      "namespaces): the read-only file system is not checked";
    EXPECT_EQ(*problems, "");
  }
}

}  // namespace
}  // namespace aerolume::settings
