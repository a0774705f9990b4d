// The height-field dialog (corners and grid size) and its height matrix.
#include <cstdint>
#include <cstring>
#include <memory>

#include "kit/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

// Lets the user enter a height field in two steps that share one YBufferDialogState. load fills
// the state's record from the object or with defaults, build shows it, and read takes corners and
// grid size back. For the matrix, values supplies the field texts, keep_fields stores the widgets
// and read_matrix turns them into heights. append and change then pass the record to the scene, so
// corners, grid and heights must agree by that time. The shared matrix frame reaches these
// functions through kYBuffer, which the callbacks at the end hand to it.
Widget WYBufferDialog = nullptr;
Widget WMatrixDialog = nullptr;
const char* const helpybufferdialog = "Definition einer Oberfläche.";

// Field width of the height matrix.
static constexpr Dimension kHeightFieldWidth = 180;

static const char* const kP1Message = "Vektor p1 liefert eine ungueltige Zahl!";
static const char* const kP4Message = "Vektor p1 liefert eine ungültige Zahl!";
static const char* const kCountMessage = "Anzahl x;y: zwei ganze Zahlen von 2 bis 50 erwartet!";
static const char* const kHeightMessage = "Höhe liefert eine ungültige Zahl!";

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

// heights is lent, not handed over: it points into the record's own vector and goes stale once
// that vector is replaced, as read_matrix does. An empty vector gives nullptr, so test it before
// reading.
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

static void load(YBufferDialogState& s, grobjekt* obj) {
  YBufferDialogRec& r = s.YBufferDialog;
  // A null obj and an object of another type both give a null y and so the defaults, a rectangle
  // with y = 0.1 throughout and a 3;4 grid without heights.
  ybuffer* y = obj ? obj->as_ybuffer() : nullptr;
  if (y)
    YBufferDialog_init(r, obj->covernr, y->p1, y->p2, y->p3, y->p4, y->nx, y->ny, y->heights);
  else
    YBufferDialog_init(r, 0, vector(0.1f, 0.1f, 0.1f), vector(2, 0.1f, 0.1f),
                       vector(2, 0.1f, 2), vector(0.1f, 0.1f, 2), 3, 4, nullptr);
}

static void build(YBufferDialogState& s, GeometryDialogWidgets& w) {
  const YBufferDialogRec& r = s.YBufferDialog;
  make_label(w.row2, "Vektor x;y;z :");
  s.YBufferWText1 = make_text_field(w.row2, "ybufferp", shown_vector(r.p1));
  s.YBufferWText2 = make_text_field(w.row2, "ybufferp", shown_vector(r.p2));
  s.YBufferWText4 = make_text_field(w.row2, "ybufferp", shown_vector(r.p4));
  // p3 gets no field because read derives it from the other three corners.
  s.YBufferWText5 = make_text_field(w.row2, "ybufferp", base::format("%lu;%lu", r.nx, r.ny));
}

// First "ok": the corners (p2 and p4 may be relative to p1), the grid size.
static bool read(YBufferDialogState& s) {
  vector p1, p2, p4;
  if (!read_vector_field(s.YBufferWText1, &p1, kP1Message)) return false;
  int r = read_vector_field(s.YBufferWText2, &p2, kP1Message);
  if (!r) return false;
  // A result of 2 marks a relative entry: with p1 = 1;1;1, an offset of 2;0;0 gives p2 = 3;1;1.
  // This is why p1 is read first; p4 is also measured from p1, not from p2.
  if (r == 2) p2 = p2 + p1;
  r = read_vector_field(s.YBufferWText4, &p4, kP4Message);
  if (!r) return false;
  if (r == 2) p4 = p4 + p1;
  long n[2];
  const long lowest = static_cast<long>(kMinHeightFieldSide);
  // n has no values until parse_counts succeeds, so that test must stay first. The limits are
  // compared as signed numbers, so -1 is refused here instead of becoming a huge unsigned count
  // below.
  if (!parse_counts(field_text(s.YBufferWText5), n, 2) || n[0] < lowest || n[1] < lowest ||
      n[0] > kMatrixMaxSide || n[1] > kMatrixMaxSide) {
    errorbox(kCountMessage);
    return false;
  }
  // The record is not touched before this point, so a refused entry leaves its former corners and
  // grid in place.
  YBufferDialogRec& rec = s.YBufferDialog;
  rec.p1 = p1;
  rec.p2 = p2;
  rec.p4 = p4;
  // Completes the parallelogram. With the default corners, 0.1;0.1;0.1 + 1.9;0;0 + 0;0;1.9 gives
  // p3 = 2;0.1;2.
  rec.p3 = p1 + (p2 - p1) + (p4 - p1);
  rec.nx = static_cast<unsigned long>(n[0]);
  rec.ny = static_cast<unsigned long>(n[1]);
  return true;
}

