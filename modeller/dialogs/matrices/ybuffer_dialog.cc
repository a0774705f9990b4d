// The height-field dialog (corners and grid size) and its height matrix.
#include <cstdint>
#include <cstring>
#include <memory>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

Widget WYBufferDialog = nullptr;
Widget WMatrixDialog = nullptr;
const char* const helpybufferdialog = "Definition einer Oberfläche.";

// Field width of the height matrix.
static constexpr Dimension kHeightFieldWidth = 180;

static const char* const kP1Message = "Vektor p1 liefert eine ungueltige Zahl!";
static const char* const kP4Message = "Vektor p1 liefert eine ungültige Zahl!";
static const char* const kCountMessage = "Anzahl x;y: zwei ganze Zahlen von 2 bis 50 erwartet!";
static const char* const kHeightMessage = "Höhe liefert eine ungültige Zahl!";

YBufferDialogState* current_ybuffer_state() {
  if (WMatrixDialog) return dialog_state<YBufferDialogState>(WMatrixDialog);
  if (WYBufferDialog) return dialog_state<YBufferDialogState>(WYBufferDialog);
  return nullptr;
}

// The state of the first dialog w belongs to (w null: the open first dialog's).
static YBufferDialogState* first_state_of(Widget w) {
  return dialog_state<YBufferDialogState>(w ? w : WYBufferDialog);
}

// The state of the matrix w belongs to (w null: the open matrix's).
static YBufferDialogState* matrix_state_of(Widget w) {
  return dialog_state<YBufferDialogState>(w ? w : WMatrixDialog);
}

void YBufferDialog_init(YBufferDialogRec& r, unsigned long cover, vector p1, vector p2,
                        vector p3, vector p4, unsigned long nx, unsigned long ny,
                        const float* heights) {
  r.cover = cover;
  r.p1 = p1;
  r.p2 = p2;
  r.p3 = p3;
  r.p4 = p4;
  r.nx = nx;
  r.ny = ny;
  copy_grid(&r.heights, heights, nx, ny);
}

void YBufferDialog_get(const YBufferDialogRec& r, unsigned long* cover, vector* p1, vector* p2,
                       vector* p3, vector* p4, unsigned long* nx, unsigned long* ny,
                       const float** heights) {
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
  auto owned = std::make_unique<YBufferDialogState>();
  owned->YBufferArt = art;
  owned->ybuffer_anknr = anknr;
  owned->ybuffer_grobj = handle_of(obj);
  YBufferDialogRec& r = owned->YBufferDialog;
  ybuffer* y = (art == ObjectDialogMode::change && obj) ? obj->as_ybuffer() : nullptr;
  if (y)
    YBufferDialog_init(r, obj->covernr, y->p1, y->p2, y->p3, y->p4, y->nx, y->ny, y->heights);
  else
    YBufferDialog_init(r, 0, vector(0.1f, 0.1f, 0.1f), vector(2, 0.1f, 0.1f),
                       vector(2, 0.1f, 2), vector(0.1f, 0.1f, 2), 3, 4, nullptr);
  create_cover_items(r);

  GeometryDialogWidgets w = geometry_dialog_begin(parent, kNames);
  YBufferDialogState* s = attach_dialog_state(w.row1, std::move(owned));
  make_label(w.row2, "Vektor x;y;z :");
  s->YBufferWText1 = make_text_field(w.row2, "ybufferp", shown_vector(r.p1));
  s->YBufferWText2 = make_text_field(w.row2, "ybufferp", shown_vector(r.p2));
  s->YBufferWText4 = make_text_field(w.row2, "ybufferp", shown_vector(r.p4));
  s->YBufferWText5 = make_text_field(w.row2, "ybufferp", base::format("%lu;%lu", r.nx, r.ny));
  geometry_dialog_finish(w, kNames, {CBYBufferOk, CBYBufferCancel, CBYBufferHelp, CBYBufferCover},
                         r);
  WYBufferDialog = w.shell;
  s->YBufferCoverLabel = w.coverlabel;
}

