/*
 * Builds a form's rows from a field table into a grid and keeps the record, the block and the
 * controls in step. Each shown field becomes a labelled combo box, a check box across both
 * columns, or an empty labelled slot that the subclass fills with PlaceCustom. Maps by control id
 * hold guarded pointers to them. InitialUpdate sets tab order, texts and lists before OnRefresh
 * loads and shows the record. A user edit reads the controls back, runs the hooks and stores the
 * record, while m_showing keeps programmatic changes from counting.
 */
#include "gui/base/FieldForm.h"

#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zev::gui {

// Block() calls m_block on each use, so the form reaches whatever block the store gives at that
// moment.
CFieldFormView::CFieldFormView(FormContext& context, ViewClass viewClass, int formTemplate,
                               FieldTable fields, BlockOf block, QWidget* parent)
    : CFormView(context, viewClass, formTemplate, parent), m_fields(fields),
      m_block(std::move(block)) {
    m_group = new QGroupBox(this);
    m_grid = new QGridLayout(m_group);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(8);
    m_grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_group);
    layout->addStretch(1);
    m_group->setMaximumWidth(560);
    BuildRows();
}

void CFieldFormView::BuildRows() {
    for (const FieldSpec& f : m_fields) {
        // Hidden fields get no control, so ReadControls never writes them and StoreFields gets
        // back what LoadFields read.
        if (f.show == FieldShow::Hidden)
            continue;
        const int control = f.control;
        // The label carries the field's label id and the slot an empty zero-margin row;
        // PlaceCustom later adds the widget and its control id.
        if (f.codec == FieldCodec::Custom) {
            auto* label = new QLabel(m_group);
            SetControlId(label, f.label);
            auto* slot = new QWidget(m_group);
            auto* row = new QHBoxLayout(slot);
            row->setContentsMargins(0, 0, 0, 0);
            AddRow(label, slot);
            m_labels[control] = label;
            m_slots[control] = slot;
            continue;
        }
        if (f.codec == FieldCodec::Check) {
            auto* box = new QCheckBox(m_group);
            SetControlId(box, control);
            m_grid->addWidget(box, m_rows++, 0, 1, 2);
            m_checks[control] = box;
            // clicked comes from the user and click(), not from setChecked, so ShowRecord does not
            // feed back here.
            connect(box, &QCheckBox::clicked, this, [this, control] { OnUserEdit(control); });
            continue;
        }
        auto* label = new QLabel(m_group);
        SetControlId(label, f.label);
        auto* combo = new QComboBox(m_group);
        SetControlId(combo, control);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumWidth(200);
        label->setBuddy(combo);
        AddRow(label, combo);
        m_combos[control] = combo;
        m_labels[control] = label;
        // A selection by mouse or keyboard; programmatic changes do not count.
        connect(combo, &QComboBox::activated, this, [this, control] { OnUserEdit(control); });
    }
}

