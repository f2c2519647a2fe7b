// Loading a document from what is not a readable regular file, by POSIX's means (a pipe, the
// permission bits); the Windows build's counterpart is in win32/settings_files_test.cpp.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "settings/xml_document.h"
#include "tests/settings/temp_folder.h"
#include "tests/settings/without_root.h"

namespace aerolume::settings {
namespace {

TEST(XmlDocument, LoadsOnlyRegularFilesItCanRead) {
  testing::TempFolder folder;
  XmlDocument document;
  const std::string file = folder.PathOf("file.xml");
  testing::WriteText(file, "<r a=\"1\"/>");
  ASSERT_TRUE(document.Load(file));
  EXPECT_STREQ(document.FirstElement().Attribute("a"), "1");

  EXPECT_FALSE(document.Load(folder.PathOf("missing.xml")));
  EXPECT_FALSE(document.FirstElement());
  EXPECT_FALSE(document.Load(folder.DataDir()));

  // A pipe in place of the file must not wait for a writer that never comes.
  const std::string pipe = folder.PathOf("pipe.xml");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto loaded = std::async(std::launch::async, [&pipe] { return XmlDocument().Load(pipe); });
  ASSERT_EQ(loaded.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_FALSE(loaded.get());

  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  ASSERT_EQ(::chmod(folder.Root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.DataDir().c_str(), 0755), 0);
  const std::optional<bool> unreadableLoaded =
      testing::RunWithoutRoot([&file] { return XmlDocument().Load(file); });
  if (!unreadableLoaded) GTEST_SKIP() << "could not give up root to make a file unreadable";
  EXPECT_FALSE(*unreadableLoaded);
}

}  // namespace
}  // namespace aerolume::settings
