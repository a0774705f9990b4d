// The object attribute dialog: colour, surface values and cut mode of an object, first step of creating or changing it.
#include <Xm/Scale.h>
#include <Xm/ToggleB.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "kit/boxes.h"
#include "kit/widget_kit.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/limits.h"
#include "modeller/scene/current_scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "modeller/scene/scene.h"

ObjDialogRec ObjDialog;
static GC ObjGCFarbe = nullptr;
const char* const helpobjdialog = "Der ObjektDialog\n";
static int AIScaleID[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static int SchnittButtonID[3] = {0, 1, 2};

namespace {

// One scale of the dialog: its title, decimal points, range and how the
// record's value is shown (value × factor, truncated).
struct ScaleSpec {
  const char* title;
  short decimals;
  int minimum, maximum;
  float factor;
};
constexpr ScaleSpec kScales[11] = {
    {"Rot", 2, 0, 100, 100}, {"Grü", 2, 0, 100, 100}, {"Blu", 2, 0, 100, 100},
    {"Eng", 1, 0, 100, 10},  {"Mat", 2, 0, 100, 100}, {"Spg", 2, 0, 100, 100},
    {"Dur", 2, 0, 100, 100}, {"Dif", 2, 0, 100, 100}, {"Spc", 2, 0, 100, 100},
    {"Hig", 2, 0, 100, 1},   {"Vel", 2, 100, 200, 100},
};

// The record's field of scale number id (1 red, 2 green, 3 blue, 4 Eng ... 11 Vel).
float* scale_field(int id) {
  switch (id) {
    case 1: return &ObjDialog.red;
    case 2: return &ObjDialog.green;
    case 3: return &ObjDialog.blue;
    case 4: return &ObjDialog.Eng;
    case 5: return &ObjDialog.Mat;
    case 6: return &ObjDialog.Spg;
    case 7: return &ObjDialog.Dur;
    case 8: return &ObjDialog.Dif;
    case 9: return &ObjDialog.Spc;
    case 10: return &ObjDialog.Hig;
    case 11: return &ObjDialog.Vel;
    default: return nullptr;
  }
}

// The value a scale shows for v: the product truncated toward zero, held to
// the scale's range (a value read from a scene file may lie outside it; the
// record keeps it until the scale is moved).
int shown_value(const ScaleSpec& s, float v) {
  const double p = static_cast<double>(v) * s.factor;
  if (!(p >= s.minimum)) return s.minimum;  // also NaN
  if (p >= s.maximum) return s.maximum;
  return static_cast<int>(std::trunc(p));
}

void refresh_swatch(Widget w) {
  Farbealloc(w);
  Farbanzeige();
}

}  // namespace

void ObjDialog_init(float red, float blue, float green, float Eng, float Mat, float Spg,
                    float Dur, float Dif, float Spc, float Hig, float Vel, char cut) {
  ObjDialog.red = red;
  ObjDialog.blue = blue;
  ObjDialog.green = green;
  ObjDialog.Eng = Eng;
  ObjDialog.Mat = Mat;
  ObjDialog.Spg = Spg;
  ObjDialog.Dur = Dur;
  ObjDialog.Dif = Dif;
  ObjDialog.Spc = Spc;
  ObjDialog.Hig = Hig;
  ObjDialog.Vel = Vel;
  ObjDialog.schnitt = cut;
}

void ObjDialog_get(float* red, float* blue, float* green, float* Eng, float* Mat, float* Spg,
                   float* Dur, float* Dif, float* Spc, float* Hig, float* Vel, char* cut) {
  *red = ObjDialog.red;
  *blue = ObjDialog.blue;
  *green = ObjDialog.green;
  *Eng = ObjDialog.Eng;
  *Mat = ObjDialog.Mat;
  *Spg = ObjDialog.Spg;
  *Dur = ObjDialog.Dur;
  *Dif = ObjDialog.Dif;
  *Spc = ObjDialog.Spc;
  *Hig = ObjDialog.Hig;
  *Vel = ObjDialog.Vel;
  *cut = ObjDialog.schnitt;
}

void Farbealloc(Widget w) {
  swatch_store(ObjDialog.swatch, w, ObjDialog.red, ObjDialog.green, ObjDialog.blue);
}

void Farbanzeige() { swatch_paint(ObjDialog.swatch); }

void CBFarbanzeige(Widget w, XtPointer, XtPointer call) {
  swatch_expose(ObjDialog.swatch, w, call);
}

void CBObjScaleCanged(Widget w, XtPointer client, XtPointer call) {
  const int id = client ? *static_cast<int*>(client) : 0;
  float* field = scale_field(id);
  if (!field) {
    std::fprintf(stderr, "Regler %d\n", id);
    return;
  }
  const int value = static_cast<XmScaleCallbackStruct*>(call)->value;
  *field = static_cast<float>(value) / kScales[id - 1].factor;
  if (id <= 3) refresh_swatch(w);
}

void CBObjSchnittk(Widget, XtPointer client, XtPointer call) {
  const int id = client ? *static_cast<int*>(client) : -1;
  static const char modes[3] = {'N', 'S', 's'};
  if (id < 0 || id > 2) {
    std::fprintf(stderr, "Callback Schnittk = %d\n", id);
    return;
  }
  // The radio box also reports the toggle that was unset; only the set one counts.
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  if (cbs && !cbs->set) return;
  ObjDialog.schnitt = modes[id];
}

void objdialog(Widget parent, grobjekt* obj, unsigned long anknr, int type, int mode) {
  // An object whose counts its geometry dialog cannot show is not opened at all: nothing of
  // it may change through a dialog that would refuse its own values.
  const ObjectDialogMode art = object_dialog_mode(mode);
  if (art == ObjectDialogMode::change && obj) {
    if (const char* fault = dialog_limit_fault(obj)) {
      errorbox(fault);
      un_echo(obj, obj->schnitt == 'N');  // no dialog holds the pick's highlight
      return;
    }
  }
  auto state = std::make_unique<ObjDialogState>();
  state->ObjArt = type;
  state->ObjEdit_art = art;
  state->ankettnr = anknr;
  state->pgr_obj = handle_of(obj);
  hold_new_object_parent(art == ObjectDialogMode::create ? anknr : 0);
  hold_highlighted_object(art == ObjectDialogMode::change ? obj : oliste.readobjp(anknr));
  if (art == ObjectDialogMode::change && obj)
    ObjDialog_init(obj->red, obj->blue, obj->green, obj->Eng, obj->Mat, obj->Spg, obj->Dur,
                   obj->Dif, obj->Spc, obj->Hig, obj->Vel, obj->schnitt);

  // A window manager's close acts as "cancel": it frees the colour cell and
  // clears WObjDialog, which would otherwise keep every object dialog refused.
  WObjDialog = make_dialog_shell(parent, "objdialog");
  route_window_close(WObjDialog, CBObjCancel);
  // The first row-column is managed last, which pops the dialog up.
  Widget row1 =
      make_row(WObjDialog, "objdrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 610, 330});
  attach_dialog_state(row1, std::move(state));
  Widget row2 = make_framed_row(row1, "objframe1", "objdrow2", {XmHORIZONTAL, XmPACK_COLUMN, 2});
  Widget row3 = make_framed_row(row1, "objframe2", "objdrow3", {XmHORIZONTAL, XmPACK_TIGHT, 2});

  // The scales have minima of their own (Vel starts at 1.00) and show the
  // record's values as shown_value does.
  for (int i = 0; i < 11; ++i) {
    const ScaleSpec& s = kScales[i];
    const std::string name = "regler" + std::to_string(i + 1);
    make_scale_at(row2, name.c_str(), s.title, shown_value(s, *scale_field(i + 1)),
                  {s.minimum, s.maximum, s.decimals}, CBObjScaleCanged, &AIScaleID[i],
                  XmHORIZONTAL);
  }

  static const char* const toggles[3] = {"Norm", "Diff", "Sum"};
  static const char modes[3] = {'N', 'S', 's'};
  int set = -1;
  for (int i = 0; i < 3; ++i)
    if (ObjDialog.schnitt == modes[i]) set = i;
  make_radio_row(row3, {"objradio", toggles, 3, XmHORIZONTAL, true}, set, CBObjSchnittk,
                 SchnittButtonID);
  Widget rowf = make_row(row3, "objdrowf", {XmHORIZONTAL, XmPACK_COLUMN});
  make_label(rowf, "Farbe:   ->");
  Widget frame3 = make_frame(rowf, "objframe3");

  // The swatch: one read/write cell that shows the record's colour.
  if (swatch_alloc_cell(ObjDialog.swatch)) Farbealloc(WTop);
  swatch_create_area(ObjDialog.swatch, frame3, "objdrawcol", CBFarbanzeige);
  ObjGCFarbe = ObjDialog.swatch.gc;

  make_button_row(row1, "objdrow4", kButtonRowLayout,
                  {{"ok", CBObjOk}, {"cancel", CBObjCancel}, {"help", CBObjHelp}});
  XtManageChild(row1);
  XtManageChild(WObjDialog);
}

void CBObjOk(Widget w, XtPointer, XtPointer) {
  // The dialog's state goes with its closing: the geometry dialog opened
  // below gets what it needs as arguments.
  const std::unique_ptr<ObjDialogState> s = take_dialog_state<ObjDialogState>(w ? w : WObjDialog);
  if (!s) return;
  swatch_release(ObjDialog.swatch);
  ObjGCFarbe = nullptr;
  hide_dialog(WObjDialog);
  // An object picked for a change may have been deleted while the dialog
  // was open: then there is nothing left to change, and the user is told.
  grobjekt* g = aktuelle_szene.find(s->pgr_obj);
  if (s->ObjEdit_art == ObjectDialogMode::change && !g) {
    errorbox(kObjectGone);
    end_object_dialog();
    return;
  }
  if (s->ObjEdit_art == ObjectDialogMode::change) {
    gespeichert = 0;
    float red, blue, green;
    ObjDialog_get(&red, &blue, &green, &g->Eng, &g->Mat, &g->Spg, &g->Dur, &g->Dif, &g->Spc,
                  &g->Hig, &g->Vel, &g->schnitt);
    g->red = red;
    g->green = green;
    g->blue = blue;
  }
  ObjAttributes a;
  ObjDialog_get(&a.red, &a.blue, &a.green, &a.Eng, &a.Mat, &a.Spg, &a.Dur, &a.Dif, &a.Spc, &a.Hig,
                &a.Vel, &a.schnitt);
  hold_new_object_attributes(a);
  if (!open_geometry_dialog(s->ObjArt, WTop, g, s->ankettnr, s->ObjEdit_art)) {
    std::fprintf(stderr, "Objdialog, undefinierte Objektart:%d\n", s->ObjArt);
    end_object_dialog();
  }
}

void CBObjCancel(Widget w, XtPointer, XtPointer) {
  take_dialog_state<ObjDialogState>(w ? w : WObjDialog);
  swatch_release(ObjDialog.swatch);
  ObjGCFarbe = nullptr;
  hide_dialog(WObjDialog);
  end_object_dialog();
}

void CBObjHelp(Widget, XtPointer, XtPointer) { show_help_text(WTop, helpobjdialog); }
