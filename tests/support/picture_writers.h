// Picture files that tests and seed corpora make for themselves: JPEGs made with libjpeg's
// compressor, TGAs assembled byte by byte.
#pragma once

#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without including them
#include <cstdlib>

#include <jpeglib.h>

#include <vector>

namespace aerolume::test_support {

using Bytes = std::vector<unsigned char>;

// width x height pixels of one colour (components bytes each), in any row order.
inline Bytes Solid(int width, int height, const Bytes& pixel) {
  Bytes bytes;
  for (int i = 0; i < width * height; ++i) bytes.insert(bytes.end(), pixel.begin(), pixel.end());
  return bytes;
}

// How a JPEG is coded. The defaults: quality 100 and no chroma subsampling, so that colours come
// back within a few levels.
struct JpegCoding {
  int quality = 100;
  bool subsampled = false;  // libjpeg's default sampling; else every component at full size
  bool progressive = false;
  bool arithmetic = false;
  unsigned restartInterval = 0;  // MCUs between restart markers; 0 for none
};

// A JPEG of rows given top first: 1 component (grey), 3 (RGB) or 4 (CMYK).
inline Bytes JpegBytes(int width, int height, int components, const Bytes& topFirst,
                       const JpegCoding& coding = {}) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, coding.quality, TRUE);
  if (!coding.subsampled) {
    for (int c = 0; c < info.num_components; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  if (coding.progressive) jpeg_simple_progression(&info);
  if (coding.arithmetic) info.arith_code = TRUE;
  info.restart_interval = coding.restartInterval;
  jpeg_start_compress(&info, TRUE);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(&topFirst[info.next_scanline * rowBytes]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// The 12-byte TGA header with the given image type in byte 2 and zeros elsewhere.
inline Bytes TgaTypeHeader(unsigned char type) {
  Bytes header(12, 0);
  header[2] = type;
  return header;
}

// A TGA: the 12-byte header, the 6-byte information header, then data as given.
inline Bytes TgaBytes(const Bytes& typeHeader, int width, int height, int bitsPerPixel,
                      const Bytes& data, unsigned char descriptor = 0) {
  Bytes bytes = typeHeader;
  const Bytes info = {
      static_cast<unsigned char>(width & 0xFF),  static_cast<unsigned char>(width >> 8),
      static_cast<unsigned char>(height & 0xFF), static_cast<unsigned char>(height >> 8),
      static_cast<unsigned char>(bitsPerPixel),  descriptor};
  bytes.insert(bytes.end(), info.begin(), info.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

}  // namespace aerolume::test_support
