// A message box written as one line of text, wherever a box is not shown as a dialog. Every such
// line is made here: one line per box, the text's carriage returns dropped and its line breaks
// kept visible. Two forms, each kept because readers rely on it:
//   Log       "caption<TAB>text", line breaks as "\n": the unattended log (AEROLUME_MESSAGE_LOG)
//             and a desktop run's terminal when no dialog can be shown; scripts split at the tab.
//   Terminal  "program: caption: text", line breaks as blanks and none at the end: a daemon's
//             log (the daemon keeps the saver's standard error) and the tools' standard error.
#pragma once

#include <string>
#include <string_view>

namespace aerolume::platform {

enum class BoxLineForm { Log, Terminal };

// The line for one box, without its line end; program starts a Terminal line only.
std::string BoxLine(BoxLineForm form, const std::string& caption, const std::string& text,
                    std::string_view program = "aerolume");

}  // namespace aerolume::platform
