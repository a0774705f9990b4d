// The height-field dialog (corners and grid size) and its height matrix.
#include <cstdint>
#include <cstring>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

YBufferDialogRec YBufferDialog;
Handle<grobjekt> ybuffer_grobj;
unsigned long ybuffer_anknr = 0;
ObjectDialogMode YBufferArt = ObjectDialogMode::create;
Widget WYBufferDialog = nullptr;
Widget YBufferWText1 = nullptr, YBufferWText2 = nullptr, YBufferWText4 = nullptr,
       YBufferWText5 = nullptr;
Widget YBufferCoverLabel = nullptr;
Widget WMatrixDialog = nullptr;
std::vector<Widget> WMatrix;
const char* const helpybufferdialog = "Definition einer Oberfläche.";

// Field width of the height matrix.
static constexpr Dimension kHeightFieldWidth = 180;

static const char* const kP1Message = "Vektor p1 liefert eine ungueltige Zahl!";
static const char* const kP4Message = "Vektor p1 liefert eine ungültige Zahl!";
static const char* const kCountMessage = "Anzahl x;y: zwei ganze Zahlen von 2 bis 50 erwartet!";
static const char* const kHeightMessage = "Höhe liefert eine ungültige Zahl!";

void YBufferDialog_init(unsigned long cover, vector p1, vector p2, vector p3, vector p4,
                        unsigned long nx, unsigned long ny, const float* heights) {
  YBufferDialogRec& r = YBufferDialog;
  r.cover = cover;
  r.p1 = p1;
  r.p2 = p2;
  r.p3 = p3;
  r.p4 = p4;
  r.nx = nx;
  r.ny = ny;
  copy_grid(&r.heights, heights, nx, ny);
}

void YBufferDialog_get(unsigned long* cover, vector* p1, vector* p2, vector* p3, vector* p4,
                       unsigned long* nx, unsigned long* ny, const float** heights) {
  const YBufferDialogRec& r = YBufferDialog;
  *cover = r.cover;
  *p1 = r.p1;
  *p2 = r.p2;
  *p3 = r.p3;
  *p4 = r.p4;
  *nx = r.nx;
  *ny = r.ny;
  *heights = r.heights.empty() ? nullptr : r.heights.data();
}

static const GeometryDialogNames kNames = {
    "ybufferdialog", "ybufferrow1",  "ybufferframe1", "ybufferrow2", "ybuffercoverf",
    "ybufferc4",     "ybuffercover", "ybufferrow3",   350,           425};

void ybufferdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  YBufferArt = art;
  ybuffer_anknr = anknr;
  ybuffer_grobj = handle_of(obj);
  ybuffer* y = (art == ObjectDialogMode::change && obj) ? obj->as_ybuffer() : nullptr;
  if (y)
    YBufferDialog_init(obj->covernr, y->p1, y->p2, y->p3, y->p4, y->nx, y->ny, y->heights);
  else
    YBufferDialog_init(0, vector(0.1f, 0.1f, 0.1f), vector(2, 0.1f, 0.1f), vector(2, 0.1f, 2),
                       vector(0.1f, 0.1f, 2), 3, 4, nullptr);
  create_cover_items(YBufferDialog);

  GeometryDialogWidgets w = geometry_dialog_begin(parent, kNames);
  make_label(w.row2, "Vektor x;y;z :");
  YBufferWText1 = make_text_field(w.row2, "ybufferp", format_vector(YBufferDialog.p1));
  YBufferWText2 = make_text_field(w.row2, "ybufferp", format_vector(YBufferDialog.p2));
  YBufferWText4 = make_text_field(w.row2, "ybufferp", format_vector(YBufferDialog.p4));
  YBufferWText5 = make_text_field(w.row2, "ybufferp",
                                      matrix_format("%lu;%lu", YBufferDialog.nx, YBufferDialog.ny));
  geometry_dialog_finish(w, kNames, {CBYBufferOk, CBYBufferCancel, CBYBufferHelp, CBYBufferCover},
                         YBufferDialog);
  WYBufferDialog = w.shell;
  YBufferCoverLabel = w.coverlabel;
}

