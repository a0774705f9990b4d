// The 3D texture dialog: two colours, Sicht, Ausfälle, kind "Kugel" or "Zylinder", Anz, Abs, the vectors d and r and the name of one 3D texture record.
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "kit/boxes.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/surfaces/two_colour.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

using namespace surface_frame;

// Edits one 3D texture record through a working copy, Text3dDialog, which Text3dDialog_init loads
// and text3ddialog reads when it builds the widgets. The colours, Sicht, Ausfälle and the kind run
// through the shared two_colour functions, which reach the working copy by the pointers in kForm,
// so those values change as soon as a control moves. The text fields are different: they are read
// only when ok is pressed. Ok then passes the values to ank_text3d or writes them into the record
// remembered at opening, and both ok and cancel end in close_text3d.
Text3dDialogRec Text3dDialog;
Widget WText3dDialog = nullptr;
GC Text3dDialogGCFarbe = nullptr;
const char* const helptext3ddialog = "Definition eines 3D Texture-Musters.";

// The state of the dialog w belongs to (w null: the open dialog's).
static Text3dDialogState* state_of(Widget w) {
  return dialog_state<Text3dDialogState>(w ? w : WText3dDialog);
}

// The order fixes the kind numbers: two_colour_kind stores a toggle's identifier, counted from 1,
// so Kugel is 1 and Zylinder is 2 in art. Swapping the names would change what existing records
// mean.
static const char* const kKinds[2] = {"Kugel", "Zylinder"};

// Filled by position, so the entries must keep the order in which TwoColourForm declares its
// members, and the 2 after kKinds must match that array's length. The pointers into Text3dDialog
// let the shared code change this record without knowing its type.
static const TwoColourForm kForm = {
    "text3ddialog", "text3drow1", "text3dframe2", "text3drow2", "text3dframe4", "text3drow6",
    "text3dframe5", "text3ddrawcol", "text3dframe1", "text3drow4", "text3drow3",
    {"text3dr1", "text3dr2", "text3dr3", "text3dr4", "text3dr5", "text3dr6"},
    "text3dsicht", XmHORIZONTAL, "Ausfälle", "text3dradioboxm", XmHORIZONTAL, kKinds, 2,
    "Text3dRegler %d\n",
    {{&Text3dDialog.red1, &Text3dDialog.green1, &Text3dDialog.blue1},
     {&Text3dDialog.red2, &Text3dDialog.green2, &Text3dDialog.blue2}},
    &Text3dDialog.sicht, &Text3dDialog.ausfaelle, &Text3dDialog.art, &Text3dDialog.cell,
    &Text3dDialogGCFarbe, CBText3dScaleCanged, CBText3dProzent, CBText3dRandom, CBText3dButtonM,
    CBText3dFarbanzeige, CBText3dOk, CBText3dCancel, CBText3dHelp};

void Text3dDialog_init(float r1, float g1, float b1, float r2, float g2, float b2, float sicht,
                       float abs, int art, int ausfaelle, int anz, vector d, vector r,
                       const char* name) {
  Text3dDialogRec& t = Text3dDialog;
  // Assigned by name, so listing blue before green does not swap anything against the red, green,
  // blue parameters.
  t.red1 = r1; t.blue1 = b1; t.green1 = g1;
  t.red2 = r2; t.blue2 = b2; t.green2 = g2;
  t.sicht = sicht;
  t.abs = abs;
  t.art = art;
  t.ausfaelle = ausfaelle;
  t.anz = anz;
  t.d = d;
  t.r = r;
  copy_name(t.name, name);
}

void Text3dDialog_get(float* r1, float* g1, float* b1, float* r2, float* g2, float* b2,
                      float* sicht, float* abs, int* art, int* ausfaelle, int* anz, vector* d,
                      vector* r, char* name) {
  const Text3dDialogRec& t = Text3dDialog;
  *r1 = t.red1; *g1 = t.green1; *b1 = t.blue1;
  *r2 = t.red2; *g2 = t.green2; *b2 = t.blue2;
  *sicht = t.sicht;
  *abs = t.abs;
  *art = t.art;
  *ausfaelle = t.ausfaelle;
  *anz = t.anz;
  *d = t.d;
  *r = t.r;
  // Copies the whole buffer, so name needs room for kNameSize bytes however short the text is.
  std::memcpy(name, t.name, kNameSize);
}

