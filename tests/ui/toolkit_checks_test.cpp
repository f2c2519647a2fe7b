// The toolkit's failed checks after the dialog module's start-up: one line on standard error each,
// no box, and the code goes on. The checks are the toolkit's own, failed by misusing it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bitmap.h>
#include <wx/debug.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ui/dialog_toolkit.h"

namespace {

using aerolume::ui::InitialiseDialogToolkit;

// Every line on standard error must start with this. The tests check rfind(kPrefix, 0) == 0, which
// holds only when the prefix is at the very start.
constexpr const char* kPrefix = "aerolume: the dialog toolkit's check failed: ";

// getline drops each '\n', and a trailing newline adds no empty last line: "a\nb\n" gives two
// lines, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Adds the GTK top-level windows that are visible to every wxWidgets top-level window, shown or
// not. Any nonzero result means some window exists.
int VisibleWindows() {
  int visible = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    if (gtk_widget_get_visible(GTK_WIDGET(w->data))) ++visible;
  }
  g_list_free(windows);
  return visible + static_cast<int>(wxTopLevelWindows.size());
}

class ToolkitChecks : public testing::Test {
 protected:
  // Runs once for the whole suite. The module's start-up needs the X display named by DISPLAY.
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "run under tests/support/with-xvfb";
    ASSERT_TRUE(InitialiseDialogToolkit(display));
  }
};

TEST_F(ToolkitChecks, AFailedCheckIsOneLineOnStandardErrorAndTheCodeGoesOn) {
  // The check that failed at a scale of 200%: a part cut from outside a bitmap.
  const wxBitmap small(2, 2);
  // The capture brackets only the failing call, so the lines hold nothing but what that call
  // writes.
  testing::internal::CaptureStderr();
  const wxBitmap part = small.GetSubBitmap(wxRect(0, 0, 4, 4));
  const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());

  EXPECT_FALSE(part.IsOk()) << "the toolkit's own answer to the failed check";
  // Exactly one line: the report must end in a single newline with nothing printed after it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind(kPrefix, 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("bitmap.cpp("), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("in GetSubBitmap(): "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(": invalid bitmap region"), std::string::npos) << lines[0];
  EXPECT_EQ(VisibleWindows(), 0) << "a box was opened";
}

TEST_F(ToolkitChecks, EachFailedCheckHasOneLineEvenWithLineBreaksInItsMessage) {
  testing::internal::CaptureStderr();
  // The same check fails three times, and its message holds a line break. Each failure must still
  // give one line, with the break turned into a space, as the expected ": first part second part"
  // shows.
  for (int i = 0; i < 3; ++i) wxFAIL_MSG("first part\nsecond part");
  const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());

  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind(kPrefix, 0), 0u) << line;
    // The place named is this test file, where wxFAIL_MSG is expanded.
    EXPECT_NE(line.find("toolkit_checks_test.cpp("), std::string::npos) << line;
    EXPECT_NE(line.find(": first part second part"), std::string::npos) << line;
  }
  EXPECT_EQ(VisibleWindows(), 0) << "a box was opened";
}

}  // namespace
