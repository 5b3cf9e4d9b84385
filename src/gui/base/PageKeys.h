#pragma once
// The keyboard of a form's pages. Ctrl+Tab belongs to the tab area (the next form window), so
// the pages of a form turn with Ctrl+PageDown and Ctrl+PageUp; the page that comes up gives its
// first control the keyboard when the form had it.

class QTabWidget;
class QWidget;

namespace zev::gui {

void AddPageKeys(QWidget* form, QTabWidget* pages);

// The first control of `root` that takes the keyboard by Tab and can be seen: never a page's
// tab bar or a scroll area around a form (typed keys would go nowhere). Null when none.
QWidget* FirstControl(QWidget* root);

} // namespace zev::gui
