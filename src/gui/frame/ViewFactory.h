#pragma once
// Which form class makes the view of a registry row. The application owns one registry with
// the program's forms; a row whose class has no form opens nothing.

#include "gui/base/FormView.h"

#include <functional>
#include <map>

namespace zev::gui {

using ViewMaker = std::function<CFormView*(FormContext& context, QWidget* parent)>;

class CViewRegistry {
public:
    // Holds the forms of this program.
    CViewRegistry();

    void Register(ViewClass viewClass, ViewMaker maker);
    bool Has(ViewClass viewClass) const { return m_makers.count(viewClass) != 0; }
    // A new view with `parent` as its owner; nullptr when the class has no form.
    CFormView* Create(ViewClass viewClass, FormContext& context, QWidget* parent) const;

private:
    std::map<ViewClass, ViewMaker> m_makers;
};

} // namespace zev::gui