static short columns(const YBufferDialogState& s) { return static_cast<short>(s.YBufferDialog.ny); }

// The matrix: in mode "change" the stored heights by index, "0" for a new
// field and for fields beyond the stored ones.
static std::vector<FieldText> values(const YBufferDialogState& s) {
  const YBufferDialogRec& r = s.YBufferDialog;
  // The size follows the grid just entered, not the stored heights: 12 stored heights in a 3;5
  // grid fill fields 0 to 11 and leave 12 to 14 at "0".
  std::vector<FieldText> v(r.nx * r.ny, FieldText{"0", "0"});
  if (s.YBufferArt == ObjectDialogMode::change)
    show_stored(&v, r.heights, [](float h) { return shown_number(h); });
  return v;
}

// The order of the fields matters, because read_matrix takes height k from field k.
static void keep_fields(YBufferDialogState& s, std::vector<Widget> fields) {
  s.WMatrix = std::move(fields);
}

// Matrix "ok": every field must hold a number.
static bool read_matrix(YBufferDialogState& s) {
  // Heights are gathered in a local vector, so one bad field leaves the record's heights as they
  // were.
  std::vector<float> heights(s.WMatrix.size());
  for (size_t k = 0; k < s.WMatrix.size(); ++k) {
    if (!read_number(field_text(s.WMatrix[k]).c_str(), &heights[k])) {
      errorbox(kHeightMessage);
      return false;
    }
  }
  // append and change pass the bare data pointer with nx and ny, so the vector must hold exactly
  // nx * ny values, 12 for a 3;4 grid.
  if (heights.size() != s.YBufferDialog.nx * s.YBufferDialog.ny) return false;
  s.YBufferDialog.heights = std::move(heights);
  return true;
}

static void append(YBufferDialogState& s, unsigned long nr) {
  const YBufferDialogRec& r = s.YBufferDialog;
  grobjekt* g = ank_ybuffer(r.p1, r.p2, r.p3, r.p4, r.nx, r.ny, r.heights.data());
  allocerror(g);
  create_ybuffer(g, g->ankettnr, nr);
}

// Returns false, with nothing changed, if obj is not a height field.
static bool change(YBufferDialogState& s, grobjekt* obj) {
  ybuffer* y = obj->as_ybuffer();
  if (!y) return false;
  const YBufferDialogRec& r = s.YBufferDialog;
  obj->covernr = r.cover;
  if (!y->init(r.p1, r.p2, r.p3, r.p4, r.nx, r.ny, r.heights.data())) allocerror(nullptr);
  gespeichert = 0;
  // Comes last, so that obj already carries its new cover, corners and heights when it is passed
  // on.
  aendere_ybuffer(obj);
  return true;
}

// Gives the shared frame access to the cover choice without knowing the rest of the record.
static GeometryCoverHead& head(YBufferDialogState& s) { return s.YBufferDialog; }

// The entries are matched by position, so their order must follow the members of MatrixDialogType.
static const MatrixDialogType<YBufferDialogState> kYBuffer = {
    TYP_YBUFFER,
    {"ybufferdialog", "ybufferrow1", "ybufferframe1", "ybufferrow2", "ybuffercoverf", "ybufferc4",
     "ybuffercover", "ybufferrow3", 350, 425},
    &WYBufferDialog, &WMatrixDialog,
    &YBufferDialogState::YBufferArt, &YBufferDialogState::ybuffer_grobj,
    &YBufferDialogState::ybuffer_anknr, &YBufferDialogState::YBufferCoverLabel, head,
    {CBYBufferOk, CBYBufferCancel, CBYBufferHelp, CBYBufferCover, true}, load, build, read,
    "Höhenmatrix", columns, kHeightFieldWidth, values, CBMatrixOk, CBMatrixCancel, keep_fields,
    read_matrix, append, change};

YBufferDialogState* current_ybuffer_state() { return open_matrix_dialog_state(kYBuffer); }

void ybufferdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_first_dialog(kYBuffer, parent, obj, anknr, art);
}

void CBYBufferOk(Widget w, XtPointer, XtPointer) { first_dialog_ok(kYBuffer, w); }
void CBYBufferCancel(Widget w, XtPointer, XtPointer) { first_dialog_cancel(kYBuffer, w); }
void CBYBufferHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpybufferdialog); }
void CBYBufferCover(Widget w, XtPointer, XtPointer call) { first_dialog_cover(kYBuffer, w, call); }

// Ownership of the state moves on to the frame; the caller's pointer is empty afterwards.
void matrixdialog(std::unique_ptr<YBufferDialogState> s) { open_matrix_dialog(kYBuffer, std::move(s)); }
void CBMatrixOk(Widget w, XtPointer, XtPointer) { matrix_dialog_ok(kYBuffer, w); }
void CBMatrixCancel(Widget w, XtPointer, XtPointer) { close_matrix_dialog(kYBuffer, w); }
