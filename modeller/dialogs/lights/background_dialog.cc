// The background dialog: colour, and for the sky and the ground texture, pattern, mode, noise, frequency, shifts and scaling.
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cstdio>

#include "base/utf8.h"
#include "kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "kit/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"

// Longest text of a choice-list item; longer ones are cut.
static constexpr std::size_t kItemMax = 255;
// Visible items of each choice list.
static constexpr int kVisibleItems = 5;
// Width of the sky's text fields, in characters.
static constexpr short kSkyColumns = 5;

BackgDialogLists BackgDialogListen;
Widget WBackgDialog = nullptr;
Widget BackgTextureHLabel = nullptr, BackgMusterHLabel = nullptr;
Widget BackgTextureBLabel = nullptr, BackgMusterBLabel = nullptr;
Widget WVerschXH = nullptr, WVerschYH = nullptr, WMScalH = nullptr;
Widget WVerschXB = nullptr, WVerschYB = nullptr, WMScalB = nullptr;

static const char* const helpbackgdialog = "Definition der Hintergrundstruktur.";
static const int BackgScaleID[3] = {1, 2, 3};
static const int BackgButtonID[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
static const char* const kModeNames[4] = {"kein", "Muster", "Farbe", "Beides"};

// One choice-list item "number: name", cut to kItemMax bytes (not inside a character).
static std::string list_item(unsigned long nr, const char* name) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lu: ", nr);
  return base::utf8_cut(std::string(buf) + name, kItemMax);
}

void create_bkg_listen() {
  BackgDialogLists& l = BackgDialogListen;
  l.texturen.assign(1, list_item(0, "keine"));
  for (const texturen* t = textanf; t; t = t->next) l.texturen.push_back(list_item(t->nr, t->name));
  l.muster.assign(1, list_item(0, "kein"));
  for (const muster* m = mustanf; m; m = m->next) l.muster.push_back(list_item(m->nr, m->name));
}

void delete_BackgDialoglisten() {
  BackgDialogListen.texturen.clear();
  BackgDialogListen.muster.clear();
}

void BackgFarbealloc(Widget w) {
  swatch_store(BackgDialogListen.swatch, w, BackgDialog.red, BackgDialog.green, BackgDialog.blue);
}

void BackgFarbanzeige() { swatch_paint(BackgDialogListen.swatch); }

void CBBackgFarbanzeige(Widget w, XtPointer, XtPointer call) {
  swatch_expose(BackgDialogListen.swatch, w, call);
}

