/*
 * Answers a user's terminal requests. FindInfoRequest scans the arguments after the program name
 * for --help, -h or --version. UsageText or VersionText then builds the text that is printed.
 * UsageText joins a fixed synopsis, one entry per environment variable in the platform's table,
 * and a closing note on where the settings live; VersionText is a single line built from the
 * platform's version constant.
 */
#include "host/help_and_version.h"

#include "platform/environment.h"
#include "platform/version.h"

namespace aerolume::host {

std::optional<InfoRequest> FindInfoRequest(const std::vector<std::string_view>& arguments) {
  // Each argument is compared whole and exactly, so "--HELP" or "--help=yes" do not match. The
  // first match decides: "--version -h" gives Version.
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") return InfoRequest::Help;
    if (argument == "--version") return InfoRequest::Version;
  }
  return std::nullopt;
}

std::string UsageText() {
  std::string text =
      "Usage: aerolume [/s | /c | /p WINDOW | /a | /testpreview]\n"
      "       aerolume --root | -root [--window-id ID]\n"
      "       aerolume --help | -h | --version\n"
      "\n"
      "Aerolume, an animated sky screen saver for X11.\n"
      "\n"
      "Switches are case-insensitive, may start with / or -, and are found anywhere;\n"
      "the strongest wins: /testpreview, then /p, /a, /s and /c.\n"
      "  /s             run full screen until a key, a click, a mouse move or another\n"
      "                 window ends it\n"
      "  /c             show the settings window (also with no switch)\n"
      "  /p WINDOW      draw a live preview inside the X window WINDOW (a decimal id)\n"
      "  /a             change the saver password: nothing on Linux\n"
      "  /testpreview   draw the preview inside a test window of its own\n"
      "\n"
      "For the screen-saver daemons, read first, each a whole argument spelt so:\n"
      "  --root, -root  draw into the window $XSCREENSAVER_WINDOW names, or into a\n"
      "                 window of its own below every other window\n"
      "  --window-id ID, -window-id ID\n"
      "                 draw into window ID (0x and hexadecimal, or decimal)\n"
      "\n"
      "  -h, --help     print this help and exit\n"
      "  --version      print the version and exit\n"
      "\n"
      "Environment:\n";
  // Each variable takes two lines, its name indented by two blanks and its summary by six, so
  // adding an entry to the table changes the help with no edit here.
  for (const platform::EnvironmentVariable& variable : platform::kEnvironmentVariables) {
    text += std::string("  ") + variable.name + "\n      " + variable.summary + "\n";
  }
  text +=
      "\n"
      "Settings: the installation is named by the key file Brightfold/Aerolume.conf,\n"
      "looked for in $XDG_CONFIG_DIRS, then in $XDG_CONFIG_HOME. Each user's own\n"
      "options.xml and defaultScenario.xml are in $XDG_CONFIG_HOME/aerolume/ (default\n"
      "~/.config/aerolume/); without them the installation's data folder holds them.\n"
      "\n"
      "See aerolume(6).\n";
  return text;
}

// The version constant is appended as it stands and closed with a newline, giving the one line
// --version prints.
std::string VersionText() { return std::string("aerolume ") + platform::kVersion + "\n"; }

}  // namespace aerolume::host
