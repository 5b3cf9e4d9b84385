#pragma once
// CFieldFormView: a form built from its block's field table. Each shown field becomes a row:
// a drop-down list with its label (items from the language list, codes as item data) or a
// check box; hidden fields get no control and keep their bits. The base binds the controls
// by control id: refresh (1124) loads the block into the form record and shows it, every
// selection or click reads the controls back, runs the form's rules (FieldEdited), stores the
// record into the block and tells the frame (1128). Forms add their rules by overriding the
// hooks; irregular rows can be added with AddRow before InitialUpdate.

#include "core/store/FieldTable.h"
#include "gui/base/FormView.h"

#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace zev {
class CParamBlock;
struct ListItem;
} // namespace zev

namespace zev::gui {

class CFieldFormView : public CFormView {
    Q_OBJECT
public:
    using BlockOf = std::function<CParamBlock&(CParamStore&)>;

    CFieldFormView(FormContext& context, ViewClass viewClass, int formTemplate, FieldTable fields,
                   BlockOf block, QWidget* parent);

    void InitialUpdate() override;
    void OnRefresh() override;
    void OnStore() override;
    void ApplyLanguage() override;

    const CFormRecord& Record() const { return m_record; }
    QComboBox* Combo(int control) const;
    QCheckBox* Check(int control) const;
    QLabel* LabelOf(int control) const;
    // The form's own widget in a custom field's row, nullptr when none.
    QWidget* Custom(int control) const;

protected:
    // After the language texts: the form's own list contents and visibility.
    virtual void AdjustControls() {}
    // After a load, before the record is shown: rules that run on refresh.
    virtual void AfterLoad() {}
    // The user changed `control`; the record holds the new value. Rules may change the
    // record (ShowRecord follows) or refuse the change.
    virtual void FieldEdited(int control) { (void)control; }
    // After the record reached the block.
    virtual void AfterStore(int control) { (void)control; }

    CParamBlock& Block() { return m_block(m_ctx.store); }
    CFormRecord& MutableRecord() { return m_record; }
    // Shows the record in the controls; a text that its list does not hold shows empty.
    void ShowRecord();
    // Replaces a drop-down list's items (code as item data) and shows the record again.
    void SetItems(int control, const std::vector<ListItem>& items);
    // Shows or hides a row (label and control).
    void SetRowVisible(int control, bool visible);
    // Adds a row of a label and a widget the table does not describe (kept in creation order).
    void AddRow(QWidget* label, QWidget* field);
    // Puts the form's own widget into the row of a custom field (its place in table order);
    // the widget takes the control id and becomes the label's buddy.
    void PlaceCustom(int control, QWidget* widget);
    // Enables or disables a row's control and label; a control the model's flags disable stays
    // disabled.
    void SetRowEnabled(int control, bool enabled);

private:
    void BuildRows();
    void FixTabOrder();
    void ReadControls();
    void OnUserEdit(int control);

    FieldTable m_fields;
    BlockOf m_block;
    CFormRecord m_record;
    QGroupBox* m_group = nullptr;
    QGridLayout* m_grid = nullptr;
    int m_rows = 0;
    bool m_showing = false;
    std::map<int, QPointer<QComboBox>> m_combos;
    std::map<int, QPointer<QCheckBox>> m_checks;
    std::map<int, QPointer<QLabel>> m_labels;
    std::map<int, QPointer<QWidget>> m_slots;   // the rows of custom fields
    std::map<int, QPointer<QWidget>> m_customs; // the widgets placed in them
};

} // namespace zev::gui
