#pragma once
// Forms of several pages: CSheetView holds its pages (each a CFieldFormView of its own table)
// in a tab widget, refreshes and stores them together, passes the frame's notifications on to
// them and reopens at the page that was active when a form of its class was last closed.
// CRecordSheetView binds the pages to one record of a store list and moves among the records
// with the record bar (1126): the pages store, the store's list changes (limits, defaults, log
// withdrawal, broadcast), the pages show the new current record and the frame hears of it
// (1128 with the record bar's change event).

#include "gui/base/FieldForm.h"

#include <vector>

class QTabWidget;

namespace zev {
class CRecordBlock;
}

namespace zev::gui {

class CSheetView : public CFormView {
    Q_OBJECT
public:
    CSheetView(FormContext& context, ViewClass viewClass, int formTemplate, QWidget* parent);
    ~CSheetView() override;

    void InitialUpdate() override;
    void ApplyLanguage() override;
    void OnRefresh() override;
    void OnStore() override;
    void OnChanged(const ChangeEvent& event) override;

    QTabWidget* Tabs() const { return m_tabs; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CFieldFormView* Page(int index) const;
    // The page whose template is `pageTemplate`, nullptr when the sheet has none.
    CFieldFormView* PageOf(int pageTemplate) const;

protected:
    // Adds a page; its tab text is the language text of its template.
    void AddPage(CFieldFormView* page);

private:
    void SetTabTexts();

    QTabWidget* m_tabs = nullptr;
    std::vector<CFieldFormView*> m_pages;
};

class CRecordSheetView : public CSheetView {
    Q_OBJECT
public:
    CRecordSheetView(FormContext& context, ViewClass viewClass, int formTemplate, RecordList list,
                     QWidget* parent);

    void OnNavigate(int number, int action) override;
    void OnRestored() override;
    bool RecordPosition(int& number, int& count) const override;

    // The record the pages edit (the list gets a default one when it is empty).
    CRecordBlock& Bound();
    // 0-based position of the current record, -1 for none.
    int Current() const { return m_current; }

protected:
    // A getter for the pages: always the bound record.
    CFieldFormView::BlockOf BoundBlock();
    // The form keeps its record bar itself (no tree branch).
    void KeepOwnRecordBar() { m_ownBar = true; }

private:
    std::vector<CRecordBlock*> Records() const;

    RecordList m_list;
    int m_current = 0;
    int m_boundIdentity = 0;
    bool m_ownBar = false;
};

} // namespace zev::gui
