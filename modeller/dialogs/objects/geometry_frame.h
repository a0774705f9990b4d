// The geometry dialog family: the table by which the attribute dialog opens a type's geometry dialog, and the frame every geometry dialog is built from.
#pragma once

#include <Xm/Xm.h>

#include <string>
#include <vector>

#include "geometry/vektor.h"
#include "kit/widget_kit.h"
#include "modeller/dialogs/dialog_modes.h"
#include "modeller/scene/identity.h"

class grobjekt;

// ---------------------------------------------------------------------------
// Dispatch. The attribute dialog's "ok" opens the geometry dialog of its type
// through this table, so that the families that own geometry dialogs need not
// link each other: each registers its builders from its register_*() function.

// Opens the geometry dialog (parent WTop, obj null for a new object, anknr the
// parent number of a new object, art 1 new / 3 change).
using GeometryDialogBuilder = void (*)(Widget parent, grobjekt* obj, unsigned long anknr,
                                       ObjectDialogMode art);

// Enters builder for type code type (replaces an earlier entry; null removes it).
void register_geometry_dialog(int type, GeometryDialogBuilder builder);

// The registered builder of type, null when none.
GeometryDialogBuilder geometry_dialog_of(int type);

// Opens the geometry dialog of type; false (nothing opened) when none is registered.
bool open_geometry_dialog(int type, Widget parent, grobjekt* obj, unsigned long anknr,
                          ObjectDialogMode art);

// ---------------------------------------------------------------------------
// The object dialog under way. What the attribute dialog decides flows down
// to the geometry dialogs through these; the frame never reads the attribute
// dialog back.

// The object dialog under way: the attribute dialog's shell from its opening
// (the attribute dialog sets it), then, for the matrix types, the matrix's,
// until the geometry dialog its "ok" opened closes. Every geometry dialog's
// "ok" and "cancel" set it to null (geometry_dialog_close does). The menus
// open no second object dialog while it is set.
extern Widget WObjDialog;

// The object the pick before the object dialog made yellow: the object a
// change is for, or the parent a new object is attached to (null: none). The
// attribute dialog holds it (by handle) when it opens; it stays yellow while
// the object dialog is under way, through every step that takes the one
// before's place (attribute, geometry dialog, matrix).
void hold_highlighted_object(grobjekt* g);

// The end of the object dialog, by whatever way it closes (ok, cancel, the
// window manager's close): WObjDialog becomes null and the held object, when
// it still belongs to the scene, gets its display colour back.
void end_object_dialog();

// The values a new object gets from the attribute dialog's record (the
// record's start values until the attribute dialog first hands its own on).
struct ObjAttributes {
  float red = 1, green = 1, blue = 1;  // object order (the record keeps red, blue, green)
  float Eng = 0, Mat = 1, Spg = 0, Dur = 0, Dif = 1, Spc = 1, Hig = 1, Vel = 1;
  char schnitt = 'N';
};

// The attribute dialog's "ok" hands its values on before it opens the
// geometry dialog; obj_attributes gives the values last handed on.
void hold_new_object_attributes(const ObjAttributes& a);
ObjAttributes obj_attributes();

// Holds the object numbered anknr (0: none) as the parent of the new object
// the dialogs are making; the attribute dialog calls it when it opens. The
// parent is kept by handle from the attach pick to the geometry dialog's Ok.
void hold_new_object_parent(unsigned long anknr);

// Appends a new object of type with the attribute dialog's values, cover,
// fixed point (0, 0, 0) and angles (0, 0, 0) under the held parent when anknr
// is not 0 (the parent as it is now numbered; top level when it has gone:
// deleted, or its scene replaced by an open), else at the top level; returns
// its number (the object list's cursor is on it, ready for
// the type's ank_ operation), 0 when nothing was appended.
unsigned long ank_grobjekt_objdialog(int type, unsigned long anknr, unsigned long cover);

// ---------------------------------------------------------------------------
// The frame. Every record begins with this head.

inline constexpr int kCoverTextSize = 80;

struct GeometryCoverHead {
  std::vector<XmString> items;         // the cover choice list, built at each opening
  int itemcount = 0;
  char covertext[kCoverTextSize] = {};  // decimal text of the cover last chosen
  unsigned long cover = 0;             // the object's cover number, 0 for none
};

// Builds the cover choice list: "0: keine", then "%ld: Cover" for every cover
// record in list order (the cover list's cursor is left alone). Frees an
// earlier list first.
void create_cover_items(GeometryCoverHead& head);
// Frees the items (count 0).
void delete_cover_items(GeometryCoverHead& head);

// The widgets of one open geometry dialog that the frame builds.
struct GeometryDialogWidgets {
  Widget shell = nullptr;       // "<type>dialog", managed at once
  Widget row1 = nullptr;        // outer vertical row column
  Widget row2 = nullptr;        // the fields' row column (in frame1)
  Widget coverlabel = nullptr;  // the label that shows the cover number
  Widget coverlist = nullptr;   // the scrolled list
  Widget row3 = nullptr;        // the button row
};

// Names of the frame's widgets for one type.
struct GeometryDialogNames {
  const char* shell;   // "polygondialog"
  const char* row1;    // "polygondrow1"
  const char* frame1;  // "polygonframe1"
  const char* row2;    // "polygondrow2"
  const char* coverf;  // "polygoncoverf"
  const char* c4;      // "polygonc4"
  const char* cover;   // "polygoncover"
  const char* row3;    // "polygonrow3"
  Dimension width, height;
};

