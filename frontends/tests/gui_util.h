// Small helpers the front ends' GUI tests share: a widget's label text and the boxes that are up.
#pragma once

#include <X11/IntrinsicP.h>
#include <Xm/Xm.h>

#include <string>

namespace frontend_test {

// The label of a label, button or toggle as plain text.
inline std::string label_of(Widget w) {
  XmString s = nullptr;
  XtVaGetValues(w, XmNlabelString, &s, nullptr);
  if (!s) return "";
  char* text = static_cast<char*>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string out = text ? text : "";
  XtFree(text);
  XmStringFree(s);
  return out;
}

// How many boxes called name are shown under top (each sits in a popup shell of its own).
inline int shown_boxes(Widget top, const char* name) {
  int n = 0;
  for (Cardinal i = 0; i < top->core.num_popups; ++i) {
    Widget box = XtNameToWidget(top->core.popup_list[i], name);
    if (box && XtIsManaged(box)) ++n;
  }
  return n;
}

}  // namespace frontend_test
