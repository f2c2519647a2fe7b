// The command line of the screen-saver daemons' protocol (XScreenSaver's hacks, which xsecurelock
// uses too), read before the mode grammar: the grammar matches its switches anywhere, and would
// take "--root" alone for the configuration window.
//
//   --root, -root            draw into the window named by $XSCREENSAVER_WINDOW, or into the
//                            root window when the variable is unset or empty
//   --window-id ID,
//   -window-id ID            draw into window ID instead (the settings preview passes both)
//
// Each switch is a whole argument and is matched exactly; other arguments are ignored. An id is
// "0x" and hexadecimal digits (XScreenSaver writes that) or decimal digits (xsecurelock does).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_services.h"

namespace aerolume::host {

struct HackRun {
  // The window to draw into; 0 for the root window.
  platform::WindowHandle window = 0;
  // Why the named window cannot be used (an id that is not one); empty when it can.
  std::string error;
};

// Empty when the arguments (after the program name) hold none of the protocol's switches: the
// mode grammar decides then. windowVariable is $XSCREENSAVER_WINDOW (empty when unset).
std::optional<HackRun> ParseHackArguments(const std::vector<std::string_view>& arguments,
                                          std::optional<std::string_view> windowVariable);

// A window id as the daemons write it; empty for anything else: no digits, a sign, blanks, other
// characters after the digits, or a value that no X window id can have (0, or above 29 bits).
std::optional<platform::WindowHandle> ParseWindowId(std::string_view text);

// "0x" and the id in hexadecimal, as X tools show window ids.
std::string WindowIdText(platform::WindowHandle window);

}  // namespace aerolume::host
