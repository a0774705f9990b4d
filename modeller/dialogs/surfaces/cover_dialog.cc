// The cover dialog: mapping window, shift, scale, the chosen textures, patterns, wave and 3D texture, kind T, NormalV and anzf of one cover record.
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "base/utf8.h"
#include "kit/boxes.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

using namespace surface_frame;

// Runs the dialog for one cover record, with CoverDialog as the working copy between the scene and
// the widgets. CoverDialog_init fills it, coverdialog builds the widgets from it, and list and
// toggle callbacks change it at once, while the text fields are read only on Ok. Ok then either
// appends a new cover or writes into the record whose handle was taken at opening. Widgets and
// that handle live in a CoverDialogState attached to the dialog, so callbacks must look it up
// before use and must not touch it after close_cover.
CoverDialogRec CoverDialog;
Widget WCoverDialog = nullptr;
const char* const helpcoverdialog = "Definition der Oberflächenstruktur für Objekte.";

// Longest choice item text (a longer one is cut).
static constexpr std::size_t kCoverItemLength = 255;
// Items shown at a time by each choice list.
static constexpr int kCoverVisibleItems = 5;

// The state of the dialog w belongs to (w null: the open dialog's).
static CoverDialogState* state_of(Widget w) {
  return dialog_state<CoverDialogState>(w ? w : WCoverDialog);
}

// Index of each choice in CoverDialog.label.
enum { kTextM, kTextV, kMustM, kMustV, kWave, kText3d };


template <class R>
static std::vector<XmString> items_of(const R* head, const char* none) {
  std::vector<XmString> out;
  out.push_back(XmStringCreateLocalized(const_cast<char*>(none)));
  for (const R* r = head; r; r = r->next) {
    // The longest number text takes 22 characters with colon and space, plus the terminator, so 32
    // bytes are enough.
    char head_text[32];
    std::snprintf(head_text, sizeof head_text, "%ld: ", static_cast<long>(r->nr));
    std::string s = base::utf8_cut(head_text + std::string(r->name), kCoverItemLength);
    // The toolkit string holds its own copy of the text, so s may go out of scope.
    out.push_back(XmStringCreateLocalized(const_cast<char*>(s.c_str())));
  }
  return out;
}

// Frees the old items first, so a second opening without a close in between doesn't leak them.
// Four lists are enough for six choices because both texture choices share one, as do both pattern
// choices.
void create_cover_listen() {
  delete_cover_listen();
  CoverDialog.textur_items = items_of(textanf, "0: keine");
  CoverDialog.muster_items = items_of(mustanf, "0: kein");
  CoverDialog.wave_items = items_of(waveanf, "0: keine");
  CoverDialog.text3d_items = items_of(text3danf, "0: keine");
}

// Clearing each list after freeing its strings makes a repeated call harmless; create_cover_listen
// and close_cover both rely on that.
void delete_cover_listen() {
  for (auto* list : {&CoverDialog.textur_items, &CoverDialog.muster_items,
                     &CoverDialog.wave_items, &CoverDialog.text3d_items}) {
    for (XmString s : *list) XmStringFree(s);
    list->clear();
  }
}

// The text also serves as the label widget's name in choice(), so it must be set before the label
// is created.
static void set_label_buffer(int which, long value) {
  std::snprintf(CoverDialog.label[which], kCoverLabelSize, "%ld", value);
}

void cover_labels_reset() {
  for (int i = 0; i < 6; ++i) set_label_buffer(i, 0);
}

// Sets only the values. The label texts and list items are refreshed later, when coverdialog
// opens.
void CoverDialog_init(float x1, float x2, float y1, float y2, float shiftx, float shifty,
                      float scale, int textM, int textV, int mustM, int mustV, int T, int NormalV,
                      int anzf, unsigned long wave, unsigned long text3d) {
  CoverDialogRec& c = CoverDialog;
  c.x1 = x1; c.x2 = x2; c.y1 = y1; c.y2 = y2;
  c.shiftx = shiftx; c.shifty = shifty; c.scale = scale;
  c.textM = textM; c.textV = textV; c.mustM = mustM; c.mustV = mustV;
  c.T = T; c.NormalV = NormalV; c.anzf = anzf;
  c.wave = wave; c.text3d = text3d;
}

