// Loading the built-in dialog templates and pictures into the dialog toolkit.
#pragma once

class wxWindow;

namespace aerolume::configui {

// Makes the embedded files readable as "memory:NAME" and loads every template. Once per process;
// false (after a box saying so) when a template cannot be read.
bool LoadResources();

}  // namespace aerolume::configui
