// UTF-8, the program's text, to and from UTF-16, the text of Windows' wide-character calls.
#pragma once

#include <string>

namespace aerolume::platform {

// Invalid sequences become U+FFFD.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

}  // namespace aerolume::platform
