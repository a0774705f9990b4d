// Text widgets sized in columns of the font they actually draw with.
#pragma once

#include <X11/Intrinsic.h>

// Sets the width of the text widget w (an XmText, also a scrolled one, or an
// XmTextField) to its XmNcolumns columns of the font it draws with, plus its
// margins, shadow and highlight. A column is the width of an average
// character of that font (digits, the number signs and small letters, which
// the fields hold): Motif counts a column as the font's widest glyph, which
// for a Unicode Xft font such as DejaVu Sans is three times an average
// character, so that a field of 20 columns took 530 pixels and a dialog of a
// few fields in a row was wider than the screen. Nothing changes for a widget
// without columns or render table.
void fit_text_columns(Widget w);
