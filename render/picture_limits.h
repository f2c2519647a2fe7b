// How large a picture the readers accept: checked on the header's sizes before any pixel memory is
// allocated, so that a few damaged or hostile bytes cannot ask for gigabytes.
#pragma once

#include <cstdint>

namespace aerolume::render {

// The pixel budget of one picture: 4096 x 4096. Eight times the shipped 2048 x 1024 background, so
// sky makers have room for larger screens, while a decoded picture (3 or 4 bytes a pixel, held
// twice while a texture is made) stays within a few hundred megabytes.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{4096} * 4096;

// The longest side accepted when no GL context is current (the sky-maker tools, the fuzzers): the
// largest texture common GL drivers take.
constexpr std::uint32_t kMaxPictureSideWithoutGl = 16384;

// GL_MAX_TEXTURE_SIZE while a GL context is current on this thread, else the fixed bound.
std::uint32_t MaxPictureSide();

// True when a width x height picture may be read: both sides between 1 and MaxPictureSide(), and
// no more than kMaxPicturePixels pixels.
bool IsPictureSizeAccepted(std::uint64_t width, std::uint64_t height);

}  // namespace aerolume::render
