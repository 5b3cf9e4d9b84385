/*
 * Maps the embedded-message block's fixed-width text fields to and from EmbeddedForm, and holds
 * the password checks made around a write. FieldText reads a field and strips its padding.
 * SetFieldText fills the field with spaces and then copies as much of the text as Utf8Fit allows.
 * Store rewrites a field only when its text differs from what FieldText reads. CPasswordEntry
 * counts wrong tries across calls to Enter.
 */
#include "core/features/EmbeddedBlock.h"

#include "core/language/TextIds.h"
#include "core/util/NumText.h"

#include <algorithm>

namespace zev {

namespace {
using R = EmbeddedRecord;
}

std::string CEmbeddedBlock::FieldText(std::size_t offset, std::size_t width) const {
    const std::uint8_t* p = Buffer() + offset;
    // Only the first byte is checked: a field starting with Erased reads as empty, whatever
    // follows it.
    if (p[0] == Erased)
        return "";
    std::string s(reinterpret_cast<const char*>(p), width);
    // Padding is spaces; a field never written holds NUL bytes, which read as padding too.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

void CEmbeddedBlock::SetFieldText(std::size_t offset, std::size_t width, const std::string& text) {
    std::uint8_t* p = Buffer() + offset;
    std::fill(p, p + width, ' ');
    // A typed character that does not fit goes whole: no half of it reaches the radio.
    std::copy_n(text.begin(), Utf8Fit(text, width), p);
}

EmbeddedForm CEmbeddedBlock::Load() const {
    EmbeddedForm f;
    f.password = Password();
    f.second = FieldText(R::SecondField, R::FieldWidth);
    for (std::size_t i = 0; i < f.messages.size(); ++i)
        f.messages[i] = FieldText(R::Message1 + i * R::MessageWidth, R::MessageWidth);
    return f;
}

void CEmbeddedBlock::Store(const EmbeddedForm& f) {
    auto put = [this](std::size_t offset, std::size_t width, const std::string& text) {
        if (text != FieldText(offset, width))
            SetFieldText(offset, width, text);
    };
    put(R::Password, R::FieldWidth, f.password);
    put(R::SecondField, R::FieldWidth, f.second);
    for (std::size_t i = 0; i < f.messages.size(); ++i)
        put(R::Message1 + i * R::MessageWidth, R::MessageWidth, f.messages[i]);
}

CPasswordEntry::Step CPasswordEntry::Enter(const std::string& typed) {
    // After three wrong passwords, later calls give up without comparing.
    if (m_wrong >= Tries)
        return {Outcome::GiveUp};
    if (typed == m_password)
        return {Outcome::Write};
    ++m_wrong;
    // The first two wrong passwords ask again; the third gives up. Each of them carries the
    // wrong-password message.
    return {m_wrong >= Tries ? Outcome::GiveUp : Outcome::AskAgain, msg::PasswordWrong};
}

ChangePasswordResult CheckChangePassword(const std::string& current, const std::string& old,
                                         const std::string& newPassword,
                                         const std::string& verify) {
    ChangePasswordResult r;
    // The old password is checked first, so a wrong one clears all three edits even when new and
    // verify agree.
    if (old != current) {
        r.message = msg::OldPasswordWrong;
        r.clearOld = r.clearNewAndVerify = true;
        r.focus = ctl::OldPasswordEdit;
    } else if (newPassword == verify) {
        r.accepted = true;
        r.message = msg::PasswordChanged;
        r.newPassword = newPassword;
    } else {
        r.message = msg::PasswordVerifyDiffers;
        r.clearNewAndVerify = true;
        r.focus = ctl::NewPasswordEdit;
    }
    return r;
}

} // namespace zev
