#pragma once
// zevcps --print-to-pdf OUT.pdf [FILE]: the report of every section the print selection
// offers, written as a PDF file without a window, for scripts. Messages go to stderr and are
// answered No; "Settings.ini" is left as it was.

#include "gui/frame/ZevApp.h"

namespace zev::gui {

// Returns the exit code: 0 written, 1 the file could not be opened or the PDF not written.
int PrintToPdf(AppOptions options);

} // namespace zev::gui
