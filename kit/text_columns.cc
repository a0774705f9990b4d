// Text widgets sized in columns of their own font.
#include "kit/text_columns.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cstring>

namespace {

// The characters a column is the average of.
constexpr const char* kColumnSample = "0123456789.;-abcdefghijklmnopqrstuvwxyz";

}  // namespace

void fit_text_columns(Widget w) {
  if (!w) return;
  short columns = 0;
  XmRenderTable table = nullptr;
  Dimension width = 0, margin = 0, shadow = 0, highlight = 0;
  XtVaGetValues(w, XmNcolumns, &columns, XmNrenderTable, &table, XmNwidth, &width, XmNmarginWidth, &margin,
                XmNshadowThickness, &shadow, XmNhighlightThickness, &highlight, nullptr);
  const unsigned frame = 2u * (margin + shadow + highlight);
  if (columns <= 0 || !table || width <= frame) return;
  XmString sample = XmStringCreateLocalized(const_cast<char*>(kColumnSample));
  const unsigned sample_width = XmStringWidth(table, sample);
  XmStringFree(sample);
  if (sample_width == 0) return;
  // The text's own sizing (its preferred width, which a row-column asks
  // for) stays in its columns: their number is chosen so that its column
  // width times them covers the columns asked for, rounded up.
  const size_t characters = std::strlen(kColumnSample);
  const unsigned wanted = (unsigned(columns) * sample_width + characters - 1) / characters;
  const unsigned motif_column = (width - frame) / unsigned(columns);
  if (motif_column == 0) return;
  const short fitted = short(std::max(1u, (wanted + motif_column - 1) / motif_column));
  if (fitted != columns) XtVaSetValues(w, XmNcolumns, fitted, nullptr);
}