void CFieldFormView::AddRow(QWidget* label, QWidget* field) {
    m_grid->addWidget(label, m_rows, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(field, m_rows, 1);
    ++m_rows;
}

void CFieldFormView::PlaceCustom(int control, QWidget* widget) {
    auto it = m_slots.find(control);
    // When there is no slot for this control, or the slot is already gone, the widget is left
    // where it is.
    if (it == m_slots.end() || !it->second)
        return;
    SetControlId(widget, control);
    widget->setParent(it->second);
    it->second->layout()->addWidget(widget);
    if (QLabel* label = LabelOf(control))
        label->setBuddy(widget);
    // A second call adds another widget to the row; only the latest is found by Custom.
    m_customs[control] = widget;
}

QWidget* CFieldFormView::Custom(int control) const {
    auto it = m_customs.find(control);
    return it == m_customs.end() ? nullptr : it->second.data();
}

void CFieldFormView::SetRowEnabled(int control, bool enabled) {
    // A nonzero model flag wins over enabled; e.g. SetRowEnabled(c, true) leaves c disabled when
    // the flag of c is set.
    const bool on = enabled && m_ctx.lang.ModelFlag(control) == 0;
    for (QWidget* w : {static_cast<QWidget*>(Combo(control)), static_cast<QWidget*>(Check(control)),
                       Custom(control)})
        if (w)
            w->setEnabled(on);
    if (QLabel* label = LabelOf(control))
        label->setEnabled(on);
}

QComboBox* CFieldFormView::Combo(int control) const {
    auto it = m_combos.find(control);
    return it == m_combos.end() ? nullptr : it->second.data();
}

QCheckBox* CFieldFormView::Check(int control) const {
    auto it = m_checks.find(control);
    return it == m_checks.end() ? nullptr : it->second.data();
}

QLabel* CFieldFormView::LabelOf(int control) const {
    auto it = m_labels.find(control);
    return it == m_labels.end() ? nullptr : it->second.data();
}

void CFieldFormView::FixTabOrder() {
    // The rows' controls in row order, custom widgets in their rows' places (they are made
    // after the table's rows).
    QWidget* previous = nullptr;
    for (int row = 0; row < m_rows; ++row) {
        // A check box spans columns 0 and 1, so it is found at column 1 as well; a slot is then
        // swapped for the custom widget placed in it.
        QLayoutItem* item = m_grid->itemAtPosition(row, 1);
        if (!item)
            item = m_grid->itemAtPosition(row, 0);
        QWidget* w = item ? item->widget() : nullptr;
        for (auto& [control, slot] : m_slots)
            if (slot && slot == w)
                w = Custom(control);
        // Widgets that take no tab focus, and slots with nothing placed, are left out of the
        // chain.
        if (!w || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void CFieldFormView::InitialUpdate() {
    // Order matters here. ApplyTexts fills each combo from its own control's list, and the loop
    // below swaps in lists for fields whose ListFor differs. AdjustControls then sees the final
    // lists, and only after that does OnRefresh load and show the record.
    FixTabOrder();
    ApplyTexts(this, FormTemplate(), m_ctx.lang);
    // The reduced models fill some lists from other ids than their controls'.
    for (const FieldSpec& f : m_fields)
        if (QComboBox* combo = Combo(f.control); combo && f.ListFor(m_ctx.lang) != f.control)
            SetItems(f.control, m_ctx.lang.ListItems(f.ListFor(m_ctx.lang)));
    AdjustControls();
    ConnectEditMessages();
    OnRefresh();
}

void CFieldFormView::ApplyLanguage() {
    // Runs the whole initial update again, reloading the block; ConnectEditMessages uses unique
    // connections, so none are doubled.
    InitialUpdate();
}

void CFieldFormView::OnRefresh() {
    m_record = LoadFields(Block(), m_fields, m_ctx.lang);
    AfterLoad();
    ShowRecord();
}

void CFieldFormView::OnStore() {
    ReadControls();
    StoreFields(Block(), m_fields, m_record, m_ctx.lang);
}

void CFieldFormView::ShowRecord() {
    m_showing = true;
    // Matched by exact text, not by code: a text missing from the list gives index -1 and an empty
    // combo.
    for (auto& [control, combo] : m_combos)
        if (combo)
            combo->setCurrentIndex(combo->findText(ToQ(m_record.Text(control)), Qt::MatchExactly));
    for (auto& [control, box] : m_checks)
        if (box)
            box->setChecked(m_record.Check(control));
    m_showing = false;
}

// The record takes each combo's shown text, not its item code; check boxes go in as they stand.
void CFieldFormView::ReadControls() {
    // A list showing nothing (its code has no item) keeps the record's text, so the bits stay.
    for (auto& [control, combo] : m_combos)
        if (combo && combo->currentIndex() >= 0)
            m_record.Text(control) = FromQ(combo->currentText());
    for (auto& [control, box] : m_checks)
        if (box)
            m_record.Check(control) = box->isChecked();
}

void CFieldFormView::SetItems(int control, const std::vector<ListItem>& items) {
    QComboBox* combo = Combo(control);
    if (!combo)
        return;
    // clear() drops the selection; ShowRecord then picks the record's text in the new items.
    m_showing = true;
    combo->clear();
    for (const ListItem& item : items)
        combo->addItem(ToQ(item.text), item.code);
    m_showing = false;
    ShowRecord();
}

void CFieldFormView::SetRowVisible(int control, bool visible) {
    if (QWidget* w = Combo(control))
        w->setVisible(visible);
    if (QWidget* w = Check(control))
        w->setVisible(visible);
    if (QWidget* w = LabelOf(control))
        w->setVisible(visible);
    if (auto it = m_slots.find(control); it != m_slots.end() && it->second)
        it->second->setVisible(visible);
}

void CFieldFormView::OnUserEdit(int control) {
    // Guards against edits caused while the form itself is changing the controls.
    if (m_showing)
        return;
    // First all controls go into the record and the form's rules run. The possibly changed record
    // goes back on screen, and then come the store, AfterStore and the change event naming the
    // control.
    ReadControls();
    FieldEdited(control);
    ShowRecord();
    StoreFields(Block(), m_fields, m_record, m_ctx.lang);
    AfterStore(control);
    NotifyFieldStored(control);
}

} // namespace zev::gui
