/*
 * Turns pictures into file bytes. Colour and grey pictures are quantised to bytes with a dither
 * computed from each pixel's position, then compressed in memory by libjpeg; libjpeg's fatal
 * errors are redirected through longjmp, so a failure gives empty bytes instead of ending the
 * process. RGBA pictures are written by hand as run-length TGA. WriteBytes then stores whichever
 * result is chosen on disk.
 */
#include "tools/skygen/picture_files.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace aerolume::skygen {
namespace {

// libjpeg's default error handler ends the process; this one jumps back to the caller.
struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->back, 1);
}

// Triangular dither in [-1, 1) from the pixel's place: the same picture always gives the same
// bytes, and no random state is needed.
float Dither(int x, int y, int channel) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    static_cast<std::uint32_t>(channel) * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  // Two independent uniform values in [0, 1) taken from the hash; their difference has a
  // triangular distribution, for example a = 0.75 and b = 0.25 give +0.5.
  const float a = static_cast<float>(h & 0xffff) / 65536.0f;
  const float b = static_cast<float>(h >> 16) / 65536.0f;
  return a - b;
}

// 0..1 to a byte, dithered.
unsigned char ToByte(float value, int x, int y, int channel) {
  // The dither moves the value by less than one level, and adding 0.5 before the truncating cast
  // rounds to nearest: 0.5 with no dither gives 127.5 + 0.5 = 128. The clamp keeps out-of-range
  // input within 0 to 255.
  const float scaled = value * 255.0f + Dither(x, y, channel);
  return static_cast<unsigned char>(std::clamp(scaled + 0.5f, 0.0f, 255.0f));
}

// Compresses rows of interleaved RGB bytes, top row first.
Bytes CompressRgb(const std::vector<unsigned char>& rgb, int width, int height, int quality,
                  bool fullChroma) {
  jpeg_compress_struct info{};
  JpegFailure failure{};
  // jpeg_mem_dest allocates this buffer, so both the failure path and the success path free it.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JumpBack;
  // setjmp returns nonzero only when JumpBack jumps here after a libjpeg error; the compressor and
  // the buffer are then released and empty bytes are returned.
  if (setjmp(failure.back)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE limits the quantisation tables to baseline-compatible values.
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;
  // Setting every component's sampling factor to 1 turns off libjpeg's default chroma subsampling,
  // so colour keeps full resolution.
  if (fullChroma) {
    for (int c = 0; c < info.num_components; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // const_cast is needed only because JSAMPROW is a non-const pointer type; each row starts
    // width * 3 bytes after the previous one.
    JSAMPROW row =
        const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before the compressor and buffer are released.
  Bytes result(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return result;
}

}  // namespace

Bytes EncodeColourJpeg(const ColourPicture& picture, int quality) {
  const int width = picture.Width();
  const int height = picture.Height();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour c = picture.At(x, y);
      rgb[i++] = ToByte(c.r, x, y, 0);
      rgb[i++] = ToByte(c.g, x, y, 1);
      rgb[i++] = ToByte(c.b, x, y, 2);
    }
  }
  return CompressRgb(rgb, width, height, quality, false);
}

Bytes EncodeGreyJpeg(const GreyPicture& picture, int quality) {
  const int width = picture.Width();
  const int height = picture.Height();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float value = picture.At(x, y);
      // Zero skips the dither, which could otherwise raise it to 1; fully transparent texels stay
      // exactly 0.
      const unsigned char byte = value <= 0.0f ? 0 : ToByte(value, x, y, 0);
      rgb[i++] = byte;
      rgb[i++] = byte;
      rgb[i++] = byte;
    }
  }
  // Full chroma keeps the three channels equal after decoding.
  return CompressRgb(rgb, width, height, quality, true);
}

Bytes EncodeRunLengthTga(const RgbaPicture& picture) {
  const int width = picture.colour.Width();
  const int height = picture.colour.Height();
  // The TGA header stores each side in 16 bits, hence the 65535 limit.
  if (width < 1 || height < 1 || width > 65535 || height > 65535) return {};
  // Image type 10 is run-length true colour; bytes 12 to 15 hold width and height little-endian
  // (1024 gives 0, 4), and byte 16 is 32 bits per pixel.
  Bytes out = {0,
               0,
               10,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               static_cast<unsigned char>(width & 255),
               static_cast<unsigned char>(width >> 8),
               static_cast<unsigned char>(height & 255),
               static_cast<unsigned char>(height >> 8),
               32,
               8};  // eight alpha bits, bottom-left origin
  using Pixel = std::uint32_t;
  auto pixelAt = [&](int x, int y) -> Pixel {
    auto byte = [](float v) {
      return static_cast<Pixel>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
    };
    const Colour c = picture.colour.At(x, y);
    // Packed so that append, which writes the low byte first, emits B, G, R, A.
    return byte(c.b) | byte(c.g) << 8 | byte(c.r) << 16 | byte(picture.alpha.At(x, y)) << 24;
  };
  auto append = [&out](Pixel p) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(p >> (8 * k)));
  };
  // Each row is packed on its own: a packet that ran on into the next row is allowed by the
  // original format but not by TGA 2.0, and common picture libraries refuse it. Runs of two or
  // more become run packets.
  std::vector<Pixel> row(static_cast<std::size_t>(width));
  // Rows go bottom to top to match the bottom-left origin set in the header.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = pixelAt(x, y);
    std::size_t i = 0;
    while (i < row.size()) {
      std::size_t run = 1;
      while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
      if (run >= 2) {
        // 127 + run equals 0x80 | (run - 1), the run-packet flag plus the count; a run of 2 gives
        // 129.
        out.push_back(static_cast<unsigned char>(127 + run));
        append(row[i]);
        i += run;
        continue;
      }
      std::size_t raw = 1;
      // A raw packet grows until the next two pixels match, because those start a run. For a row A
      // B C C, it takes A and B (header 1), and then C C becomes a run packet.
      while (i + raw < row.size() && raw < 128 &&
             !(i + raw + 1 < row.size() && row[i + raw] == row[i + raw + 1]))
        ++raw;
      out.push_back(static_cast<unsigned char>(raw - 1));
      for (std::size_t k = 0; k < raw; ++k) append(row[i + k]);
      i += raw;
    }
  }
  return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  // close flushes the data, so the stream state checked afterwards also reports write errors.
  return static_cast<bool>(file);
}

}  // namespace aerolume::skygen
