// The selection dialog of the light and surface menu: the records of one kind, light or surface, to change, delete or make anew.
#pragma once

#include <Xm/Xm.h>

#include <cstddef>
#include <string>
#include <vector>

// The dialog lists the records of one kind (menu identifiers 40, 42, 43
// lights; 46 texture, 47 3D texture, 48 pattern, 49 wave, 50 cover).

extern Widget WAusDialog, WList, WLabel;
extern int Objart;
extern const char* const helpausdialog;

// Longest item text the selection list shows (longer ones are cut).
inline constexpr std::size_t kAusItemLength = 79;

void ausdialog(Widget parent, int kind);
// The item texts of the kind (empty for an unknown kind, which is reported).
std::vector<std::string> create_list(int kind);
void CBList(Widget, XtPointer, XtPointer);
void CBAusNeu(Widget, XtPointer, XtPointer);
void CBAusAender(Widget, XtPointer, XtPointer);
void CBAusLoesch(Widget, XtPointer, XtPointer);
void CBAusCancel(Widget, XtPointer, XtPointer);
void CBAusHelp(Widget, XtPointer, XtPointer);