void text3ddialog(Widget parent, RecordDialogMode mode) {
  auto s = std::make_unique<Text3dDialogState>();
  s->Text3dDialogArt = mode;
  // In change mode the record is fixed now, so ok writes to the one text3dx designated at opening.
  // In create mode the handle stays empty and is not used.
  s->edited = mode == RecordDialogMode::change ? handle_of(text3dx) : Handle<text3d>{};
  // Reads the start values through kForm, so Text3dDialog must be filled before this call.
  TwoColourWidgets w = build_two_colour(parent, kForm);
  WText3dDialog = w.shell;
  Text3dDialogRec& t = Text3dDialog;
  Widget row7 = make_framed_row(w.row4, "text3dframe6", "text3drow7", {XmHORIZONTAL});
  make_label(row7, "Name:");
  s->WText3dname = make_text_field(row7, "text3ddn", t.name);
  make_label(row7, "Anz:");
  s->WText3danz = make_text_field(row7, "text3danz", format_int(t.anz), 5);
  make_label(row7, "Abs:");
  s->WText3dabs = make_text_field(row7, "text3dabs", shown_number(t.abs), 5);
  Widget row8 = make_framed_row(w.row4, "text3dframe7", "text3drow8", {XmHORIZONTAL});
  make_label(row8, "d:");
  s->WText3dd = make_text_field(row8, "text3dd", shown_vector(t.d));
  make_label(row8, "r:");
  s->WText3dr = make_text_field(row8, "text3dr", shown_vector(t.r));
  // The state moves to the dialog here and s is empty afterwards, so the field widgets have to be
  // stored in it first.
  attach_dialog_state(w.row1, std::move(s));
  finish_two_colour(kForm, w);
}

void CBText3dScaleCanged(Widget w, XtPointer client, XtPointer call) {
  two_colour_scale(kForm, w, scale_id(client), scale_reading(call, kHundredths));
}

void CBText3dProzent(Widget, XtPointer, XtPointer call) { two_colour_sicht(kForm, call); }

void CBText3dRandom(Widget w, XtPointer, XtPointer) { two_colour_ausfaelle(kForm, w); }

void CBText3dButtonM(Widget, XtPointer client, XtPointer call) {
  two_colour_kind(kForm, client, call);
}

void CBText3dFarbanzeige(Widget w, XtPointer, XtPointer call) {
  two_colour_expose(kForm, w, call);
}

void Text3dFarbealloc(Widget, int colour) { two_colour_store(kForm, colour); }
void Text3dFarbanzeige(int colour) { two_colour_paint(kForm, colour); }

static void close_text3d() {
  // Done while WText3dDialog still names the shell, because two_colour_close sets it to null.
  take_dialog_state<Text3dDialogState>(WText3dDialog);
  two_colour_close(kForm, WText3dDialog);
}

void CBText3dOk(Widget w, XtPointer, XtPointer) {
  const Text3dDialogState* s = state_of(w);
  if (!s) return;
  Text3dDialogRec& t = Text3dDialog;
  // The fields are read into locals that start from the current values. Text3dDialog takes them
  // over only after all have been accepted, so a bad entry leaves it unchanged and the dialog open
  // for correction.
  char name[kNameSize];
  std::memcpy(name, t.name, kNameSize);
  int anz = t.anz;
  float abs = t.abs;
  float d[3] = {t.d.x, t.d.y, t.d.z};
  float r[3] = {t.r.x, t.r.y, t.r.z};
  const char* error = nullptr;
  if (!read_name(field_text(s->WText3dname), name, &error)) {
    errorbox(error);
    return;
  }
  if (!read_int(field_text(s->WText3danz), &anz, 0, kMaxCount)) {
    errorbox(kBadCount);
    return;
  }
  if (!read_floats(field_text(s->WText3dabs), &abs, 1) || !read_floats(field_text(s->WText3dd), d, 3) ||
      !read_floats(field_text(s->WText3dr), r, 3)) {
    errorbox(kBadNumber);
    return;
  }
  std::memcpy(t.name, name, kNameSize);
  t.anz = anz;
  t.abs = abs;
  t.d = vector(d[0], d[1], d[2]);
  t.r = vector(r[0], r[1], r[2]);
  if (s->Text3dDialogArt == RecordDialogMode::create) {
    // Each colour goes in as red, blue, green. The values are all floats, so a swapped pair would
    // compile without a warning.
    ank_text3d(t.red1, t.blue1, t.green1, t.red2, t.blue2, t.green2, t.sicht, t.abs, t.art,
               t.ausfaelle, t.anz, t.d, t.r, t.name);
    gespeichert = 0;
  } else if (s->Text3dDialogArt == RecordDialogMode::change) {
    // Written in the record's own order (each colour red, blue, green), as
    // mode 1 stores it, so a second opening shows the same colours.
    if (text3d* e = aktuelle_szene.find(s->edited)) {
      e->red1 = t.red1; e->blue1 = t.blue1; e->green1 = t.green1;
      e->red2 = t.red2; e->blue2 = t.blue2; e->green2 = t.green2;
      e->sicht = t.sicht;
      e->abs = t.abs;
      e->art = t.art;
      e->ausfaelle = t.ausfaelle;
      e->anz = t.anz;
      e->d = t.d;
      e->r = t.r;
      copy_name(e->name, t.name);
      gespeichert = 0;
    } else {
      // Nothing is written and gespeichert keeps its value, but the dialog still closes.
      errorbox(kRecordGone);
    }
  }
  // Must stay last, since it takes away the state that s points to.
  close_text3d();
}

void CBText3dCancel(Widget, XtPointer, XtPointer) { close_text3d(); }

void CBText3dHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helptext3ddialog); }
