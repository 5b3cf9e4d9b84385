#pragma once
// The radio-wide forms, each one page of its block's field table with the block's rules:
// programmable keys (6601), miscellaneous (1400), volume (4900), VOX (4420) and mode (4650).

#include "gui/base/FieldForm.h"

namespace zev::gui {

// Keys: the key lists offer the model's key functions; the two TK presses pair codes 28 and
// 29; a side key takes the VOX function only while VOX is on.
class CViewKeys : public CFieldFormView {
    Q_OBJECT
public:
    CViewKeys(FormContext& context, QWidget* parent);
    void OnVoxGainChanged() override;

protected:
    void AdjustControls() override;
    void AfterLoad() override;
    void FieldEdited(int control) override;
};

// Miscellaneous: the reduced models' squelch and battery-save lists; the channel-change beep
// only for family 310; it stores when a record is added or deleted anywhere.
class CViewMiscellaneous : public CFieldFormView {
    Q_OBJECT
public:
    CViewMiscellaneous(FormContext& context, QWidget* parent);
    void OnChanged(const ChangeEvent& event) override;

protected:
    void AdjustControls() override;
};

// Volume: the alert tone volume; the other volumes are hidden and keep their bytes.
class CViewVolume : public CFieldFormView {
    Q_OBJECT
public:
    CViewVolume(FormContext& context, QWidget* parent);
};

// VOX: a new gain is broadcast to the store (stored VOX keys go when VOX goes off) and to the
// open keys forms (1140).
class CViewVox : public CFieldFormView {
    Q_OBJECT
public:
    CViewVox(FormContext& context, QWidget* parent);

protected:
    void AfterStore(int control) override;
};

// Mode: factory clone needs clone mode.
class CViewMode : public CFieldFormView {
    Q_OBJECT
public:
    CViewMode(FormContext& context, QWidget* parent);

protected:
    void AfterLoad() override;
    void FieldEdited(int control) override;

private:
    void EnableFactoryClone();
};

} // namespace zev::gui
