// The construction the pattern and 3D texture dialogs share.
#include "modeller/dialogs/surface_two_colour.h"

#include <Xm/DrawingA.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstdio>

#include "modeller/boxes/boxes.h"

namespace surface_frame {

// Builds the widget tree for a dialog that edits two colours, described by a TwoColourForm whose
// pointers lead to the caller's own values. build_two_colour creates everything but the buttons,
// and finish_two_colour adds those after the caller's extra fields. While the dialog is open,
// scale and toggle callbacks write straight through the form's pointers, then store and paint the
// swatch. two_colour_release gives back the colour cell and graphics context.
static const char* const kScaleTitles[6] = {"Rot1", "Grün1", "Blau1", "Rot2", "Grün2", "Blau2"};

static XtPointer as_client(int n) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(n)); }

TwoColourWidgets build_two_colour(Widget parent, const TwoColourForm& f) {
  TwoColourWidgets w{};
  w.shell = open_dialog(parent, f.shell);
  w.row1 = make_row(w.shell, f.row1, XmVERTICAL, XmPACK_TIGHT, 725, 400);
  Widget frame2 = make_frame(w.row1, f.frame2);
  Widget row2 = make_row(frame2, f.row2, XmHORIZONTAL);
  // Scale n edits component n % 3 of colour n / 3: n = 4 gives colour[1][1], the second green. Its
  // callback number is n + 1, so 5.
  for (int n = 0; n < 6; ++n)
    make_scale(row2, f.scales[n], kScaleTitles[n], *f.colour[n / 3][n % 3], XmVERTICAL,
               f.scale_changed, as_client(n + 1));

  // With no window known, painting does nothing until the first expose.
  f.cell->window = 0;
  alloc_cell(*f.cell, WTop);
  two_colour_store(f, 1);
  // Both colours share one cell, so the swatch opens showing colour 2, the last one stored.
  two_colour_store(f, 2);

  Widget frame4 = make_frame(w.row1, f.frame4);
  {
    Arg args[6];
    int n = 0;
    XtSetArg(args[n], XmNorientation, XmHORIZONTAL); ++n;
    XtSetArg(args[n], XmNpacking, XmPACK_COLUMN); ++n;
    XtSetArg(args[n], XmNadjustLast, True); ++n;
    XtSetArg(args[n], XmNmarginWidth, 20); ++n;
    XtSetArg(args[n], XmNspacing, 20); ++n;
    w.row6 = XmCreateRowColumn(frame4, const_cast<char*>(f.row6), args, n);
    XtManageChild(w.row6);
  }
  Widget frame5 = make_frame(w.row6, f.frame5);
  XtVaSetValues(frame5, XmNwidth, 20, nullptr);
  Arg da[1];
  XtSetArg(da[0], XmNwidth, 20);
  Widget draw = XmCreateDrawingArea(frame5, const_cast<char*>(f.drawcol), da, 1);
  XtAddCallback(draw, XmNexposeCallback, f.swatch, nullptr);
  XtAddCallback(draw, XmNresizeCallback, f.swatch, nullptr);
  XtManageChild(draw);
  *f.gc = swatch_gc(draw);
  make_scale(w.row6, f.sicht, "Sicht:", *f.sicht_value, f.sicht_orientation, f.sicht_changed,
             nullptr);
  make_toggle(w.row6, f.toggle, *f.ausfaelle != 0, f.toggle_changed, nullptr);

  Widget frame1 = make_frame(w.row1, f.frame1);
  w.row4 = make_row(frame1, f.row4, XmVERTICAL);
  Arg rb[1];
  XtSetArg(rb[0], XmNorientation, f.radio_orientation);
  Widget radio = XmCreateRadioBox(w.row4, const_cast<char*>(f.radiobox), rb, 1);
  for (int k = 1; k <= f.nkinds; ++k)
    make_toggle(radio, f.kinds[k - 1], *f.art == k, f.kind_changed, as_client(k));
  XtManageChild(radio);
  return w;
}

// The buttons land below whatever the caller has put into row1 by now.
void finish_two_colour(const TwoColourForm& f, const TwoColourWidgets& w) {
  Widget row3 = make_row(w.row1, f.row3, XmHORIZONTAL, XmPACK_COLUMN);
  make_buttons(row3, f.ok, f.cancel, f.help);
}

void two_colour_store(const TwoColourForm& f, int c) {
  store_colour(*f.cell, c - 1, *f.colour[c - 1][0], *f.colour[c - 1][1], *f.colour[c - 1][2]);
}

void two_colour_paint(const TwoColourForm& f, int c) {
  paint(*f.cell, *f.gc, c - 1, kTwoColourSwatchW, kTwoColourSwatchH);
}

void two_colour_scale(const TwoColourForm& f, Widget, int n, float v) {
  // The numbers are one-based; any other would index outside the colour table.
  if (n < 1 || n > 6) {
    std::fprintf(stderr, f.scale_error, n);
    return;
  }
  *f.colour[(n - 1) / 3][(n - 1) % 3] = v;
  const int c = n <= 3 ? 1 : 2;
  two_colour_store(f, c);
  two_colour_paint(f, c);
}

void two_colour_kind(const TwoColourForm& f, XtPointer client, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  // A radio box also calls back for the toggle being switched off; only the one switched on may
  // set the kind.
  if (cbs && cbs->set) *f.art = static_cast<int>(reinterpret_cast<intptr_t>(client));
}

void two_colour_release(const TwoColourForm& f) {
  free_cell(*f.cell);
  // Uses WTop's display, so no dialog widget is needed here. Clearing the pointer makes a second
  // release skip the free.
  if (*f.gc) XFreeGC(XtDisplay(WTop), *f.gc);
  *f.gc = nullptr;
  f.cell->window = 0;
}

}  // namespace surface_frame
