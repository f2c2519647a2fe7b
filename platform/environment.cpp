/*
 * Copies each listed variable that is set into its field through the member pointer; unset
 * variables stay empty.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace aerolume::platform {

Environment ReadEnvironment() {
  Environment environment;
  for (const EnvironmentVariable& variable : kEnvironmentVariables) {
    if (const char* value = std::getenv(variable.name)) environment.*variable.field = value;
  }
  return environment;
}

}  // namespace aerolume::platform