static std::string number_text(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

// A label named and labelled text.
static Widget number_label(Widget parent, const std::string& text) {
  Widget w = make_label(parent, text.c_str());
  XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
  XtVaSetValues(w, XmNlabelString, s, nullptr);
  XmStringFree(s);
  return w;
}

static void set_label_text(Widget w, const std::string& text) {
  if (!w) return;
  XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
  XtVaSetValues(w, XmNlabelString, s, nullptr);
  XmStringFree(s);
}

// A scrolled choice list name with items, its default action cb.
static Widget choice_list(Widget parent, const char* name, const std::vector<std::string>& items,
                          XtCallbackProc cb) {
  return make_scrolled_list(parent, name, items, kVisibleItems, cb);
}

// The widgets of one half that differ between sky and ground.
struct HalfNames {
  const char *textur_frame, *textur_row, *textur_list;
  const char *muster_frame, *muster_row, *muster_list;
  const char *versch_frame, *versch_row;
  const char *radio_frame, *radio_row, *radio_box;
  const char *rausch_frame, *rausch_row, *freq_scale;
  short columns;
  XtCallbackProc texture_cb, muster_cb, button_cb, rausch_cb, freq_cb;
};

static const HalfNames kSky = {
    "backgtextur1", "backgtextur1r", "backtexturehlist", "backgmuster1", "backgmuster1f",
    "backmusthlist", "backgverschxhf", "backgverschxhr", "backgframe9", "backgdrow11",
    "backgradiobox", "backgrauschhf", "backgrauschhr", "backgfreqH", kSkyColumns,
    CBBackgTextureHimmel, CBBackgMusterHimmel, CBButtonH, CBRauschenH, CBFreqHCanged};
static const HalfNames kGround = {
    "backgtextur2", "backgtextur2r", "backtextureblist", "backgmuster2", "backgmuster2f",
    "backmustblist", "backgverschxbf", "backgverschxbr", "backgframe13", "backgdrow15",
    "backgradioboxb", "backgrauschbf", "backgrauschbr", "backgfreqB", 0,
    CBBackgTextureBoden, CBBackgMusterBoden, CBButtonB, CBRauschenB, CBFreqBCanged};

// Builds one half's row; returns its label and text handles through the pointers.
static void build_half(Widget row, const HalfNames& n, BackgHalf& h, const std::string& tex_text,
                       const std::string& must_text, Widget* tex_label, Widget* must_label,
                       Widget* wx, Widget* wy, Widget* wscal) {
  const BackgDialogLists& l = BackgDialogListen;
  Widget tr = make_framed_row(row, n.textur_frame, n.textur_row, {});
  *tex_label = number_label(tr, tex_text);
  choice_list(tr, n.textur_list, l.texturen, n.texture_cb);
  Widget mr = make_framed_row(row, n.muster_frame, n.muster_row, {});
  *must_label = number_label(mr, must_text);
  choice_list(mr, n.muster_list, l.muster, n.muster_cb);

  Widget vr = make_framed_row(row, n.versch_frame, n.versch_row, {});
  make_label(vr, "Versch X");
  *wx = make_text_field(vr, "backgxh", shown_number(h.verschx), n.columns);
  make_label(vr, "Versch Y");
  *wy = make_text_field(vr, "backgyh", shown_number(h.verschy), n.columns);

  Widget rr = make_framed_row(row, n.radio_frame, n.radio_row, {});
  // The four modes 0..3 have a toggle. A mode of 4 (which the renderer knows) shows none set
  // and stays as it is; only values below 0 or above 4 become "kein".
  if (h.mode < 0 || h.mode > 4) h.mode = 0;
  make_radio_row(rr, {n.radio_box, kModeNames, 4}, h.mode, n.button_cb, BackgButtonID);

  Widget sr = make_framed_row(row, n.rausch_frame, n.rausch_row, {});
  make_toggle(sr, "Rauschen", h.rauschen != 0, n.rausch_cb);
  make_scale(sr, n.freq_scale, "", static_cast<float>(h.frequenz), kWhole, n.freq_cb, nullptr,
             XmHORIZONTAL);
  make_label(sr, "Scalierung");
  *wscal = make_text_field(sr, "backgscalm", shown_number(h.scalierung), n.columns);
}

void backgdialog(Widget parent) {
  create_bkg_listen();
  BackgDialogLists& l = BackgDialogListen;
  l.texture_h = number_text(BackgDialog.himmel.texture);
  l.texture_b = number_text(BackgDialog.boden.texture);
  l.muster_h = number_text(BackgDialog.himmel.muster);
  l.muster_b = number_text(BackgDialog.boden.muster);

  WBackgDialog = make_dialog_shell(parent, "backgdialog");
  Widget row1 =
      make_row(WBackgDialog, "backgdrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 730, 550});
  Widget row2 = make_framed_row(row1, "backgframe1", "backgdrow2", {XmHORIZONTAL, XmPACK_TIGHT});
  Widget row3 = make_framed_row(row1, "backgframe2", "backgdrow3",
                                 {XmHORIZONTAL, XmPACK_COLUMN, 0, true});
  Widget row4 = make_framed_row(row1, "backgframe3", "backgdrow4",
                                 {XmHORIZONTAL, XmPACK_COLUMN, 0, true});
  Widget row5 = make_framed_row(row1, "backgframe4", "backgdrow5",
                                 {XmHORIZONTAL, XmPACK_TIGHT, 0, true});

  make_label(row3, "Farbe         :");
  make_scale(row2, "backgr1", "Rot", BackgDialog.red, kHundredths, CBBackgScaleCanged,
             &BackgScaleID[0]);
  make_scale(row2, "backgr2", "Grün", BackgDialog.green, kHundredths, CBBackgScaleCanged,
             &BackgScaleID[1]);
  make_scale(row2, "backgr3", "Blau", BackgDialog.blue, kHundredths, CBBackgScaleCanged,
             &BackgScaleID[2]);
  swatch_open(l.swatch, BackgDialog.red, BackgDialog.green, BackgDialog.blue);
  swatch_create_area(l.swatch, row3, "backgdrawcol", CBBackgFarbanzeige);

  build_half(row4, kSky, BackgDialog.himmel, l.texture_h, l.muster_h, &BackgTextureHLabel,
             &BackgMusterHLabel, &WVerschXH, &WVerschYH, &WMScalH);
  build_half(row5, kGround, BackgDialog.boden, l.texture_b, l.muster_b, &BackgTextureBLabel,
             &BackgMusterBLabel, &WVerschXB, &WVerschYB, &WMScalB);

  make_button_row(row1, "backgdrow6", kButtonRowLayout,
                  {{"ok", CBBackgOk}, {"help", CBBackgHelp}});
  show_dialog(WBackgDialog, CBBackgCancel);
}

void CBBackgScaleCanged(Widget, XtPointer id, XtPointer call) {
  const int which = scale_id(id);
  if (!set_colour_scale(which, scale_reading(call, kHundredths), BackgDialog.red,
                        BackgDialog.green, BackgDialog.blue)) {
    std::fprintf(stderr, "BackgroundRegler %d\n", which);
    return;
  }
  gespeichert = 0;
  BackgFarbealloc(WTop);
  BackgFarbanzeige();
}

// A double click on a choice list: the number is the item's position - 1.
static void choose(XtPointer call, int* field, Widget label, std::string* label_text) {
  auto* cbs = static_cast<XmListCallbackStruct*>(call);
  if (!cbs || cbs->item_position < 1) return;
  *field = cbs->item_position - 1;
  *label_text = number_text(*field);
  set_label_text(label, *label_text);
  gespeichert = 0;
}

void CBBackgTextureHimmel(Widget, XtPointer, XtPointer call) {
  choose(call, &BackgDialog.himmel.texture, BackgTextureHLabel, &BackgDialogListen.texture_h);
}
void CBBackgMusterHimmel(Widget, XtPointer, XtPointer call) {
  choose(call, &BackgDialog.himmel.muster, BackgMusterHLabel, &BackgDialogListen.muster_h);
}
void CBBackgTextureBoden(Widget, XtPointer, XtPointer call) {
  choose(call, &BackgDialog.boden.texture, BackgTextureBLabel, &BackgDialogListen.texture_b);
}
void CBBackgMusterBoden(Widget, XtPointer, XtPointer call) {
  choose(call, &BackgDialog.boden.muster, BackgMusterBLabel, &BackgDialogListen.muster_b);
}

// A radio toggle that became set gives the half's mode (its identifier - 1).
static void set_mode(BackgHalf& h, XtPointer id, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  if (!cbs || !cbs->set || !id) return;
  h.mode = *static_cast<const int*>(id) - 1;
  gespeichert = 0;
}
void CBButtonH(Widget, XtPointer id, XtPointer call) { set_mode(BackgDialog.himmel, id, call); }
void CBButtonB(Widget, XtPointer id, XtPointer call) { set_mode(BackgDialog.boden, id, call); }

static void set_noise(BackgHalf& h, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  if (!cbs) return;
  h.rauschen = cbs->set ? 1 : 0;
  gespeichert = 0;
}
void CBRauschenH(Widget, XtPointer, XtPointer call) { set_noise(BackgDialog.himmel, call); }
void CBRauschenB(Widget, XtPointer, XtPointer call) { set_noise(BackgDialog.boden, call); }

void CBFreqHCanged(Widget, XtPointer, XtPointer call) {
  BackgDialog.himmel.frequenz = scale_position(call);
  gespeichert = 0;
}
void CBFreqBCanged(Widget, XtPointer, XtPointer call) {
  BackgDialog.boden.frequenz = scale_position(call);
  gespeichert = 0;
}

// Closing: lists freed, cell freed, shell hidden.
static void close_backg_dialog() {
  swatch_release(BackgDialogListen.swatch);
  delete_BackgDialoglisten();
  close_dialog(WBackgDialog);
}

void CBBackgOk(Widget, XtPointer, XtPointer) {
  struct Field {
    Widget text;
    float* value;
    const char* message;
  } fields[6] = {
      {WVerschXH, &BackgDialog.himmel.verschx, "Versch X (Himmel) liefert eine ungueltige Zahl!"},
      {WVerschYH, &BackgDialog.himmel.verschy, "Versch Y (Himmel) liefert eine ungueltige Zahl!"},
      {WMScalH, &BackgDialog.himmel.scalierung, "Scalierung (Himmel) liefert eine ungueltige Zahl!"},
      {WVerschXB, &BackgDialog.boden.verschx, "Versch X (Boden) liefert eine ungueltige Zahl!"},
      {WVerschYB, &BackgDialog.boden.verschy, "Versch Y (Boden) liefert eine ungueltige Zahl!"},
      {WMScalB, &BackgDialog.boden.scalierung, "Scalierung (Boden) liefert eine ungueltige Zahl!"},
  };
  // Every text is checked before any is stored: a refused Ok changes nothing.
  float values[6];
  for (int i = 0; i < 6; ++i) {
    values[i] = *fields[i].value;
    if (scan_numbers(field_text(fields[i].text), &values[i], 1) != ScanResult::ok) {
      errorbox(fields[i].message);
      return;
    }
  }
  for (int i = 0; i < 6; ++i) {
    if (*fields[i].value != values[i]) gespeichert = 0;
    *fields[i].value = values[i];
  }
  close_backg_dialog();
}

void CBBackgCancel(Widget, XtPointer, XtPointer) { close_backg_dialog(); }

void CBBackgHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpbackgdialog); }
