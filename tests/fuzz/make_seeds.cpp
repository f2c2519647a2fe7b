// aerolume-fuzz-seeds OUT: writes the fuzz targets' seed corpora, small valid files of every kind
// the readers take, one folder per target under OUT. The build runs it; nothing comes from outside.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "settings/options_file.h"
#include "tests/support/files.h"
#include "tests/support/picture_writers.h"
#include "tools/skygen/sky_folder.h"

namespace {

using aerolume::test_support::Bytes;
using aerolume::test_support::JpegCoding;
using aerolume::test_support::TgaTypeHeader;
namespace fs = std::filesystem;

// Both overloads hand the path over as a string, so callers can build paths with fs::path's /
// operator.
void Write(const fs::path& path, const Bytes& bytes) {
  aerolume::test_support::WriteFile(path.string(), bytes);
}

void Write(const fs::path& path, const std::string& text) {
  aerolume::test_support::WriteFile(path.string(), text);
}

// Takes a by value, so appending changes only the copy. The result is a's bytes followed by b's.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Quality 50 keeps the seeds small.
const JpegCoding kBaseline{.quality = 50};
// Each coding changes one field from the baseline, so each seed walks one decoding path.
const JpegCoding kProgressive{.quality = 50, .progressive = true};
const JpegCoding kArithmetic{.quality = 50, .arithmetic = true};
const JpegCoding kRestarts{.quality = 50, .restartInterval = 1};
const JpegCoding kSubsampled{.quality = 50, .subsampled = true};

// A width x height JPEG (1 or 3 components) with a gradient, so that the data is not all zeros.
Bytes Jpeg(int width, int height, int components, const JpegCoding& coding) {
  // Bytes in one row of interleaved samples: 8 wide with 3 components gives 24.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * components;
  Bytes pixels(rowBytes * height);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // The value wraps to a byte through the cast. For example, i = 20 and y = 1 give 352, which
      // is stored as 96.
      pixels[y * rowBytes + i] = static_cast<unsigned char>(i * 16 + y * 32);
    }
  }
  return aerolume::test_support::JpegBytes(width, height, components, pixels, coding);
}

// A TGA of the given type (2 or 10) and depth, its data as given.
Bytes Tga(unsigned char type, int width, int height, int bits, const Bytes& data,
          unsigned char descriptor = 0) {
  // The type goes through TgaTypeHeader. The descriptor defaults to 0, which is the bottom-left
  // origin.
  return aerolume::test_support::TgaBytes(TgaTypeHeader(type), width, height, bits, data,
                                          descriptor);
}

