// The matrix dialog the height-field, NURBS and Bezier dialogs hand their state on to.
#include "modeller/dialogs/matrices/matrix_frame.h"

#include <cstdio>

#include "kit/boxes.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/view/picking.h"

// Sizes of the matrix dialog.
static constexpr Dimension kMatrixRowWidth = 690;
static constexpr Dimension kMatrixRowHeight = 400;
static constexpr Dimension kMatrixScrolWidth = 580;
static constexpr Dimension kMatrixScrolHeight = 300;

static void matrix_wm_close(Widget, XtPointer cancel, XtPointer) {
  // The cancel callback of the dialog that owns this matrix.
  auto cb = reinterpret_cast<XtCallbackProc>(cancel);
  cb(nullptr, nullptr, nullptr);
}

Widget matrix_open(const char* title, short num_columns, const std::vector<FieldText>& values,
                   Dimension field_width, XtCallbackProc ok, XtCallbackProc cancel,
                   std::vector<Widget>* fields) {
  Widget shell = make_dialog_shell(WTop, "matrixdialog");
  XtVaSetValues(shell, XmNtitle, title, nullptr);
  route_window_close(shell, matrix_wm_close, reinterpret_cast<XtPointer>(cancel));
  Widget row = make_row(shell, "matrixrow",
                        {XmHORIZONTAL, 0, 0, false, kMatrixRowWidth, kMatrixRowHeight});
  Widget scrol = make_scrolled_window(make_frame(row, "matrixframe"), "matrixscrol",
                                      kMatrixScrolWidth, kMatrixScrolHeight);
  Widget rowm = make_row(scrol, "matrixrowm", {XmHORIZONTAL, XmPACK_COLUMN, num_columns});
  // All fields are managed together: the grid is laid out once, not once per field.
  *fields = make_text_fields(rowm, "matrixt", values, field_width);
  make_button_row(row, "matrixrow2", {XmVERTICAL, 0},
                  {{"ok", ok}, {"pick", CBGetPick}, {"cancel", cancel}});
  XtManageChild(row);
  return shell;
}

void matrix_close(Widget* shell) {
  if (*shell) {
    Widget row = XtNameToWidget(*shell, "matrixrow");
    if (row) XtUnmanageChild(row);
    XtPopdown(*shell);
  }
  *shell = nullptr;
  end_object_dialog();
}

void matrix_hold_object_dialog(Widget matrix_shell) { WObjDialog = matrix_shell; }

