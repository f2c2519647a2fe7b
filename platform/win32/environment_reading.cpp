// The environment on Windows: its wide-character block, each value as UTF-8 (a user name outside
// the code page in APPDATA or in a log's path survives).
#include "platform/environment.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"

namespace aerolume::platform {
namespace {

std::string Variable(const char* name) {
  const std::wstring wideName = Widen(name);
  const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  if (length == 0 || length >= size) return {};  // gone or grown in between: read as unset
  value.resize(length);
  return Narrow(value);
}

}  // namespace

bool ReadHere(const EnvironmentVariable& variable) { return variable.readBy != ReadBy::Linux; }

Environment ReadEnvironment() {
  Environment environment;
  for (const EnvironmentVariable& variable : kEnvironmentVariables) {
    if (ReadHere(variable)) environment.*variable.field = Variable(variable.name);
  }
  return environment;
}

}  // namespace aerolume::platform
