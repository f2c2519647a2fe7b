// The dialog templates and pictures of resources/, built into the program.
#pragma once

#include <cstddef>
#include <span>

namespace aerolume::configui {

struct EmbeddedResource {
  const char* name;  // the file's name in resources/
  const unsigned char* data;
  std::size_t size;
};

std::span<const EmbeddedResource> EmbeddedResources();

}  // namespace aerolume::configui