// The targets may be the fields of a scene record: CBCoverOk passes them directly to write a
// change back. All of them must be non-null.
void CoverDialog_get(float* x1, float* x2, float* y1, float* y2, float* shiftx, float* shifty,
                     float* scale, int* textM, int* textV, int* mustM, int* mustV, int* T,
                     int* NormalV, int* anzf, unsigned long* wave, unsigned long* text3d) {
  const CoverDialogRec& c = CoverDialog;
  *x1 = c.x1; *x2 = c.x2; *y1 = c.y1; *y2 = c.y2;
  *shiftx = c.shiftx; *shifty = c.shifty; *scale = c.scale;
  *textM = c.textM; *textV = c.textV; *mustM = c.mustM; *mustV = c.mustV;
  *T = c.T; *NormalV = c.NormalV; *anzf = c.anzf;
  *wave = c.wave; *text3d = c.text3d;
}

// A choice label (named after its current number) and its list below it.
static Widget choice(Widget row, int which, Widget* label, const char* list_name,
                     const std::vector<XmString>& items, XtCallbackProc cb) {
  *label = make_label(row, CoverDialog.label[which]);
  return make_scrolled_list(row, list_name, items, kCoverVisibleItems, cb);
}

// The kind toggles' identifiers (the kind + 1); each toggle's client data is the address of its entry.
static const int kKindIds[4] = {1, 2, 3, 4};

void coverdialog(Widget parent, RecordDialogMode mode) {
  auto s = std::make_unique<CoverDialogState>();
  s->Art = mode;
  // The handle is taken now, so moving the list cursor coverx while the dialog is open doesn't
  // redirect the change to another record.
  s->edited = mode == RecordDialogMode::change ? handle_of(coverx) : Handle<cover>{};
  CoverDialogRec& c = CoverDialog;
  // Items and label texts must be ready before the first choice() call, which reads both.
  create_cover_listen();
  set_label_buffer(kTextM, c.textM);
  set_label_buffer(kTextV, c.textV);
  set_label_buffer(kMustM, c.mustM);
  set_label_buffer(kMustV, c.mustV);
  set_label_buffer(kWave, static_cast<long>(c.wave));
  set_label_buffer(kText3d, static_cast<long>(c.text3d));

  DialogParts d = begin_dialog(parent, "coverdialog", "coverrow1", 650, 600);
  WCoverDialog = d.shell;
  Widget row1 = d.row1;

  Widget row2 = make_framed_row(row1, "coverframe1", "coverrow2", {XmHORIZONTAL});
  Widget row4 = make_framed_row(row2, "coverframe2", "coverrow4", {XmVERTICAL});
  choice(row4, kTextM, &s->CoverTextureMLabel, "covertextmlist", c.textur_items, CBTextureMuster);
  Widget row5 = make_framed_row(row2, "coverframe3", "coverrow5", {XmVERTICAL});
  choice(row5, kTextV, &s->CoverTextureVLabel, "covertextvlist", c.textur_items, CBTextureVector);
  Widget row6 = make_framed_row(row2, "coverframe4", "coverrow6", {XmVERTICAL});
  make_label(row6, "x1, x2, y1, y2");
  s->Coverxp1 = make_text_field(row6, "coverx1", shown_number(c.x1), 14);
  s->Coverxp2 = make_text_field(row6, "coverx2", shown_number(c.x2), 14);
  s->Coveryp1 = make_text_field(row6, "covery1", shown_number(c.y1), 14);
  s->Coveryp2 = make_text_field(row6, "covery2", shown_number(c.y2), 14);

  Widget row7 = make_framed_row(row1, "coverframe5", "coverrow7", {XmHORIZONTAL});
  Widget row8 = make_framed_row(row7, "coverframe6", "coverrow8", {XmVERTICAL});
  choice(row8, kMustM, &s->CoverMusterMLabel, "covermustmlist", c.muster_items, CBMusterM);
  Widget row9 = make_framed_row(row7, "coverframe7", "coverrow9", {XmVERTICAL});
  choice(row9, kMustV, &s->CoverMusterVLabel, "covermustvlist", c.muster_items, CBMusterV);
  Widget row10 = make_framed_row(row7, "coverframe8", "coverrow10", {XmVERTICAL});
  make_label(row10, "x y Versch.");
  s->Coververx = make_text_field(row10, "coververx", shown_number(c.shiftx), 14);
  s->Coververy = make_text_field(row10, "coververy", shown_number(c.shifty), 14);

  Widget row11 = make_framed_row(row1, "coverframe9", "coverrow11", {XmHORIZONTAL});
  Widget row13a = make_framed_row(row11, "coverframe10", "coverrow13", {XmVERTICAL});
  choice(row13a, kText3d, &s->CoverText3dLabel, "covertext3dlist", c.text3d_items, CBText3d);
  Widget row13b = make_framed_row(row11, "coverframe11", "coverrow13", {XmVERTICAL});
  choice(row13b, kWave, &s->CoverWaveLabel, "coverwavelist", c.wave_items, CBWave);

  // A kind outside 0..4 (from a file) opens as "kein"; 4 opens with no toggle set.
  if (c.T < 0 || c.T > 4) c.T = 0;
  static const char* const kinds[4] = {"kein", "Muster", "Farbe", "Beides"};
  // The selected toggle is given as the kind itself, counted from 0, whereas the callback gets the
  // kind + 1. A kind of 4 survives Ok as long as no toggle is switched on.
  make_radio_row(row11, {"coverradiobox", kinds, 4, XmVERTICAL}, c.T, CBButtonT, kKindIds);
  make_toggle(row11, "NormalVelt", c.NormalV != 0, CBNormalv, nullptr);
  Widget row6b = make_framed_row(row11, "coverframe10", "coverrow6", {XmVERTICAL});
  make_label(row6b, "Fq. S.");
  s->Coveranzf = make_text_field(row6b, "coveranzf", format_int(c.anzf), 14);
  s->Coverscal = make_text_field(row6b, "coverscal", shown_number(c.scale), 14);

  // Ownership moves to the dialog here and s becomes null, so every widget member has to be filled
  // in before this line.
  attach_dialog_state(row1, std::move(s));
  make_button_row(row1, "coverrow3", kButtonRowLayout,
                  {{"ok", CBCoverOk}, {"cancel", CBCoverCancel}, {"help", CBCoverHelp}});
  show_dialog(WCoverDialog, CBCoverCancel);
}

