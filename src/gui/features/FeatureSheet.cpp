/*
 * Lays out several pages in a tab widget and keeps them in step. Each call the frame makes on the
 * sheet (initial update, language, refresh, store, change notice) goes to every page in the order
 * the pages were added, and each page's changed signal is re-emitted as the sheet's own. When a
 * sheet closes, it saves its current tab under its view class, and the next sheet of that class
 * opens at that tab. CRecordSheetView gives its pages a getter that finds the bound record again
 * on every call, by identity. Navigation stores the pages, moves the current position, refreshes
 * and then tells the frame.
 */
#include "gui/features/FeatureSheet.h"

#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/base/PageKeys.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace zev::gui {

namespace {

// The page each sheet class showed when its last window closed, for the program's run.
std::map<ViewClass, int>& LastPages() {
    // A function-local static, so the map is built on first use. All sheets of one view class
    // share one entry, and the one that closes last sets it.
    static std::map<ViewClass, int> pages;
    return pages;
}

} // namespace

CSheetView::CSheetView(FormContext& context, ViewClass viewClass, int formTemplate, QWidget* parent)
    : CFormView(context, viewClass, formTemplate, parent) {
    m_tabs = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tabs);
    AddPageKeys(this, m_tabs);
}

CSheetView::~CSheetView() {
    // QTabWidget reports -1 when it has no tabs. InitialUpdate ignores a saved value like that
    // because of its range check.
    LastPages()[Class()] = m_tabs->currentIndex();
}

void CSheetView::AddPage(CFieldFormView* page) {
    m_pages.push_back(page);
    m_tabs->addTab(page, QString());
    // A page's edit is the sheet's edit: the frame hears of it from the sheet.
    connect(page, &CFormView::changed, this, &CFormView::changed);
}

