// The camera dialog (mass and count) and the camera matrix dialog that enters the camera path row by row.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "kit/boxes.h"
#include "modeller/dialogs/transform_camera/transform_camera.h"
#include "modeller/dialogs/transform_camera/transform_camera_frame.h"
#include "base/numbers.h"
#include "modeller/scene/expr.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/view/lights.h"
#include "modeller/view/picking.h"
#include "modeller/ui/ui.h"

using namespace transform_camera;

// Defaults the camera dialog puts in place of a zero mass and a zero count.
static constexpr float kDefaultMasse = 1.5f;
static constexpr unsigned long kDefaultAnzahl = 12;
// Field widths of the matrix rows.
static constexpr Dimension kPositionWidth = 180;
static constexpr Dimension kFieldWidth = 150;

Widget WKameraDialog = nullptr;
Widget WKameraMatrixDialog = nullptr;
std::vector<Widget> WKameraMatrix;

static const char* const kameradialogstr = "Definition der Kameraführung.";

void kameradialog(Widget parent) {
  // One matrix dialog at a time: its fields are the one field table.
  if (refuse_if_open(WKameraMatrixDialog)) return;
  close_animation_dialog();
  if (kameradialogs.masse == 0.0f) kameradialogs.masse = kDefaultMasse;
  if (kameradialogs.anzahl == 0) kameradialogs.anzahl = kDefaultAnzahl;

  static const DialogRow kKamera = {
      "kameradialog", &WKameraDialog, CBKameraCancel,
      "kamerarow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 260, 200},
      "kameraframe2", "kamerarow3", {XmHORIZONTAL, XmPACK_TIGHT},
      {{"ok", CBKameraOk}, {"cancel", CBKameraCancel}, {"help", CBKameraHelp}}};
  open_dialog(kKamera, parent, [](Widget row1) {
    Widget row2 = make_row(make_frame(row1, "kameraframe1"), "kamerarow2", {0, 0});
    make_label(row2, "kameramasse");
    auto s = std::make_unique<KameraDialogState>();
    s->WKameramasse = make_text_field(row2, "kameram", shown_number(kameradialogs.masse));
    make_label(row2, "kameraanzahl");
    s->WAnzahl = make_text_field(row2, "kameraa", std::to_string(kameradialogs.anzahl));
    attach_dialog_state(row1, std::move(s));
  });
}

// Reads a whole count from text: true with *out for 0..kMaxKameraAnzahl.
static bool read_count(const std::string& text, unsigned long* out) {
  long n = 0;
  const char* end = nullptr;
  if (base::scan_long(text.c_str(), &n, &end) != base::NumberScan::ok || n < 0 || n > kMaxKameraAnzahl)
    return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *out = static_cast<unsigned long>(n);
  return true;
}

static void close_kamera() {
  take_dialog_state<KameraDialogState>(WKameraDialog);
  hide_dialog(WKameraDialog);
  WKameraDialog = nullptr;
}

void CBKameraOk(Widget w, XtPointer, XtPointer) {
  const KameraDialogState* s = dialog_state<KameraDialogState>(w ? w : WKameraDialog);
  if (!s) return;
  unsigned long anzahl = 0;
  if (!read_count(field_text(s->WAnzahl), &anzahl)) {
    char msg[120];
    std::snprintf(msg, sizeof msg, "Die Kameraanzahl muss eine ganze Zahl von 0 bis %ld sein!",
                  kMaxKameraAnzahl);
    errorbox(msg);
    return;
  }
  // A mass that is no finite number leaves the previous one.
  float masse = kameradialogs.masse;
  read_number(field_text(s->WKameramasse).c_str(), &masse);
  kameradialogs.anzahl = anzahl;
  kameradialogs.masse = masse;
  WKameraMatrix.assign(3 * anzahl, nullptr);
  matrixdialog(WTop);
  close_kamera();
}

void CBKameraCancel(Widget, XtPointer, XtPointer) { close_kamera(); }

void CBKameraHelp(Widget, XtPointer, XtPointer) { show_help_text(WTop, kameradialogstr); }