// A choice from a list: the item's position - 1 is the record number.
static long chosen(XtPointer call) {
  auto* cbs = static_cast<XmListCallbackStruct*>(call);
  return cbs && cbs->item_position > 0 ? cbs->item_position - 1 : 0;
}

// The choice label member of the dialog w belongs to (null when it closed).
static Widget label_in(Widget w, Widget CoverDialogState::*label) {
  const CoverDialogState* s = state_of(w);
  return s ? s->*label : nullptr;
}

// The buffer is updated even when the label is gone, so the stored text always follows the chosen
// number.
static void show_choice(int which, Widget label, long value) {
  set_label_buffer(which, value);
  if (!label) return;
  XmString s = XmStringCreateLocalized(CoverDialog.label[which]);
  XtVaSetValues(label, XmNlabelString, s, nullptr);
  // The label keeps its own copy of the string, so this one has to be freed here.
  XmStringFree(s);
}

// Like the other list callbacks, this stores the number in CoverDialog at once; the scene record
// changes only on Ok.
void CBTextureMuster(Widget w, XtPointer, XtPointer call) {
  CoverDialog.textM = static_cast<int>(chosen(call));
  show_choice(kTextM, label_in(w, &CoverDialogState::CoverTextureMLabel), CoverDialog.textM);
}
void CBTextureVector(Widget w, XtPointer, XtPointer call) {
  CoverDialog.textV = static_cast<int>(chosen(call));
  show_choice(kTextV, label_in(w, &CoverDialogState::CoverTextureVLabel), CoverDialog.textV);
}
void CBMusterM(Widget w, XtPointer, XtPointer call) {
  CoverDialog.mustM = static_cast<int>(chosen(call));
  show_choice(kMustM, label_in(w, &CoverDialogState::CoverMusterMLabel), CoverDialog.mustM);
}
void CBMusterV(Widget w, XtPointer, XtPointer call) {
  CoverDialog.mustV = static_cast<int>(chosen(call));
  show_choice(kMustV, label_in(w, &CoverDialogState::CoverMusterVLabel), CoverDialog.mustV);
}
void CBWave(Widget w, XtPointer, XtPointer call) {
  CoverDialog.wave = static_cast<unsigned long>(chosen(call));
  show_choice(kWave, label_in(w, &CoverDialogState::CoverWaveLabel), static_cast<long>(CoverDialog.wave));
}
void CBText3d(Widget w, XtPointer, XtPointer call) {
  CoverDialog.text3d = static_cast<unsigned long>(chosen(call));
  show_choice(kText3d, label_in(w, &CoverDialogState::CoverText3dLabel), static_cast<long>(CoverDialog.text3d));
}