// First "ok": the corners (p2 and p4 may be relative to p1), the grid size,
// then the height matrix.
void CBYBufferOk(Widget, XtPointer, XtPointer) {
  vector p1, p2, p4;
  if (!read_vector_field(YBufferWText1, &p1, kP1Message)) return;
  int r = read_vector_field(YBufferWText2, &p2, kP1Message);
  if (!r) return;
  if (r == 2) p2 = p2 + p1;
  r = read_vector_field(YBufferWText4, &p4, kP4Message);
  if (!r) return;
  if (r == 2) p4 = p4 + p1;
  long n[2];
  const long lowest = static_cast<long>(kMinHeightFieldSide);
  if (!parse_counts(field_text(YBufferWText5), n, 2) || n[0] < lowest || n[1] < lowest ||
      n[0] > kMatrixMaxSide || n[1] > kMatrixMaxSide) {
    errorbox(kCountMessage);
    return;
  }
  YBufferDialogRec& rec = YBufferDialog;
  rec.p1 = p1;
  rec.p2 = p2;
  rec.p4 = p4;
  rec.p3 = p1 + (p2 - p1) + (p4 - p1);
  rec.nx = static_cast<unsigned long>(n[0]);
  rec.ny = static_cast<unsigned long>(n[1]);
  geometry_dialog_close(&WYBufferDialog, rec);
  matrixdialog(rec.nx, rec.ny);
}

void CBYBufferCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WYBufferDialog, YBufferDialog);
}

void CBYBufferHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpybufferdialog); }

void CBYBufferCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(YBufferDialog, YBufferCoverLabel, call);
}

// The matrix: in mode "change" the stored heights by index, "0" for a new
// field and for fields beyond the stored ones.
void matrixdialog(unsigned long nx, unsigned long ny) {
  std::vector<std::string> values(nx * ny, "0");
  if (YBufferArt == ObjectDialogMode::change)
    show_stored(&values, YBufferDialog.heights,
                [](float h) { return field_number(h); });
  WMatrixDialog = matrix_open("Höhenmatrix", static_cast<short>(ny), values, kHeightFieldWidth,
                              CBMatrixOk, CBMatrixCancel, &WMatrix);
  matrix_hold_object_dialog(WMatrixDialog);
}

// Matrix "ok": every field must hold a number; then the object is appended
// (mode "new") or changed.
void CBMatrixOk(Widget, XtPointer, XtPointer) {
  YBufferDialogRec& rec = YBufferDialog;
  std::vector<float> heights(WMatrix.size());
  for (size_t k = 0; k < WMatrix.size(); ++k) {
    if (!read_number(field_text(WMatrix[k]).c_str(), &heights[k])) {
      errorbox(kHeightMessage);
      return;
    }
  }
  if (heights.size() != rec.nx * rec.ny) return;
  if (YBufferArt == ObjectDialogMode::create) {
    unsigned long nr = ank_grobjekt_objdialog(TYP_YBUFFER, ybuffer_anknr, rec.cover);
    if (!nr) return;
    grobjekt* g = ank_ybuffer(rec.p1, rec.p2, rec.p3, rec.p4, rec.nx, rec.ny, heights.data());
    allocerror(g);
    create_ybuffer(g, g->ankettnr, nr);
  } else {
    grobjekt* changed = aktuelle_szene.find(ybuffer_grobj);
    ybuffer* y = changed ? changed->as_ybuffer() : nullptr;
    if (y) {
      changed->covernr = rec.cover;
      if (!y->init(rec.p1, rec.p2, rec.p3, rec.p4, rec.nx, rec.ny, heights.data()))
        allocerror(nullptr);
      gespeichert = 0;
      aendere_ybuffer(changed);
    }
  }
  rec.heights = std::move(heights);
  matrix_close(&WMatrixDialog, &WMatrix);
}

void CBMatrixCancel(Widget, XtPointer, XtPointer) { matrix_close(&WMatrixDialog, &WMatrix); }
