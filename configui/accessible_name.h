// Names for assistive technology where the toolkit gives none: sliders, the sky list and the GL
// view have no label of their own that a screen reader could announce.
#pragma once

class wxWindow;

namespace aerolume::configui {

// Which of a control's widgets carries the name: the one that takes the focus (the scale of a
// slider, the tree view of a list), or the control's outer widget (the GL view).
enum class NamedWidget { Focusable, Outer };

void SetAccessibleName(wxWindow& control, const char* name,
                       NamedWidget which = NamedWidget::Focusable);

}  // namespace aerolume::configui
