// The environment variables the program reads. main reads them once, at the start
// (ReadEnvironment), and hands the record, or the part of it that is needed, to whatever depends on
// a variable: no other part of the program reads the environment, so each rule that depends on
// one is tested with a record made in place.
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
};

// One variable of the record: its name, its field and what it does (the usage lists them).
struct EnvironmentVariable {
  const char* name;
  std::string Environment::*field;
  const char* summary;
};

// Every variable the program reads, in the order the usage lists them.
inline constexpr EnvironmentVariable kEnvironmentVariables[] = {
    {"XDG_CONFIG_DIRS", &Environment::xdgConfigDirs,
     "where the machine-wide key file is looked for (default /etc/xdg)"},
    {"XDG_CONFIG_HOME", &Environment::xdgConfigHome,
     "the user's key file and settings folder (default ~/.config)"},
    {"HOME", &Environment::home, "gives the default of XDG_CONFIG_HOME"},
    {"DISPLAY", &Environment::display, "the X display"},
    {"WAYLAND_DISPLAY", &Environment::waylandDisplay, "where dialogs open when DISPLAY is unset"},
    {"XSCREENSAVER_WINDOW", &Environment::xscreensaverWindow,
     "the window --root draws into, set by the screen-saver daemons"},
    {"AEROLUME_MESSAGE_LOG", &Environment::messageLog,
     "unattended: each box appends caption<TAB>text here (-: standard error)"},
    {"AEROLUME_MESSAGE_ANSWER", &Environment::messageAnswer,
     "their answer: ok, yes, no, retry or cancel (default: the first button)"},
    {"AEROLUME_FRAME_LOG", &Environment::frameLog,
     "appends when each presented frame was due and presented (for measuring)"},
    {"AEROLUME_START_LOG", &Environment::startLog,
     "appends a time stamp for each step of the start (for measuring)"},
};

// The variables as they are now.
Environment ReadEnvironment();

}  // namespace aerolume::platform
