#pragma once
// Embedded messages (image 1024..1167): 0-7 access password, 8-15 a second 8-character
// field, then four 32-character messages at 16, 48, 80, 112; all space-padded. A field whose
// first byte is 0xFF reads as empty. The radio exchange uses the same alignment: block
// offset k is radio address 1024 + k.

#include "core/store/ParamBlock.h"

#include <array>
#include <string>

namespace zev {

struct EmbeddedRecord {
    static constexpr std::size_t Password = 0;
    static constexpr std::size_t SecondField = 8;
    static constexpr std::size_t FieldWidth = 8;
    static constexpr std::size_t Message1 = 16;
    static constexpr std::size_t MessageWidth = 32;
    static constexpr int Messages = 4;
};

// The record the embedded-message view exchanges with the block.
struct EmbeddedForm {
    std::string password, second;
    std::array<std::string, EmbeddedRecord::Messages> messages;
};

class CEmbeddedBlock : public CParamBlock {
public:
    CEmbeddedBlock() : CParamBlock(static_cast<std::size_t>(area::Embedded.size)) {}
    void Reset(const DefaultsContext& ctx) override {
        (void)ctx;
        std::fill(m_buf.begin(), m_buf.end(), 0);
    }

    std::string FieldText(std::size_t offset, std::size_t width) const;
    // At most `width` characters, the rest of the field spaces.
    void SetFieldText(std::size_t offset, std::size_t width, const std::string& text);

    EmbeddedForm Load() const;
    // Writes only the fields whose text differs from what they read as, so an empty or erased
    // field the user did not touch keeps its bytes.
    void Store(const EmbeddedForm& form);
    std::string Password() const {
        return FieldText(EmbeddedRecord::Password, EmbeddedRecord::FieldWidth);
    }
};

// The password entry before a write: up to three tries.
class CPasswordEntry {
public:
    enum class Outcome { Write, AskAgain, GiveUp, Cancelled };
    struct Step {
        Outcome outcome;
        int message = 0; // 1176 after a wrong password
    };
    explicit CPasswordEntry(std::string password) : m_password(std::move(password)) {}
    // An empty password needs no entry: the write runs at once.
    bool NeedsEntry() const { return !m_password.empty(); }
    Step Enter(const std::string& typed);
    Step Cancel() { return {Outcome::Cancelled}; }
    static constexpr int Tries = 3;

private:
    std::string m_password;
    int m_wrong = 0;
};

// The change-password dialog's OK.
struct ChangePasswordResult {
    bool accepted = false; // the dialog closes and `newPassword` becomes the password
    int message = 0;
    bool clearOld = false, clearNewAndVerify = false;
    int focus = 0; // the edit that gets the focus when not accepted
    std::string newPassword;
};
ChangePasswordResult CheckChangePassword(const std::string& current, const std::string& old,
                                         const std::string& newPassword, const std::string& verify);

} // namespace zev
