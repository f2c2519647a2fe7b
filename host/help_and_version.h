// --help (or -h) and --version: what a user may ask the program from a terminal. They are read
// before the daemons' switches and the mode grammar, each only as a whole argument spelt exactly
// so, as the daemons' switches are: the grammar matches its switches anywhere in the command line
// and would take them for the configuration window. Both are answered before anything else is
// done, so they need neither a display nor an installation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aerolume::host {

enum class InfoRequest { Help, Version };

// The first of --help, -h and --version among the arguments (after the program name); none when
// there is none.
std::optional<InfoRequest> FindInfoRequest(const std::vector<std::string_view>& arguments);

// What --help prints: the switches, the daemons' switches, the environment and where the settings
// live, as the manual page's synopsis has them.
std::string UsageText();

// What --version prints: "aerolume" and the version, on one line.
std::string VersionText();

}  // namespace aerolume::host
