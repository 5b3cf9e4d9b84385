/*
 * Tags widgets with integer control ids held in a dynamic property, then fills a window's widgets
 * from the language by those ids. ApplyTexts sets the title from the template id. It then sorts
 * each descendant with a nonzero id into a kind and asks the language for that id's texts. Labels
 * and buttons take a text, combo and list boxes take coded items, and edits take the decimal point
 * and a range. CurrentCode and SelectCode read and set a combo box's selection by those item
 * codes.
 */
#include "gui/base/ApplyTexts.h"

#include "core/language/Language.h"
#include "gui/base/MessageBox.h"
#include "gui/widgets/FreqEdit.h"
#include "gui/widgets/RangeEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zev::gui {

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(ControlIdProperty, id);
}

int ControlIdOf(const QObject* object) {
    // A null object or a widget without the property gives 0, which is why id 0 means no control
    // and ApplyTexts skips it.
    QVariant v = object ? object->property(ControlIdProperty) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

QWidget* FindControl(QWidget* root, int id) {
    // findChildren searches every level below root; when ids repeat, the first widget in its order
    // wins.
    for (QWidget* w : root->findChildren<QWidget*>())
        if (ControlIdOf(w) == id)
            return w;
    return nullptr;
}

namespace {

// Check boxes and radio buttons are QAbstractButtons and spin boxes are QAbstractSpinBoxes, so
// they fall into Label and Edit.
ControlKind KindOf(const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w))
        return ControlKind::ComboBox;
    if (qobject_cast<const QListWidget*>(w))
        return ControlKind::ListBox;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return ControlKind::Edit;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
        qobject_cast<const QGroupBox*>(w))
        return ControlKind::Label;
    return ControlKind::Other;
}

// Integer spin boxes get truncated integer quotients, double spin boxes exact quotients and line
// edits only a length limit; the raw values are kept as properties either way.
void ApplyRange(QWidget* w, const RangeSpec& r) {
    // The edit shows value / divisor with the range's decimals.
    // The numbers come from a language file: divided in 64 bits (INT_MIN / -1 does not fit an
    // int) and with the decimals the number formatting takes.
    double divisor = r.divisor == 0 ? 1.0 : r.divisor;
    auto scaled = [&r](int v) {
        long long q = v / static_cast<long long>(r.divisor == 0 ? 1 : r.divisor);
        return static_cast<int>(std::clamp<long long>(q, INT_MIN, INT_MAX));
    };
    const int decimals = std::clamp(r.decimals, 0, 30);
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setRange(scaled(r.start), scaled(r.end));
        // Truncation can bring a small step to 0, e.g. step 5 over divisor 10; the step is then
        // raised to 1.
        spin->setSingleStep(std::max(1, scaled(r.step)));
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
        dspin->setDecimals(decimals);
        dspin->setRange(r.start / divisor, r.end / divisor);
        dspin->setSingleStep(r.step / divisor);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The limit counts the digits of the largest value, then decimals and the point, then a
        // sign when the range starts below zero. For example, end 14500, divisor 100, decimals 2
        // and start 0 give 3 + 3 + 0 = 6 characters, room for 145.00.
        int digits = static_cast<int>(std::log10(std::max(1.0, std::abs(r.end / divisor)))) + 1;
        edit->setMaxLength(digits + (decimals > 0 ? decimals + 1 : 0) + (r.start < 0 ? 1 : 0));
    }
    // Stored unscaled, with a zero divisor and unclamped decimals as they came.
    w->setProperty("rangeStart", r.start);
    w->setProperty("rangeEnd", r.end);
    w->setProperty("rangeDivisor", r.divisor);
    w->setProperty("rangeDecimals", r.decimals);
}

} // namespace

void ApplyTexts(QWidget* window, int templateId, const CLanguage& lang) {
    std::string caption = lang.ControlText(templateId);
    // An empty caption leaves the title as it is.
    if (!caption.empty())
        window->setWindowTitle(ToQ(caption));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        int id = ControlIdOf(w);
        if (id == 0)
            continue;
        ControlKind kind = KindOf(w);
        ControlTexts t = lang.TextsFor(id, kind);
        // This only ever disables; a later call whose texts lack the flag does not enable the
        // control again.
        if (t.disabled)
            w->setEnabled(false);
        switch (kind) {
        case ControlKind::Label:
            if (t.text) {
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    b->setText(ToQ(*t.text));
                else if (auto* l = qobject_cast<QLabel*>(w))
                    l->setText(ToQ(*t.text));
                else if (auto* g = qobject_cast<QGroupBox*>(w))
                    g->setTitle(ToQ(*t.text));
            }
            break;
        case ControlKind::ComboBox: {
            auto* combo = qobject_cast<QComboBox*>(w);
            // No items keep the current list; otherwise clear() also drops the selection, which
            // callers must set again.
            if (t.items.empty())
                break;
            combo->clear();
            for (const auto& item : t.items)
                combo->addItem(ToQ(item.text), item.code);
            break;
        }
        case ControlKind::ListBox: {
            auto* list = qobject_cast<QListWidget*>(w);
            if (t.items.empty())
                break;
            list->clear();
            for (const auto& item : t.items) {
                auto* row = new QListWidgetItem(ToQ(item.text), list);
                row->setData(Qt::UserRole, item.code);
            }
            break;
        }
        case ControlKind::Edit: {
            // Both edit classes get the language's decimal point; only a range edit is also handed
            // the whole range.
            auto* rangeEdit = qobject_cast<CRangeEdit*>(w);
            if (auto* freq = qobject_cast<CFreqEdit*>(w))
                freq->SetDecimalPoint(lang.DecimalPoint());
            if (rangeEdit)
                rangeEdit->SetDecimalPoint(lang.DecimalPoint());
            if (t.range) {
                ApplyRange(w, *t.range);
                if (rangeEdit)
                    rangeEdit->SetRange(*t.range);
            }
            break;
        }
        case ControlKind::Other:
            break;
        }
    }
}

int CurrentCode(const QComboBox* combo) {
    if (combo->currentIndex() < 0)
        return -1;
    QVariant v = combo->currentData();
    return v.isValid() ? v.toInt() : -1;
}

bool SelectCode(QComboBox* combo, int code) {
    // findData gives -1 when no item has the code, and index -1 clears the selection; with
    // repeated codes the first item is chosen.
    int index = combo->findData(code);
    combo->setCurrentIndex(index);
    return index >= 0;
}

} // namespace zev::gui
