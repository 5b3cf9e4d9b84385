/*
 * Keeps a registry of view makers keyed by view class and builds form views from it.
 * RegisterStandardViews fills it. A class with no maker gives nullptr, and registering a class
 * again replaces its maker.
 */
#include "shell/ViewFactory.h"

#include "features/ViewRadio.h"

#include <map>

namespace zev::gui {

namespace {
std::map<ViewClass, ViewMaker>& Makers() {
    // A function-local static is built on first use, so registration works whenever it runs.
    static std::map<ViewClass, ViewMaker> makers;
    return makers;
}
} // namespace

void RegisterView(ViewClass viewClass, ViewMaker maker) {
    Makers()[viewClass] = std::move(maker);
}

bool HasView(ViewClass viewClass) {
    return Makers().count(viewClass) != 0;
}

CFormView* CreateView(ViewClass viewClass, FormContext& context, QWidget* parent) {
    auto it = Makers().find(viewClass);
    return it == Makers().end() ? nullptr : it->second(context, parent);
}

void RegisterStandardViews() {
    RegisterView(ViewClass::Radio,
                 [](FormContext& c, QWidget* p) -> CFormView* { return new CViewRadio(c, p); });
}

} // namespace zev::gui