void WritePictures(const fs::path& out) {
  const fs::path tga = out / "tga_reader";
  // Uncompressed type 2: 2 x 2 pixels at 3 bytes each need exactly 12 data bytes.
  Write(tga / "type2-24.tga", Tga(2, 2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // 0x28 sets TGA's top-left origin bit (0x20) and 8 alpha bits. The 2 x 1 pixels at 4 bytes each
  // take 8 data bytes.
  Write(tga / "type2-32-top-left.tga", Tga(2, 2, 1, 32, {1, 2, 3, 4, 5, 6, 7, 8}, 0x28));
  // Run-length type 10. 0x82 repeats one pixel (10, 20, 30) 2 + 1 = 3 times. 0x01 is a raw packet
  // of 2 literal pixels, 6 bytes. That makes 3 + 2 = 5 pixels, the 5 x 1 picture.
  Write(tga / "type10-24.tga", Tga(10, 5, 1, 24, {0x82, 10, 20, 30, 0x01, 1, 2, 3, 4, 5, 6}));
  // 0x80 is a run of 1 pixel (1, 2, 3, 4), and 0x82 a run of 3 pixels (5, 6, 7, 8). Together that
  // is 4 pixels, filling 2 x 2 at 32 bits.
  Write(tga / "type10-32.tga", Tga(10, 2, 2, 32, {0x80, 1, 2, 3, 4, 0x82, 5, 6, 7, 8}));

  const fs::path jpeg = out / "jpeg_reader";
  Write(jpeg / "colour.jpg", Jpeg(8, 8, 3, kBaseline));
  Write(jpeg / "grey.jpg", Jpeg(8, 8, 1, kBaseline));
  Write(jpeg / "progressive.jpg", Jpeg(16, 16, 3, kProgressive));
  Write(jpeg / "arithmetic.jpg", Jpeg(8, 8, 3, kArithmetic));
  Write(jpeg / "restarts.jpg", Jpeg(16, 16, 3, kRestarts));
  Write(jpeg / "subsampled.jpg", Jpeg(16, 16, 3, kSubsampled));
  // A cloud: colour then opacity of the same size, one file after the other.
  Write(jpeg / "cloud-pair.jpg", Concat(Jpeg(8, 8, 3, kBaseline), Jpeg(8, 8, 1, kBaseline)));
  // Both parts are 16 x 8 and three-component, one progressive and one subsampled, written back to
  // back.
  Write(jpeg / "cloud-pair-progressive.jpg",
        Concat(Jpeg(16, 8, 3, kProgressive), Jpeg(16, 8, 3, kSubsampled)));
}

void WriteDescriptions(const fs::path& out) {
  const fs::path scene = out / "scene_description";
  // The description text that skygen itself produces, so the reader's ordinary input is in the
  // corpus.
  Write(scene / "scene.xml", aerolume::skygen::SceneDescriptionText());
  // A Clouds list mixing Cloud elements with other elements, a Cloud without alpha, and an Other
  // that carries alpha.
  Write(scene / "several-clouds.xml",
        "<?xml version=\"1.0\" ?>\n<Sky>\n    <Back file=\"b.jpg\" />\n    <Clouds>\n"
        "        <Note />\n        <Cloud file=\"c1.jpg\" alpha=\"a1.jpg\" />\n"
        "        <Cloud file=\"c2.jpg\" />\n        <Other alpha=\"a3.jpg\" />\n    </Clouds>\n"
        "    <Sun file=\"s.tga\" />\n</Sky>\n");
  // A root with no children at all.
  Write(scene / "empty-root.xml", "<Sky/>\n");

  const fs::path options = out / "load_options";
  // Written through SaveOptions, so this seed has exactly the layout the saver writes. A failure
  // stops the run with status 1 like the other errors.
  aerolume::settings::SaverOptions changed;
  changed.RunCount = 33;
  changed.xSpeed = -7;
  changed.Day = 21;
  changed.Month = 12;
  if (!aerolume::settings::SaveOptions(changed, {options.string()}, "changed.xml")) {
    std::fprintf(stderr, "aerolume-fuzz-seeds: cannot write %s\n", options.c_str());
    std::exit(1);
  }
  // Hand-written and incomplete: a number followed by junk, an element with no value, and a Date
  // with a Month but no Day.
  Write(options / "partial.xml",
        "<OPTIONS>\n  <RunCount v=\"2\"/>\n  <xSpeed v=\"12abc\"/>\n  <zSpeed/>\n"
        "  <Date Month=\"4\"/>\n</OPTIONS>\n");

  const fs::path list = out / "scenario_list";
  // Scene elements with and without path and enabled, non-Scene elements on either side, a
  // non-numeric enabled, and a comment after the list.
  Write(list / "mixed.xml",
        "<?xml version=\"1.0\" ?>\n<SCENARIO>\n    <Scenes>\n        <Other path=\"before\" />\n"
        "        <Scene path=\"one\" enabled=\"0\" />\n        <Scene enabled=\"1\" />\n"
        "        <Extra path=\"two\" enabled=\"x\" />\n        <Scene path=\"three\" />\n"
        "    </Scenes>\n    <!-- kept -->\n</SCENARIO>\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Status 2 marks wrong usage, apart from the 1 returned for a failure while writing.
  if (argc != 2) {
    std::fprintf(stderr, "usage: aerolume-fuzz-seeds OUT\n");
    return 2;
  }
  const fs::path out = argv[1];
  try {
    // Made here because SaveOptions is given this folder to write into. The picture and
    // description folders are reached only through WriteFile.
    fs::create_directories(out / "load_options");
    WritePictures(out);
    WriteDescriptions(out);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "aerolume-fuzz-seeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
