#pragma once
// Which form class makes the view of a registry row. Forms register themselves here; a row
// whose class has no form yet opens nothing.

#include "shell/FormView.h"

#include <functional>

namespace zev::gui {

using ViewMaker = std::function<CFormView*(FormContext& context, QWidget* parent)>;

void RegisterView(ViewClass viewClass, ViewMaker maker);
bool HasView(ViewClass viewClass);
// A new view with `parent` as its owner; nullptr when the class has no form.
CFormView* CreateView(ViewClass viewClass, FormContext& context, QWidget* parent);

// The forms of this program.
void RegisterStandardViews();

} // namespace zev::gui
