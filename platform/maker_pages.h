// The maker's web pages that the saver and its configuration window offer to open, kept in one
// place.
#pragma once

#include "platform/version.h"

namespace aerolume::platform {

inline constexpr const char* kVotePage = "https://aerolume.example/vote";
// The version check tells the site which version asks.
inline constexpr const char* kVersionCheckPage =
    "https://aerolume.example/latest?version=" AEROLUME_VERSION;
inline constexpr const char* kHelpPage = "https://aerolume.example/help";
// The page about the maker's other screen saver, advertised on the About page.
inline constexpr const char* kOtherSaverPage = "https://aerolume.example/other-saver";

}  // namespace aerolume::platform
