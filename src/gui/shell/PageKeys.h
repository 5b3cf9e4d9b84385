#pragma once
// The keyboard of a form's pages. Ctrl+Tab belongs to the tab area (the next form window), so
// the pages of a form turn with Ctrl+PageDown and Ctrl+PageUp; the page that comes up gives its
// first control the keyboard when the form had it.

class QTabWidget;
class QWidget;

namespace zev::gui {

void AddPageKeys(QWidget* form, QTabWidget* pages);

} // namespace zev::gui
