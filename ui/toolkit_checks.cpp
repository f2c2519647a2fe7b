#include "ui/toolkit_checks.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <string>

namespace aerolume::ui {
namespace {

// A check's condition or message may hold line breaks: the report stays one line.
std::string OneLine(const wxString& text) {
  std::string line = text.utf8_string();
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

void WriteFailedCheck(const wxString& file, int line, const wxString& function,
                      const wxString& condition, const wxString& message) {
  std::string report = "aerolume: the dialog toolkit's check failed: " + OneLine(file) + "(" +
                       std::to_string(line) + ") in " + OneLine(function) +
                       "(): " + OneLine(condition);
  if (!message.empty()) report += ": " + OneLine(message);
  report += "\n";
  // One write, so that checks failing on two threads do not mix their lines.
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

void ReportToolkitChecksOnStandardError() { wxSetAssertHandler(&WriteFailedCheck); }

}  // namespace aerolume::ui
