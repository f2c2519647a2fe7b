// File names as the program holds them: UTF-8 text, whatever the system's own encoding of names.
#pragma once

#include <cstdio>
#include <string>

namespace aerolume::platform {

// What joins a folder and a name in the paths the program makes: '/' on Linux, '\' on Windows
// (linux/file_names.cpp, win32/file_names.cpp).
extern const char kPathSeparator;

// std::fopen for a UTF-8 path: on Windows through the wide-character call, so that a name outside
// the system's code page (a user "Zoë Ångström") opens too.
std::FILE* OpenFile(const std::string& path, const char* mode);

}  // namespace aerolume::platform
