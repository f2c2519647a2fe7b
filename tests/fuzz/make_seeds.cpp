// aerolume-fuzz-seeds OUT: writes the fuzz targets' seed corpora, small valid files of every kind
// the readers take, one folder per target under OUT. The build runs it; nothing comes from outside.
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without including them
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "settings/options_file.h"
#include "tools/skygen/sky_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

void Write(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "aerolume-fuzz-seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

void Write(const fs::path& path, const std::string& text) {
  Write(path, Bytes(text.begin(), text.end()));
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

enum class Coding { Baseline, Progressive, Arithmetic, Restarts, Subsampled };

// A width x height JPEG (1 or 3 components) with a gradient, so that the data is not all zeros.
Bytes Jpeg(int width, int height, int components, Coding coding) {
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
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 50, TRUE);
  if (coding != Coding::Subsampled) {
    for (int c = 0; c < info.num_components; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  if (coding == Coding::Progressive) jpeg_simple_progression(&info);
  if (coding == Coding::Arithmetic) info.arith_code = TRUE;
  if (coding == Coding::Restarts) info.restart_interval = 1;
  jpeg_start_compress(&info, TRUE);
  Bytes row(static_cast<std::size_t>(width) * components);
  while (info.next_scanline < info.image_height) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      row[i] = static_cast<unsigned char>(i * 16 + info.next_scanline * 32);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// A TGA of the given type (2 or 10) and depth, its data as given.
Bytes Tga(unsigned char type, int width, int height, int bits, const Bytes& data,
          unsigned char descriptor = 0) {
  Bytes bytes(12, 0);
  bytes[2] = type;
  bytes.insert(bytes.end(),
               {static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
                static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8),
                static_cast<unsigned char>(bits), descriptor});
  return Concat(bytes, data);
}

void WritePictures(const fs::path& out) {
  const fs::path tga = out / "tga_reader";
  Write(tga / "type2-24.tga", Tga(2, 2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  Write(tga / "type2-32-top-left.tga", Tga(2, 2, 1, 32, {1, 2, 3, 4, 5, 6, 7, 8}, 0x28));
  Write(tga / "type10-24.tga", Tga(10, 5, 1, 24, {0x82, 10, 20, 30, 0x01, 1, 2, 3, 4, 5, 6}));
  Write(tga / "type10-32.tga", Tga(10, 2, 2, 32, {0x80, 1, 2, 3, 4, 0x82, 5, 6, 7, 8}));

  const fs::path jpeg = out / "jpeg_reader";
  Write(jpeg / "colour.jpg", Jpeg(8, 8, 3, Coding::Baseline));
  Write(jpeg / "grey.jpg", Jpeg(8, 8, 1, Coding::Baseline));
  Write(jpeg / "progressive.jpg", Jpeg(16, 16, 3, Coding::Progressive));
  Write(jpeg / "arithmetic.jpg", Jpeg(8, 8, 3, Coding::Arithmetic));
  Write(jpeg / "restarts.jpg", Jpeg(16, 16, 3, Coding::Restarts));
  Write(jpeg / "subsampled.jpg", Jpeg(16, 16, 3, Coding::Subsampled));
  // A cloud: colour then opacity of the same size, one file after the other.
  Write(jpeg / "cloud-pair.jpg",
        Concat(Jpeg(8, 8, 3, Coding::Baseline), Jpeg(8, 8, 1, Coding::Baseline)));
  Write(jpeg / "cloud-pair-progressive.jpg",
        Concat(Jpeg(16, 8, 3, Coding::Progressive), Jpeg(16, 8, 3, Coding::Subsampled)));
}

void WriteDescriptions(const fs::path& out) {
  const fs::path scene = out / "scene_description";
  Write(scene / "scene.xml", aerolume::skygen::SceneDescriptionText());
  Write(scene / "several-clouds.xml",
        "<?xml version=\"1.0\" ?>\n<Sky>\n    <Back file=\"b.jpg\" />\n    <Clouds>\n"
        "        <Note />\n        <Cloud file=\"c1.jpg\" alpha=\"a1.jpg\" />\n"
        "        <Cloud file=\"c2.jpg\" />\n        <Other alpha=\"a3.jpg\" />\n    </Clouds>\n"
        "    <Sun file=\"s.tga\" />\n</Sky>\n");
  Write(scene / "empty-root.xml", "<Sky/>\n");

  const fs::path options = out / "load_options";
  aerolume::settings::SaverOptions changed;
  changed.RunCount = 33;
  changed.xSpeed = -7;
  changed.Day = 21;
  changed.Month = 12;
  if (!aerolume::settings::SaveOptions(changed, {options.string()}, "changed.xml")) {
    std::fprintf(stderr, "aerolume-fuzz-seeds: cannot write %s\n", options.c_str());
    std::exit(1);
  }
  Write(options / "partial.xml",
        "<OPTIONS>\n  <RunCount v=\"2\"/>\n  <xSpeed v=\"12abc\"/>\n  <zSpeed/>\n"
        "  <Date Month=\"4\"/>\n</OPTIONS>\n");

  const fs::path list = out / "scenario_list";
  Write(list / "mixed.xml",
        "<?xml version=\"1.0\" ?>\n<SCENARIO>\n    <Scenes>\n        <Other path=\"before\" />\n"
        "        <Scene path=\"one\" enabled=\"0\" />\n        <Scene enabled=\"1\" />\n"
        "        <Extra path=\"two\" enabled=\"x\" />\n        <Scene path=\"three\" />\n"
        "    </Scenes>\n    <!-- kept -->\n</SCENARIO>\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: aerolume-fuzz-seeds OUT\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out / "load_options");
  WritePictures(out);
  WriteDescriptions(out);
  return 0;
}