// First "ok": the corners (p2 and p4 may be relative to p1), the grid size,
// then the height matrix, which takes the state on.
void CBYBufferOk(Widget w, XtPointer, XtPointer) {
  YBufferDialogState* s = first_state_of(w);
  if (!s) return;
  vector p1, p2, p4;
  if (!read_vector_field(s->YBufferWText1, &p1, kP1Message)) return;
  int r = read_vector_field(s->YBufferWText2, &p2, kP1Message);
  if (!r) return;
  if (r == 2) p2 = p2 + p1;
  r = read_vector_field(s->YBufferWText4, &p4, kP4Message);
  if (!r) return;
  if (r == 2) p4 = p4 + p1;
  long n[2];
  const long lowest = static_cast<long>(kMinHeightFieldSide);
  if (!parse_counts(field_text(s->YBufferWText5), n, 2) || n[0] < lowest || n[1] < lowest ||
      n[0] > kMatrixMaxSide || n[1] > kMatrixMaxSide) {
    errorbox(kCountMessage);
    return;
  }
  YBufferDialogRec& rec = s->YBufferDialog;
  rec.p1 = p1;
  rec.p2 = p2;
  rec.p4 = p4;
  rec.p3 = p1 + (p2 - p1) + (p4 - p1);
  rec.nx = static_cast<unsigned long>(n[0]);
  rec.ny = static_cast<unsigned long>(n[1]);
  std::unique_ptr<YBufferDialogState> handed =
      take_dialog_state<YBufferDialogState>(w ? w : WYBufferDialog);
  geometry_dialog_hand_on(&WYBufferDialog, rec);
  matrixdialog(std::move(handed));
}

void CBYBufferCancel(Widget w, XtPointer, XtPointer) {
  std::unique_ptr<YBufferDialogState> s =
      take_dialog_state<YBufferDialogState>(w ? w : WYBufferDialog);
  if (s) geometry_dialog_close(&WYBufferDialog, s->YBufferDialog);
}

void CBYBufferHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpybufferdialog); }

void CBYBufferCover(Widget w, XtPointer, XtPointer call) {
  if (YBufferDialogState* s = first_state_of(w))
    geometry_cover_chosen(s->YBufferDialog, s->YBufferCoverLabel, call);
}

// The matrix: in mode "change" the stored heights by index, "0" for a new
// field and for fields beyond the stored ones.
void matrixdialog(std::unique_ptr<YBufferDialogState> s) {
  if (!s) return;
  const YBufferDialogRec& r = s->YBufferDialog;
  std::vector<FieldText> values(r.nx * r.ny, FieldText{"0", "0"});
  if (s->YBufferArt == ObjectDialogMode::change)
    show_stored(&values, r.heights, [](float h) { return shown_number(h); });
  WMatrixDialog = matrix_open("Höhenmatrix", static_cast<short>(r.ny), values, kHeightFieldWidth,
                              CBMatrixOk, CBMatrixCancel, &s->WMatrix);
  attach_dialog_state(dialog_root(WMatrixDialog), std::move(s));
  matrix_hold_object_dialog(WMatrixDialog);
}

// Closes the matrix w belongs to (w null: the open one) and frees the state.
static void close_height_matrix(Widget w) {
  std::unique_ptr<YBufferDialogState> s =
      take_dialog_state<YBufferDialogState>(w ? w : WMatrixDialog);
  if (s) matrix_close(&WMatrixDialog, &s->WMatrix);
}

// Matrix "ok": every field must hold a number; then the object is appended
// (mode "new") or changed.
void CBMatrixOk(Widget w, XtPointer, XtPointer) {
  YBufferDialogState* s = matrix_state_of(w);
  if (!s) return;
  YBufferDialogRec& rec = s->YBufferDialog;
  std::vector<float> heights(s->WMatrix.size());
  for (size_t k = 0; k < s->WMatrix.size(); ++k) {
    if (!read_number(field_text(s->WMatrix[k]).c_str(), &heights[k])) {
      errorbox(kHeightMessage);
      return;
    }
  }
  if (heights.size() != rec.nx * rec.ny) return;
  if (s->YBufferArt == ObjectDialogMode::create) {
    unsigned long nr = ank_grobjekt_objdialog(TYP_YBUFFER, s->ybuffer_anknr, rec.cover);
    if (!nr) return;
    grobjekt* g = ank_ybuffer(rec.p1, rec.p2, rec.p3, rec.p4, rec.nx, rec.ny, heights.data());
    allocerror(g);
    create_ybuffer(g, g->ankettnr, nr);
  } else {
    grobjekt* changed = aktuelle_szene.find(s->ybuffer_grobj);
    ybuffer* y = changed ? changed->as_ybuffer() : nullptr;
    if (y) {
      changed->covernr = rec.cover;
      if (!y->init(rec.p1, rec.p2, rec.p3, rec.p4, rec.nx, rec.ny, heights.data()))
        allocerror(nullptr);
      gespeichert = 0;
      aendere_ybuffer(changed);
    } else {
      errorbox(kObjectGone);
    }
  }
  close_height_matrix(w);
}

void CBMatrixCancel(Widget w, XtPointer, XtPointer) { close_height_matrix(w); }
