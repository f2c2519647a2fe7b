/*
 * Registers an in-memory file system, the PNG image handler and the XRC handlers, copies each
 * embedded file into memory storage, then loads every ".xrc" file from it; the result is worked
 * out on the first call and returned again on every later one.
 */
#include "configui/resources.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <string>

#include "configui/embedded_resources.h"

namespace aerolume::configui {

bool LoadResources() {
  static const bool loaded = [] {
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxXmlResource::Get()->InitAllHandlers();
    for (const EmbeddedResource& file : EmbeddedResources()) {
      wxMemoryFSHandler::AddFile(file.name, file.data, file.size);
    }
    bool ok = true;
    for (const EmbeddedResource& file : EmbeddedResources()) {
      const std::string name = file.name;
      // The load is written before "&& ok" so that every template is still loaded after one has
      // failed; ok then stays false.
      if (name.ends_with(".xrc")) ok = wxXmlResource::Get()->Load("memory:" + name) && ok;
    }
    return ok;
  }();
  return loaded;
}

}  // namespace aerolume::configui
