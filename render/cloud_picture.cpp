/*
 * Builds the cloud texture from two JPEGs in one RGBA buffer. DecodeJpeg calls a sink's Start
 * once, then Row and RowDone for each scanline. ColourSink fills the R, G and B bytes and records
 * the picture size in the shared width and height. OpacitySink reads that size, writes each row's
 * grey level into the alpha bytes and records the span of non-zero alpha. Read must decode the
 * colour picture first, because the opacity sink is built from the size it set.
 */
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

namespace {

// Colour rows go into the RGBA pixels, bottom row first, through one row of RGB.
class ColourSink final : public JpegRowSink {
 public:
  ColourSink(std::vector<unsigned char>& rgba, int& width, int& height)
      : rgba_(rgba), width_(width), height_(height) {}
  // A failed resize, for example on a very large picture, returns false so that DecodeRows stops
  // and the decode counts as failed rather than throwing through libjpeg.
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
  // The decoder counts y from the top, so for a height of 4, scanline 0 lands in row 3; this keeps
  // Rgba bottom first.
  void RowDone(std::size_t y) override {
    const std::size_t width = static_cast<std::size_t>(width_);
    CopyColourRow(row_.data(), &rgba_[(static_cast<std::size_t>(height_) - 1 - y) * width * 4],
                  width);
  }

 private:
  std::vector<unsigned char> row_;
  std::vector<unsigned char>& rgba_;
  int& width_;
  int& height_;
};

// Opacity rows go into the alpha bytes, and the span of each row's non-zero ones is noted. A
// picture of another size than the colour one is still decoded to its end (so that damage in it
// is reported), but its rows go nowhere.
class OpacitySink final : public JpegRowSink {
 public:
  OpacitySink(std::vector<unsigned char>* rgba, int width, int height, std::vector<RowSpan>& spans)
      : rgba_(rgba), width_(width), height_(height), spans_(spans) {}
  // With a null rgba_ (the colour read failed) or another size, every row is dropped, but the file
  // is still decoded to its end.
  bool Start(std::size_t width, std::size_t height) override {
    sameSize_ = rgba_ != nullptr && width == static_cast<std::size_t>(width_) &&
                height == static_cast<std::size_t>(height_);
    try {
      row_.resize(width * 3);
      // The spans are reset only when rows will be merged, one empty RowSpan per row, so rows
      // never reached stay empty.
      if (sameSize_) spans_.assign(height, RowSpan{});
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  unsigned char* Row(std::size_t) override { return row_.data(); }
  void RowDone(std::size_t y) override {
    if (!sameSize_) return;
    // This uses the same flip as ColourSink, so each alpha byte lands on the colour pixel it
    // belongs to.
    const std::size_t bottomUp = static_cast<std::size_t>(height_) - 1 - y;
    unsigned char* rgba = &(*rgba_)[bottomUp * static_cast<std::size_t>(width_) * 4];
    MergeOpacityRow(row_.data(), rgba, static_cast<std::size_t>(width_));
    spans_[bottomUp] = OpaqueSpan(rgba, width_);
  }
  bool SameSize() const { return sameSize_; }

 private:
  std::vector<unsigned char> row_;
  std::vector<unsigned char>* rgba_;
  int width_, height_;
  std::vector<RowSpan>& spans_;
  bool sameSize_ = false;
};

}  // namespace

bool CloudPicture::Read(const std::string& colourPath, const std::string& opacityPath,
                        platform::MessageBoxes& boxes) {
  rgba_.clear();
  opaqueRows_.clear();
  ColourSink colour(rgba_, width_, height_);
  const bool colourRead = DecodeJpeg(colourPath, colour, boxes);
  // width_ and height_ are passed by value here, after the colour decode has set them.
  OpacitySink opacity(colourRead ? &rgba_ : nullptr, width_, height_, opaqueRows_);
  const bool opacityRead = DecodeJpeg(opacityPath, opacity, boxes);
  if (colourRead && opacityRead && opacity.SameSize()) return true;
  // Assigning empty vectors releases their storage. With width_ set to 0, Shape() then reports
  // nothing known.
  rgba_ = {};
  opaqueRows_ = {};
  width_ = height_ = 0;
  return false;
}

}  // namespace aerolume::render