CFieldFormView* CSheetView::Page(int index) const {
    // An index out of range gives nullptr. For example, index 2 on a sheet with two pages.
    return index >= 0 && index < PageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

CFieldFormView* CSheetView::PageOf(int pageTemplate) const {
    // This returns the first page with that template, in the order the pages were added. A later
    // page with the same template is never returned.
    for (CFieldFormView* p : m_pages)
        if (p->FormTemplate() == pageTemplate)
            return p;
    return nullptr;
}

void CSheetView::SetTabTexts() {
    // Tab i is page i because AddPage appends to m_pages and to the tab widget in the same order.
    for (int i = 0; i < PageCount(); ++i)
        m_tabs->setTabText(
            i, ToQ(m_ctx.lang.ControlText(m_pages[static_cast<std::size_t>(i)]->FormTemplate())));
}

void CSheetView::InitialUpdate() {
    std::string caption = m_ctx.lang.ControlText(FormTemplate());
    // An empty language text leaves the window title as it is.
    if (!caption.empty())
        setWindowTitle(ToQ(caption));
    // The pages are set up before the tab texts are set and before the saved page is restored.
    for (CFieldFormView* p : m_pages)
        p->InitialUpdate();
    SetTabTexts();
    auto last = LastPages().find(Class());
    // The saved index is checked against this sheet's page count. For example, a saved 1 on a
    // sheet with one page leaves tab 0 shown.
    if (last != LastPages().end() && last->second >= 0 && last->second < PageCount())
        m_tabs->setCurrentIndex(last->second);
}

void CSheetView::ApplyLanguage() {
    for (CFieldFormView* p : m_pages)
        p->ApplyLanguage();
    SetTabTexts();
}

void CSheetView::OnRefresh() {
    for (CFieldFormView* p : m_pages)
        p->OnRefresh();
}

void CSheetView::OnStore() {
    for (CFieldFormView* p : m_pages)
        p->OnStore();
}

void CSheetView::OnChanged(const ChangeEvent& event) {
    for (CFieldFormView* p : m_pages)
        p->OnChanged(event);
}

// ---- a sheet over one record of a list ----

CRecordSheetView::CRecordSheetView(FormContext& context, ViewClass viewClass, int formTemplate,
                                   RecordList list, QWidget* parent)
    : CSheetView(context, viewClass, formTemplate, parent), m_list(list) {}

std::vector<CRecordBlock*> CRecordSheetView::Records() const {
    // This builds a new vector of raw pointers into the store's list on each call. The pointers
    // are good only until that list changes, so callers use them at once and keep only the
    // identity.
    std::vector<CRecordBlock*> out;
    auto collect = [&out](auto& v) {
        for (auto& r : v)
            out.push_back(r.get());
    };
    CParamStore& s = m_ctx.store;
    switch (m_list) {
    case RecordList::Channels:
        collect(s.Channels());
        break;
    case RecordList::Personalities:
        collect(s.Personalities());
        break;
    case RecordList::ScanLists:
        collect(s.ScanLists());
        break;
    case RecordList::DtmfSystems:
        collect(s.DtmfSystems());
        break;
    }
    return out;
}

CRecordBlock& CRecordSheetView::Bound() {
    std::vector<CRecordBlock*> records = Records();
    // The record is found by identity, not by position, so a reordered list still binds the same
    // record. When the identity is missing (deleted, or the first call), the first record is bound
    // and m_current is reset to 0.
    for (CRecordBlock* r : records)
        if (r->Identity() == m_boundIdentity)
            return *r;
    if (records.empty()) {
        // A form always has a record to show: an empty list gets a default one.
        int none = -1;
        // The list is read again after the Add, because the vector taken before it was empty.
        ApplyNavigation(m_ctx.store, m_list, none, action::Add, 0, this);
        records = Records();
    }
    m_current = 0;
    m_boundIdentity = records.front()->Identity();
    return *records.front();
}

CFieldFormView::BlockOf CRecordSheetView::BoundBlock() {
    // The store argument is ignored. Each time a page reaches its block it calls Bound() again, so
    // it always gets the record the sheet binds now.
    return [this](CParamStore&) -> CParamBlock& { return Bound(); };
}

bool CRecordSheetView::RecordPosition(int& number, int& count) const {
    // Only forms that called KeepOwnRecordBar report a position. For any other form, number and
    // count are left untouched.
    if (!m_ownBar)
        return false;
    const auto records = Records();
    count = static_cast<int>(records.size());
    // Number stays 1 when the bound identity is not in the list. For example, with three records
    // and the bound one third, the result is number 3 and count 3.
    number = 1;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]->Identity() == m_boundIdentity)
            number = static_cast<int>(i) + 1;
    return true;
}

void CRecordSheetView::OnRestored() {
    // The restored list has new blocks: the pages take the record at the same position, or
    // the last one.
    const auto records = Records();
    if (!records.empty()) {
        // This clamps into the new list. For example, m_current 5 with three records becomes 2,
        // and -1 becomes 0.
        m_current = std::min(std::max(m_current, 0), static_cast<int>(records.size()) - 1);
        m_boundIdentity = records[static_cast<std::size_t>(m_current)]->Identity();
    }
    OnRefresh();
}

void CRecordSheetView::OnNavigate(int number, int act) {
    OnStore(); // the shown record first keeps what the pages show
    // GoTo numbers start at 1. A number past the end returns after the store, with no refresh and
    // no change notice.
    if (number > 0 && act == action::GoTo) {
        const auto records = Records();
        if (number > static_cast<int>(records.size()))
            return;
        m_current = number - 1;
        m_boundIdentity = records[static_cast<std::size_t>(m_current)]->Identity();
        OnRefresh();
        return;
    }
    // m_current is passed as the variable to update, as `none` is in Bound. After this call it can
    // point at another record, or be -1.
    NavResult r = ApplyNavigation(m_ctx.store, m_list, m_current, act, 0, this);
    if (r.refused) {
        OnPageMessage(r.message);
        return;
    }
    if (m_current >= 0) {
        const auto records = Records();
        m_boundIdentity = records[static_cast<std::size_t>(m_current)]->Identity();
    }
    // With no current record (delete of the last one) the pages stay where they were.
    OnRefresh();
    // The notice carries the action, the list and the new position, so the frame can follow the
    // move.
    Q_EMIT changed(RecordBarEvent(act, this, {m_list, m_current}));
}

} // namespace zev::gui