// Callbacks of the frame's buttons and list for one type.
struct GeometryDialogCallbacks {
  XtCallbackProc ok, cancel, help, cover;
  bool pick = true;  // false: no "pick" button (the points are entered elsewhere)
};

// Step 1: the shell, the outer row column and the fields' row column. The
// caller then creates its labels and fields in row2 and calls
// geometry_dialog_finish.
GeometryDialogWidgets geometry_dialog_begin(Widget parent, const GeometryDialogNames& names);

// Step 2: the cover frame (number label and list from head) in row2, then the
// button row "ok", "pick", "cancel", "help" in row1 ("pick" is CBGetPick, left
// out unless cb.pick);
// routes the window manager's close to cb.cancel (called with a null
// widget); manages the shell.
void geometry_dialog_finish(GeometryDialogWidgets& w, const GeometryDialogNames& names,
                            const GeometryDialogCallbacks& cb, GeometryCoverHead& head);

// The default action of a cover list: item position p chooses cover p - 1;
// the number label and the record's cover text show it.
void geometry_cover_chosen(GeometryCoverHead& head, Widget label, XtPointer call_data);

// The closing step of "ok" and "cancel": frees the cover items, hides the
// shell, sets *shell to null and ends the object dialog (end_object_dialog).
void geometry_dialog_close(Widget* shell, GeometryCoverHead& head);

// The closing step of a first dialog whose "ok" hands the object on to its
// matrix: as geometry_dialog_close, but the object dialog goes on.
void geometry_dialog_hand_on(Widget* shell, GeometryCoverHead& head);

// The help button: "helpnureinmal" while a help text is open, else text.
void geometry_dialog_help(const char* text);

// Reads a vector field with expr_vector_field. On failure shows the parser's
// messages and then message in one error box and returns 0 (*out unchanged);
// else 1, or 2 when the text began with "@".
int read_vector_field(Widget text, vector* out, const char* message);

// Reads n plain numbers separated by ";" (C locale, each finite). On failure
// shows message in the error box and returns false; *out is then unchanged.
bool read_number_field(Widget text, float* out, int n, const char* message);

// Reads n corner fields in order into p (n at most 4). A field marked relative
// ("@") is added to the resolved corner before it; a relative first corner is
// taken unchanged. On the first failing field shows its message and returns
// false; p is then partly overwritten, the caller's record is not.
bool read_corner_fields(Widget const* fields, vector* p, const char* const* messages, int n = 4);

// ---------------------------------------------------------------------------
// One geometry dialog as the frame sees it. A dialog file fills a
// GeometryDialogType with what differs (names, record, fields, help text,
// what its "ok" makes of the record); the frame builds the dialog around the
// fields, keeps its state and runs its buttons.

struct GeometryDialogState;

struct GeometryDialogType {
  int type;                   // the type code (TYP_SPHERE ...)
  GeometryDialogNames names;  // the frame's widget names and the size
  const char* help;           // the help text
  Widget* shell;              // the dialog's handle (WSphereDialog ...): null while closed
  GeometryCoverHead* head;    // the cover head of the dialog's record
  // Loads the record: from obj when the dialog changes an object of this
  // type (obj null otherwise), else with the type's defaults.
  void (*load)(grobjekt* obj);
  // Builds the labels and fields in row2 from the record; the text fields
  // go into s.WText in order.
  void (*build)(GeometryDialogState& s, Widget row2);
  // Reads the fields into the record; false (the field's box shown) keeps the
  // dialog open.
  bool (*read)(const GeometryDialogState& s);
  // A new object: nr is what ank_grobjekt_objdialog gave (0: nothing was
  // appended); appends the primitive from the record and builds its structure.
  void (*append)(unsigned long nr);
  // A change: writes the record into obj, the object the dialog was opened
  // for as the scene finds it now (null when it has gone meanwhile), and
  // rebuilds its structure.
  void (*change)(grobjekt* obj);
  // The end of "ok" after the object was made or changed; null: the frame's
  // (geometry_dialog_end).
  void (*finish)(GeometryDialogState& s) = nullptr;
};

// The state of one open geometry dialog, created when it opens and kept
// with its widgets (dialog_state), freed when it closes. The members are the
// frame's roles: <Type>Art, <type>_grobj, <type>_anknr, <Type>CoverLabel and
// the fields <Type>WText1 ... in the order the dialog built them.
struct GeometryDialogState {
  const GeometryDialogType* type = nullptr;
  ObjectDialogMode Art = ObjectDialogMode::create;
  Handle<grobjekt> grobj;        // the object being changed (mode change), by handle
  unsigned long anknr = 0;       // the parent number of a new object
  Widget CoverLabel = nullptr;   // the label that shows the cover number
  std::vector<Widget> WText;     // the text fields
};

// Opens the geometry dialog t (the GeometryDialogBuilder of every type of
// this family): loads the record, builds the frame around t's fields and
// manages the shell.
void open_geometry_dialog_of(const GeometryDialogType& t, Widget parent, grobjekt* obj,
                             unsigned long anknr, ObjectDialogMode art);

// The state of the open geometry dialog that w belongs to, null when none.
GeometryDialogState* geometry_dialog_state(Widget w);

// The frame's end of "ok" and of "cancel": frees the cover items and the
// state, sets WObjDialog and the dialog's handle to null and hides the shell.
void geometry_dialog_end(GeometryDialogState& s);
