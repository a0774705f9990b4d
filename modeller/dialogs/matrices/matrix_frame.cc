// What the height, control-point and control-net matrices share: the matrix dialog itself, strict
// count fields, checks before an object is changed.
#include "modeller/dialogs/matrices/matrix_frame.h"

#include <Xm/DialogS.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>

#include <cstdarg>
#include <cstdio>

#include "modeller/boxes/boxes.h"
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

Widget matrix_open(const char* title, short num_columns, const std::vector<std::string>& values,
                   Dimension field_width, XtCallbackProc ok, XtCallbackProc cancel,
                   std::vector<Widget>* fields) {
  Arg args[8];
  int n = 0;
  XtSetArg(args[n], XmNdeleteResponse, XmDO_NOTHING);
  ++n;
  XtSetArg(args[n], XmNtitle, title);
  ++n;
  Widget shell = XmCreateDialogShell(WTop, const_cast<char*>("matrixdialog"), args, n);
  Atom del = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, del, matrix_wm_close, reinterpret_cast<XtPointer>(cancel));

  n = 0;
  XtSetArg(args[n], XmNwidth, kMatrixRowWidth);
  ++n;
  XtSetArg(args[n], XmNheight, kMatrixRowHeight);
  ++n;
  XtSetArg(args[n], XmNorientation, XmHORIZONTAL);
  ++n;
  Widget row = XmCreateRowColumn(shell, const_cast<char*>("matrixrow"), args, n);

  Widget frame = XmCreateFrame(row, const_cast<char*>("matrixframe"), nullptr, 0);
  XtManageChild(frame);
  n = 0;
  XtSetArg(args[n], XmNscrollingPolicy, XmAUTOMATIC);
  ++n;
  XtSetArg(args[n], XmNvisualPolicy, XmVARIABLE);
  ++n;
  XtSetArg(args[n], XmNwidth, kMatrixScrolWidth);
  ++n;
  XtSetArg(args[n], XmNheight, kMatrixScrolHeight);
  ++n;
  Widget scrol = XmCreateScrolledWindow(frame, const_cast<char*>("matrixscrol"), args, n);
  XtManageChild(scrol);
  n = 0;
  XtSetArg(args[n], XmNorientation, XmHORIZONTAL);
  ++n;
  XtSetArg(args[n], XmNpacking, XmPACK_COLUMN);
  ++n;
  XtSetArg(args[n], XmNnumColumns, num_columns);
  ++n;
  Widget rowm = XmCreateRowColumn(scrol, const_cast<char*>("matrixrowm"), args, n);

  fields->clear();
  fields->reserve(values.size());
  for (const std::string& v : values) {
    n = 0;
    XtSetArg(args[n], XmNwidth, field_width);
    ++n;
    Widget t = XmCreateText(rowm, const_cast<char*>("matrixt"), args, n);
    XmTextSetString(t, const_cast<char*>(v.c_str()));
    fields->push_back(t);
  }
  if (!fields->empty()) XtManageChildren(fields->data(), static_cast<Cardinal>(fields->size()));
  XtManageChild(rowm);

  make_button_row(row, "matrixrow2", {XmVERTICAL, 0},
                  {{"ok", ok}, {"pick", CBGetPick}, {"cancel", cancel}});
  XtManageChild(row);
  return shell;
}

void matrix_close(Widget* shell, std::vector<Widget>* fields) {
  if (*shell) {
    Widget row = XtNameToWidget(*shell, "matrixrow");
    if (row) XtUnmanageChild(row);
    XtPopdown(*shell);
  }
  *shell = nullptr;
  fields->clear();
  WObjDialog = nullptr;
}

void matrix_hold_object_dialog(Widget matrix_shell) { WObjDialog = matrix_shell; }


std::string matrix_format(const char* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  int len = std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (len < 0) return "";
  if (static_cast<size_t>(len) < sizeof buf) return buf;
  std::string out(static_cast<size_t>(len) + 1, '\0');
  va_start(ap, format);
  std::vsnprintf(out.data(), out.size(), format, ap);
  va_end(ap);
  out.resize(static_cast<size_t>(len));
  return out;
}
