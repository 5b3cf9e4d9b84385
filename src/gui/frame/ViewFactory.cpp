/*
 * Maps each view class to a function that builds its form, so the registry's map is the one place
 * a class gets a form. The constructor fills in the program's fixed forms, and more can be added
 * later through Register.
 */
#include "gui/frame/ViewFactory.h"

#include "gui/channels/ViewChannel.h"
#include "gui/channels/ViewChannelList.h"
#include "gui/features/FeatureViews.h"
#include "gui/features/RadioWideViews.h"
#include "gui/features/ViewRadio.h"
#include "gui/frame/DataWatchView.h"
#include "gui/service/ViewTestFreq.h"

namespace zev::gui {

namespace {
// Each form type becomes a capture-free lambda that news the view with the given context and
// parent, so one template serves every registered class.
template <typename View> ViewMaker Maker() {
    return [](FormContext& c, QWidget* p) -> CFormView* { return new View(c, p); };
}
} // namespace

CViewRegistry::CViewRegistry() {
    Register(ViewClass::Radio, Maker<CViewRadio>());
    Register(ViewClass::BtnKey, Maker<CViewKeys>());
    Register(ViewClass::Mis, Maker<CViewMiscellaneous>());
    Register(ViewClass::Volume, Maker<CViewVolume>());
    Register(ViewClass::Vox, Maker<CViewVox>());
    Register(ViewClass::Mode, Maker<CViewMode>());
    Register(ViewClass::Channel, Maker<CViewChannel>());
    Register(ViewClass::ChannelList, Maker<CViewChannelList>());
    Register(ViewClass::Personality, Maker<CViewPersonality>());
    Register(ViewClass::DtmfSystem, Maker<CViewDTMFSystem>());
    Register(ViewClass::Scan, Maker<CViewScan>());
    Register(ViewClass::Emergency, Maker<CViewEmergency>());
    Register(ViewClass::TestFreq, Maker<CViewTestFreq>());
    Register(ViewClass::DataWatch, Maker<CDataWatchView>());
    // The embedded-message form talks to the radio: the application registers it with its
    // port map.
}

// A second registration for the same class replaces the first maker.
void CViewRegistry::Register(ViewClass viewClass, ViewMaker maker) {
    m_makers[viewClass] = std::move(maker);
}

// An unregistered class yields nullptr without calling any maker; a registered maker's result is
// returned as it is.
CFormView* CViewRegistry::Create(ViewClass viewClass, FormContext& context, QWidget* parent) const {
    auto it = m_makers.find(viewClass);
    return it == m_makers.end() ? nullptr : it->second(context, parent);
}

} // namespace zev::gui
