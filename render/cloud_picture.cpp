#include "render/cloud_picture.h"

#include <algorithm>
#include <new>

#include "render/jpeg_reader.h"

namespace aerolume::render {

void CopyColourRow(const unsigned char* rgb, unsigned char* rgba, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x) {
    rgba[x * 4 + 0] = rgb[x * 3 + 0];
    rgba[x * 4 + 1] = rgb[x * 3 + 1];
    rgba[x * 4 + 2] = rgb[x * 3 + 2];
  }
}

void MergeOpacityRow(const unsigned char* rgb, unsigned char* rgba, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x) rgba[x * 4 + 3] = OpacityOf(&rgb[x * 3]);
}

std::optional<TexelBox> OpaqueTexels(const unsigned char* rgba, int width, int height) {
  std::optional<TexelBox> box;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = rgba + static_cast<std::size_t>(y) * width * 4;
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    if (!box) {
      box = TexelBox{first, y, last, y};
    } else {
      box->left = std::min(box->left, first);
      box->right = std::max(box->right, last);
      box->top = y;
    }
  }
  return box;
}

namespace {

// One axis of SampledPart: texels first to last of size. GL_LINEAR reads texels floor(u) and
// floor(u) + 1 for u = coordinate x size - 0.5, so texel i is read for coordinates x size in
// (i - 0.5, i + 1.5); with GL_REPEAT the last texel is also read near 0 and the first near 1.
std::pair<float, float> SampledSpan(int first, int last, int size) {
  const double n = size;
  double low = (first - 1.0) / n;  // half a texel beyond (first - 0.5) / n
  double high = (last + 2.0) / n;  // half a texel beyond (last + 1.5) / n
  if (last == size - 1) low = 0;   // wraps to the samples near 0
  if (first == 0) high = 1;        // wraps to the samples near 1
  return {static_cast<float>(std::max(0.0, low)), static_cast<float>(std::min(1.0, high))};
}

}  // namespace

TexCoordRect SampledPart(const std::optional<TexelBox>& box, int width, int height) {
  if (!box) return {0, 0, 0, 0};
  const auto [s0, s1] = SampledSpan(box->left, box->right, width);
  const auto [t0, t1] = SampledSpan(box->bottom, box->top, height);
  return {s0, t0, s1, t1};
}

namespace {

// Colour rows go into the RGBA pixels, bottom row first, through one row of RGB.
class ColourSink final : public JpegRowSink {
 public:
  ColourSink(std::vector<unsigned char>& rgba, int& width, int& height)
      : rgba_(rgba), width_(width), height_(height) {}
  bool Start(std::size_t width, std::size_t height) override {
    try {
      row_.resize(width * 3);
      rgba_.resize(width * height * 4);
    } catch (const std::bad_alloc&) {
      return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    return true;
  }
  unsigned char* Row(std::size_t) override { return row_.data(); }
  void RowDone(std::size_t y) override {
    const std::size_t width = static_cast<std::size_t>(width_);
    CopyColourRow(row_.data(), &rgba_[(static_cast<std::size_t>(height_) - 1 - y) * width * 4], width);
  }

 private:
  std::vector<unsigned char> row_;
  std::vector<unsigned char>& rgba_;
  int& width_;
  int& height_;
};

// Opacity rows go into the alpha bytes while the box of the non-zero ones grows. A picture of
// another size than the colour one is still decoded to its end (so that damage in it is
// reported), but its rows go nowhere.
class OpacitySink final : public JpegRowSink {
 public:
  OpacitySink(std::vector<unsigned char>* rgba, int width, int height, std::optional<TexelBox>& box)
      : rgba_(rgba), width_(width), height_(height), box_(box) {}
  bool Start(std::size_t width, std::size_t height) override {
    sameSize_ = rgba_ != nullptr && width == static_cast<std::size_t>(width_) &&
                height == static_cast<std::size_t>(height_);
    try {
      row_.resize(width * 3);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  unsigned char* Row(std::size_t) override { return row_.data(); }
  void RowDone(std::size_t y) override {
    if (!sameSize_) return;
    const int bottomUp = height_ - 1 - static_cast<int>(y);
    unsigned char* rgba = &(*rgba_)[static_cast<std::size_t>(bottomUp) * width_ * 4];
    MergeOpacityRow(row_.data(), rgba, static_cast<std::size_t>(width_));
    if (const auto row = OpaqueTexels(rgba, width_, 1)) {
      if (!box_) {
        box_ = TexelBox{row->left, bottomUp, row->right, bottomUp};
      } else {
        // Rows arrive top first: each new one lies below the box.
        box_->left = std::min(box_->left, row->left);
        box_->right = std::max(box_->right, row->right);
        box_->bottom = bottomUp;
      }
    }
  }
  bool SameSize() const { return sameSize_; }

 private:
  std::vector<unsigned char> row_;
  std::vector<unsigned char>* rgba_;
  int width_, height_;
  std::optional<TexelBox>& box_;
  bool sameSize_ = false;
};

}  // namespace

bool CloudPicture::Read(const std::string& colourPath, const std::string& opacityPath,
                        platform::MessageBoxes& boxes) {
  rgba_.clear();
  opaque_.reset();
  ColourSink colour(rgba_, width_, height_);
  const bool colourRead = DecodeJpeg(colourPath, colour, boxes);
  OpacitySink opacity(colourRead ? &rgba_ : nullptr, width_, height_, opaque_);
  const bool opacityRead = DecodeJpeg(opacityPath, opacity, boxes);
  if (colourRead && opacityRead && opacity.SameSize()) return true;
  rgba_ = {};
  opaque_.reset();
  return false;
}

}  // namespace aerolume::render
