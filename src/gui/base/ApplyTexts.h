#pragma once
// Control ids on Qt widgets and the language texts a dialog or form gets when it opens.
// Every widget with an id carries it as the dynamic property "controlId"; ApplyTexts walks
// all descendants in creation order: labels, buttons and group boxes get their texts, combo
// boxes their list items (code as item data), list boxes their coded items, edits their
// numeric range (a range edit takes the whole range item); frequency and range edits also get
// the user's decimal separator. A control whose model flag is set is disabled.

#include <QWidget>

class QComboBox;

namespace zev {
class CLanguage;
}

namespace zev::gui {

inline constexpr const char* ControlIdProperty = "controlId";

void SetControlId(QWidget* widget, int id);
// 0 when the widget carries none.
int ControlIdOf(const QObject* object);
// The widget below `root` with this id, nullptr when none.
QWidget* FindControl(QWidget* root, int id);

void ApplyTexts(QWidget* window, int templateId, const CLanguage& lang);

// The code of a combo box's current item (item data), -1 when nothing is selected.
int CurrentCode(const QComboBox* combo);
// Selects the item with this code; false when there is none (the selection is cleared).
bool SelectCode(QComboBox* combo, int code);

} // namespace zev::gui