void CBButtonT(Widget, XtPointer client, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  // Switching toggles also reports the one going off, which is ignored. The third toggle, "Farbe",
  // has id 3 and sets T to 2.
  if (cbs && cbs->set) CoverDialog.T = scale_id(client) - 1;
}

void CBNormalv(Widget w, XtPointer, XtPointer) {
  CoverDialog.NormalV = XmToggleButtonGetState(w) ? 1 : 0;
}

// The state is taken while WCoverDialog still names the dialog, because the lookup goes through
// that widget.
static void close_cover() {
  take_dialog_state<CoverDialogState>(WCoverDialog);
  delete_cover_listen();
  close_dialog(WCoverDialog);
}

void CBCoverOk(Widget w, XtPointer, XtPointer) {
  const CoverDialogState* s = state_of(w);
  if (!s) return;
  CoverDialogRec& c = CoverDialog;
  // Fields are read into copies, so one bad entry leaves CoverDialog untouched and the dialog
  // open. The copies start from the current values because a field without a number keeps its old
  // one: an emptied x1 field leaves x1 as it was.
  float v[7] = {c.x1, c.x2, c.y1, c.y2, c.shiftx, c.shifty, c.scale};
  // The order must match v, with scale last.
  Widget fields[7] = {s->Coverxp1, s->Coverxp2, s->Coveryp1, s->Coveryp2,
                      s->Coververx, s->Coververy, s->Coverscal};
  for (int i = 0; i < 7; ++i)
    if (!read_floats(field_text(fields[i]), &v[i], 1)) {
      errorbox(kBadNumber);
      return;
    }
  int anzf = c.anzf;
  if (!read_int(field_text(s->Coveranzf), &anzf, 0, kMaxCount)) {
    errorbox(kBadCount);
    return;
  }
  c.x1 = v[0]; c.x2 = v[1]; c.y1 = v[2]; c.y2 = v[3];
  c.shiftx = v[4]; c.shifty = v[5]; c.scale = v[6];
  c.anzf = anzf;
  if (s->Art == RecordDialogMode::create) {
    ank_cover(c.x1, c.x2, c.y1, c.y2, c.shiftx, c.shifty, c.scale, c.textM, c.textV, c.mustM,
              c.mustV, c.T, c.NormalV, c.anzf, c.wave, c.text3d);
    gespeichert = 0;
  } else if (s->Art == RecordDialogMode::change) {
    // The record may have been deleted while the dialog was open. The handle then finds nothing,
    // an error box appears, and the dialog still closes.
    if (cover* e = aktuelle_szene.find(s->edited)) {
      CoverDialog_get(&e->x1, &e->x2, &e->y1, &e->y2, &e->shiftx, &e->shifty, &e->scale,
                      &e->textM, &e->textV, &e->mustM, &e->mustV, &e->T, &e->NormalV, &e->anzf,
                      &e->wavenr, &e->text3dnr);
      gespeichert = 0;
    } else {
      errorbox(kRecordGone);
    }
  }
  // Has to come last, since s belongs to the state that is taken away here.
  close_cover();
}

// The scene stays unchanged, but CoverDialog keeps the list and toggle choices already made until
// the next CoverDialog_init.
void CBCoverCancel(Widget, XtPointer, XtPointer) { close_cover(); }

void CBCoverHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpcoverdialog); }
