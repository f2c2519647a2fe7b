# Writes OUTPUT: a C++ source holding each of FILES as a byte array, so that the program needs no
# resource files beside it. Run as `cmake -DOUTPUT=... -DFILES=a|b -P embed_resources.cmake`.
string(REPLACE "|" ";" FILES "${FILES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  # Sixty-four bytes to a line keeps the generated file readable by editors.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){64})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const unsigned char kData${index}[] = {\n${bytes}};\n")
  string(APPEND entries "    {\"${name}\", kData${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Generated from resources/ by embed_resources.cmake; do not edit.
#include \"configui/embedded_resources.h\"

namespace aerolume::configui {
namespace {
${arrays}
const EmbeddedResource kResources[] = {
${entries}};
}  // namespace

std::span<const EmbeddedResource> EmbeddedResources() { return kResources; }

}  // namespace aerolume::configui
")
# Only a changed file is replaced, so that an unchanged resource set rebuilds nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
