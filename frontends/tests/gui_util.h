// Small helpers the front ends' GUI tests share: a widget's label text and the boxes that are up.
#pragma once

#include <X11/IntrinsicP.h>
#include <Xm/Xm.h>

#include <string>

#include "tests/support/widgets.h"

namespace frontend_test {

// The label of a label, button or toggle as plain text.
inline std::string label_of(Widget w) { return velmo::test::string_resource(w, XmNlabelString); }

// How many boxes called name are shown under top (each sits in a popup shell of its own).
inline int shown_boxes(Widget top, const char* name) { return velmo::test::shown_boxes(top, name); }

}  // namespace frontend_test
