// The construction the pattern and 3D texture dialogs share.
#include "modeller/dialogs/surfaces/two_colour.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstdio>

#include "kit/boxes.h"

namespace surface_frame {

// Builds and runs the controls for two colours, reaching every value through the pointers in a
// TwoColourForm. A dialog calls build_two_colour, adds its own fields and then calls
// finish_two_colour, which adds the buttons and shows it. From then on the callbacks write through
// the form, and moving a colour scale also reloads and repaints the one shared cell.
// two_colour_close frees that cell before the shell is closed.
static const char* const kScaleTitles[6] = {"Rot1", "Grün1", "Blau1", "Rot2", "Grün2", "Blau2"};
// The scales' identifiers; each scale's client data is the address of its entry.
static const int kScaleIds[6] = {1, 2, 3, 4, 5, 6};

// The kind toggles' identifiers (the kind); each toggle's client data is the address of its entry.
static const int kKindIds[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TwoColourWidgets build_two_colour(Widget parent, const TwoColourForm& f) {
  TwoColourWidgets w{};
  DialogParts d = begin_dialog(parent, f.shell, f.row1, 725, 400);
  w.shell = d.shell;
  w.row1 = d.row1;
  Widget row2 = make_framed_row(w.row1, f.frame2, f.row2, {XmHORIZONTAL});
  // The index gives colour n / 3 and component n % 3: n = 4 is colour[1][1], titled Grün2, and its
  // identifier is 5.
  for (int n = 0; n < 6; ++n)
    make_scale(row2, f.scales[n], kScaleTitles[n], *f.colour[n / 3][n % 3], kHundredths,
               f.scale_changed, &kScaleIds[n]);

  // One cell for both colours: colour 1 stored first, then colour 2, so the
  // swatch opens showing colour 2.
  f.cell->width = kTwoColourSwatchW;
  f.cell->height = kTwoColourSwatchH;
  // The cell has to be allocated before the two stores below can write a colour into it.
  swatch_alloc_cell(*f.cell);
  two_colour_store(f, 1);
  two_colour_store(f, 2);

  w.row6 = make_framed_row(w.row1, f.frame4, f.row6, {XmHORIZONTAL, XmPACK_COLUMN, 0, true});
  XtVaSetValues(w.row6, XmNmarginWidth, 20, XmNspacing, 20, nullptr);
  Widget frame5 = make_frame(w.row6, f.frame5);
  XtVaSetValues(frame5, XmNwidth, 20, nullptr);
  Widget draw = swatch_create_area(*f.cell, frame5, f.drawcol, f.swatch);
  XtVaSetValues(draw, XmNwidth, 20, nullptr);
  *f.gc = f.cell->gc;
  make_scale(w.row6, f.sicht, "Sicht:", *f.sicht_value, kHundredths, f.sicht_changed, nullptr,
             f.sicht_orientation);
  make_toggle(w.row6, f.toggle, *f.ausfaelle != 0, f.toggle_changed, nullptr);

  w.row4 = make_framed_row(w.row1, f.frame1, f.row4, {XmVERTICAL});
  // Kinds count from 1 and toggles from 0, so art 2 selects toggle 1. kKindIds has 16 entries,
  // which limits nkinds.
  make_radio_row(w.row4, {f.radiobox, f.kinds, f.nkinds, f.radio_orientation}, *f.art - 1,
                 f.kind_changed, kKindIds);
  return w;
}

void finish_two_colour(const TwoColourForm& f, const TwoColourWidgets& w) {
  make_button_row(w.row1, f.row3, kButtonRowLayout,
                  {{"ok", f.ok}, {"cancel", f.cancel}, {"help", f.help}});
  show_dialog(w.shell, f.cancel);
}

void two_colour_store(const TwoColourForm& f, int c) {
  // c must be 1 or 2, as it picks row c - 1 of the colour table.
  swatch_store(*f.cell, WTop, *f.colour[c - 1][0], *f.colour[c - 1][1], *f.colour[c - 1][2]);
}

// Both colours share the cell: painting shows whichever was stored last.
void two_colour_paint(const TwoColourForm& f, int) { swatch_paint(*f.cell); }

void two_colour_expose(const TwoColourForm& f, Widget w, XtPointer call) {
  swatch_expose(*f.cell, w, call);
}

void two_colour_scale(const TwoColourForm& f, Widget, int n, float v) {
  if (n < 1 || n > 6) {
    std::fprintf(stderr, f.scale_error, n);
    return;
  }
  *f.colour[(n - 1) / 3][(n - 1) % 3] = v;
  // Identifier 5 changed colour[1][1], so c is 2 and the swatch switches to the second colour even
  // if it was showing the first.
  const int c = n <= 3 ? 1 : 2;
  two_colour_store(f, c);
  two_colour_paint(f, c);
}

void two_colour_sicht(const TwoColourForm& f, XtPointer call) { *f.sicht_value = scale_reading(call, kHundredths); }

void two_colour_ausfaelle(const TwoColourForm& f, Widget toggle) {
  *f.ausfaelle = XmToggleButtonGetState(toggle) ? 1 : 0;
}

void two_colour_kind(const TwoColourForm& f, XtPointer client, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  // In a radio box the toggle going off reports a change as well as the one going on; only the
  // latter may set the kind.
  if (cbs && cbs->set) *f.art = scale_id(client);
}

void two_colour_release(const TwoColourForm& f) {
  swatch_release(*f.cell);
  *f.gc = nullptr;
}

void two_colour_close(const TwoColourForm& f, Widget& shell) {
  two_colour_release(f);
  close_dialog(shell);
}

}  // namespace surface_frame
