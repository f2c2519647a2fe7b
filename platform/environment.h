// The environment variables the program reads. main reads them once, at the start
// (ReadEnvironment), and hands the record, or the part of it that is needed, to whatever depends on
// a variable: no other part of the program reads the environment, so each rule that depends on
// one is tested with a record made in place. Each system reads its own (linux/, win32/): the
// record is the same everywhere, and a variable that a system does not read stays empty there.
#pragma once

#include <string>

namespace aerolume::platform {

// Each field holds its variable's value; an unset variable and an empty one are alike: empty. (The
// initialisers let a record name only the fields that matter to it.)
struct Environment {
  std::string xdgConfigDirs = {};
  std::string xdgConfigHome = {};
  std::string home = {};
  std::string display = {};
  std::string waylandDisplay = {};
  std::string xscreensaverWindow = {};
  std::string messageLog = {};
  std::string messageAnswer = {};
  std::string frameLog = {};
  std::string startLog = {};
  std::string frameDump = {};
  std::string appData = {};
};

// The systems that read a variable.
enum class ReadBy { Linux, Windows, Both };

// One variable of the record: its name, its field, what it does (the usage lists them) and which
// systems read it.
struct EnvironmentVariable {
  const char* name;
  std::string Environment::*field;
  const char* summary;
  ReadBy readBy;
};

// Every variable the program reads on some system, in the order the usage lists them.
inline constexpr EnvironmentVariable kEnvironmentVariables[] = {
    {"XDG_CONFIG_DIRS", &Environment::xdgConfigDirs,
     "where the machine-wide key file is looked for (default /etc/xdg)", ReadBy::Linux},
    {"XDG_CONFIG_HOME", &Environment::xdgConfigHome,
     "the user's key file and settings folder (default ~/.config)", ReadBy::Linux},
    {"HOME", &Environment::home, "gives the default of XDG_CONFIG_HOME", ReadBy::Linux},
    {"DISPLAY", &Environment::display, "the X display", ReadBy::Linux},
    {"WAYLAND_DISPLAY", &Environment::waylandDisplay, "where dialogs open when DISPLAY is unset",
     ReadBy::Linux},
    {"XSCREENSAVER_WINDOW", &Environment::xscreensaverWindow,
     "the window --root draws into, set by the screen-saver daemons", ReadBy::Linux},
    {"AEROLUME_MESSAGE_LOG", &Environment::messageLog,
     "unattended: each box appends caption<TAB>text here (-: standard error)", ReadBy::Both},
    {"AEROLUME_MESSAGE_ANSWER", &Environment::messageAnswer,
     "their answer: ok, yes, no, retry or cancel (default: the first button)", ReadBy::Both},
    {"AEROLUME_FRAME_LOG", &Environment::frameLog,
     "appends when each presented frame was due and presented (for measuring)", ReadBy::Both},
    {"AEROLUME_START_LOG", &Environment::startLog,
     "appends a time stamp for each step of the start (for measuring)", ReadBy::Both},
    {"AEROLUME_FRAME_DUMP", &Environment::frameDump,
     "every 50th frame as a PPM picture (for tests that cannot see the screen)", ReadBy::Windows},
    {"APPDATA", &Environment::appData, "the user's settings folder is its Aerolume folder",
     ReadBy::Windows},
};

// Whether this system reads the variable.
bool ReadHere(const EnvironmentVariable& variable);

// The variables this system reads, as they are now; the others are empty.
Environment ReadEnvironment();

}  // namespace aerolume::platform