// The camera matrix: one row of three fields per camera (position, value, look-at point), the
// path's cameras first, then start values up to the count.
static void camera_rows(Widget row, unsigned long anzahl) {
  Widget scrol = make_scrolled_window(make_frame(row, "matrixframe"), "matrixscrol", 580, 300);
  Widget rowm = make_row(scrol, "matrixrowm", {XmHORIZONTAL, XmPACK_COLUMN, static_cast<short>(anzahl > 0 ? anzahl : 1)});
  unsigned long r = 0;
  for (const kameral* k = kameraliste; k && r < anzahl; k = k->next, ++r) {
    WKameraMatrix[3 * r] = make_text_field_of_width(rowm, "matrixt", shown_vector(k->position), kPositionWidth);
    WKameraMatrix[3 * r + 1] = make_text_field_of_width(rowm, "matrixt", shown_number(k->wert), kFieldWidth);
    WKameraMatrix[3 * r + 2] = make_text_field_of_width(rowm, "matrixt", shown_vector(k->blick), kFieldWidth);
  }
  for (; r < anzahl; ++r) {
    WKameraMatrix[3 * r] = make_text_field_of_width(rowm, "matrixt", r == 0 ? "0;0;-1.0" : "@0.05;0;0.1", kFieldWidth);
    WKameraMatrix[3 * r + 1] = make_text_field_of_width(rowm, "matrixt", "1", kFieldWidth);
    WKameraMatrix[3 * r + 2] = make_text_field_of_width(rowm, "matrixt", "0;0;0", kFieldWidth);
  }
}

void matrixdialog(Widget) {
  const unsigned long anzahl = kameradialogs.anzahl;
  if (WKameraMatrix.size() != 3 * anzahl) WKameraMatrix.assign(3 * anzahl, nullptr);
  static const DialogRow kMatrix = {
      "matrixdialog", &WKameraMatrixDialog, CBKameraMatrixCancel,
      "matrixrow", {XmHORIZONTAL, XmPACK_TIGHT, 0, false, 690, 400},
      nullptr, "matrixrow2", {XmVERTICAL, XmPACK_TIGHT},
      {{"ok", CBKameraMatrixOk}, {"pick", CBGetPick}, {"cancel", CBKameraMatrixCancel}}};
  open_dialog(kMatrix, WTop, [anzahl](Widget row) { camera_rows(row, anzahl); });
}

static void close_matrix() {
  WKameraMatrix.clear();
  hide_dialog(WKameraMatrixDialog);
  WKameraMatrixDialog = nullptr;
}

// One camera read from a matrix row.
struct CameraRow {
  vector position, blick;
  float wert;
};

// Reads one vector field of row r; "@" adds previous (when there is one). A refused
// field shows the parser's messages and then refusal in one error box.
static bool read_row_vector(Widget field, const CameraRow* previous, bool look, vector* out,
                            const char* refusal) {
  vector v(0, 0, 0);
  const int result = expr_vector_field(&v, field_text(field).c_str(), refusal);
  if (result == 0) return false;
  if (result == 2 && previous) v = v + (look ? previous->blick : previous->position);
  *out = v;
  return true;
}

void CBKameraMatrixOk(Widget, XtPointer, XtPointer) {
  // Every row is read before the list is touched, so a refused row loses no camera.
  std::vector<CameraRow> rows;
  const std::size_t anzahl = WKameraMatrix.size() / 3;
  rows.reserve(anzahl);
  for (std::size_t r = 0; r < anzahl; ++r) {
    const CameraRow* previous = rows.empty() ? nullptr : &rows.back();
    CameraRow row;
    char msg[120];
    std::snprintf(msg, sizeof msg, "Vektor Position %zu ist ungültig!", r + 1);
    if (!read_row_vector(WKameraMatrix[3 * r], previous, false, &row.position, msg)) return;
    // A value that is no number keeps the row before's (1 on the first row).
    row.wert = previous ? previous->wert : 1.0f;
    read_number(field_text(WKameraMatrix[3 * r + 1]).c_str(), &row.wert);
    std::snprintf(msg, sizeof msg, "Vektor Blick-Richtung %zu ist ungültig!", r + 1);
    if (!read_row_vector(WKameraMatrix[3 * r + 2], previous, true, &row.blick, msg)) return;
    rows.push_back(row);
  }
  aktuelle_szene.records.kamera.clear();
  for (const CameraRow& row : rows) ank_kamera(row.position, row.blick, row.wert);
  gespeichert = 0;
  create_kamera();
  close_matrix();
}

void CBKameraMatrixCancel(Widget, XtPointer, XtPointer) { close_matrix(); }
