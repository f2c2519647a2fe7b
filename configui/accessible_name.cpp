/*
 * Gives a control the name a screen reader announces, set on the ATK object of the GTK widget that
 * NamedWidget picks.
 */
#include "configui/accessible_name.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace aerolume::configui {

void SetAccessibleName(wxWindow& control, const char* name, NamedWidget which) {
  GtkWidget* widget =
      which == NamedWidget::Focusable ? control.GetConnectWidget() : control.GetHandle();
  // A control with no such widget yet gets no name.
  if (widget == nullptr) return;
  if (AtkObject* accessible = gtk_widget_get_accessible(widget)) {
    atk_object_set_name(accessible, name);
  }
}

}  // namespace aerolume::configui
