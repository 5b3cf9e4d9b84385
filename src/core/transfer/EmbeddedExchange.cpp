/*
 * Reads and writes the embedded-message area over a CRadioSession. Each call connects, checks the
 * radio as its kind needs, switches the mode, moves 16-byte pieces through the session's link and
 * ends with Complete or FailAt. Read fills a local buffer and copies it into the result only after
 * every piece has arrived, so a failed read leaves the result's area at its initial value.
 */
#include "core/transfer/EmbeddedExchange.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/link/LinkProtocol.h"

namespace zev {

CEmbeddedExchange::CEmbeddedExchange(const CLanguage& lang, const CPortMap& ports,
                                     ITransferObserver& observer)
    : m_session(lang, ports, observer), m_link(m_session.Link()) {}

EmbeddedResult CEmbeddedExchange::Read() {
    EmbeddedResult result;
    SessionRadio radio;
    // The area belongs to this very model (not merely one of the catalogue) with this very
    // range text, not only the low limit as a transfer compares.
    if (!m_session.Start({ModelCheck::Same, RangeCheck::WholeText}, result, radio))
        return result;
    result.radio = RadioModel(radio.identity, radio.range);
    if (!m_session.EnterMode(proto::ModeRead, result))
        return result;
    EmbeddedArea buffer{};
    for (int k = 0; k < EmbeddedPieces; ++k) {
        const int address = EmbeddedPieceAddress(k);
        if (!m_link.ReadBlock(static_cast<std::uint32_t>(address), EmbeddedPieceSize,
                              buffer.data() + k * EmbeddedPieceSize)) {
            m_session.FailAt(result, msg::ReadFailedAt, address);
            return result;
        }
        // The percent is reported after each piece: 11 after the first of nine, 100 after the
        // last.
        m_session.Observer().OnProgress(ReadProgressMessage, (k + 1) * 100 / EmbeddedPieces);
    }
    result.area = buffer;
    m_session.Complete(result, 0); // the form shows the messages; no box
    return result;
}

EmbeddedResult CEmbeddedExchange::Write(const EmbeddedArea& area, bool passwordOnly) {
    EmbeddedResult result;
    SessionRadio radio;
    // A write goes to the radio that answers.
    if (!m_session.Start({ModelCheck::Unidentified, RangeCheck::None}, result, radio) ||
        !m_session.EnterMode(proto::ModeWrite, result))
        return result;
    // WriteBlock counts as a success when it returns non-zero.
    auto put = [&](int address, int offset, int count) {
        return m_link.WriteBlock(static_cast<std::uint32_t>(address),
                                 static_cast<std::uint16_t>(count), area.data() + offset) != 0;
    };
    const int pieces = passwordOnly ? 1 : EmbeddedPieces;
    for (int k = 0; k < pieces; ++k) {
        const int address = passwordOnly ? EmbeddedPasswordAddress : EmbeddedPieceAddress(k);
        // The offset into the area mirrors the address, so the password write sends bytes 0..7 to
        // the area's first address.
        const int offset = address - area::Embedded.first;
        if (!put(address, offset, passwordOnly ? EmbeddedPasswordSize : EmbeddedPieceSize)) {
            m_session.FailAt(result, msg::WriteFailedAt, address);
            return result;
        }
        // A password write is a single piece, so it reports 100 at once.
        m_session.Observer().OnProgress(WriteProgressMessage, (k + 1) * 100 / pieces);
    }
    m_session.Complete(result, msg::WriteComplete);
    return result;
}

EmbeddedResult CEmbeddedExchange::WriteMessages(const EmbeddedArea& area) {
    return Write(area, false);
}

EmbeddedResult CEmbeddedExchange::WritePassword(const EmbeddedArea& area) {
    return Write(area, true);
}

EmbeddedResult CEmbeddedExchange::Run(EmbeddedKind kind, const EmbeddedArea& area) {
    switch (kind) {
    case EmbeddedKind::Read:
        return Read();
    case EmbeddedKind::WriteMessages:
        return WriteMessages(area);
    case EmbeddedKind::WritePassword:
        return WritePassword(area);
    }
    // Reached only for a value outside the enum; the default result is NoRadio with no message.
    return {};
}

} // namespace zev
