/*
 * Fills an Environment from the process's variables, reading each listed variable except those
 * marked as read only on Windows.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace aerolume::platform {

bool ReadHere(const EnvironmentVariable& variable) { return variable.readBy != ReadBy::Windows; }

Environment ReadEnvironment() {
  Environment environment;
  for (const EnvironmentVariable& variable : kEnvironmentVariables) {
    if (!ReadHere(variable)) continue;
    // An unset variable leaves its field as a default-made Environment holds it.
    if (const char* value = std::getenv(variable.name)) environment.*variable.field = value;
  }
  return environment;
}

}  // namespace aerolume::platform
