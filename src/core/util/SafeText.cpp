/*
 * Checks text from outside for control characters. CutAtControl stops at the first one, and
 * EscapeForTerminal rewrites controls and invalid UTF-8 as \xHH, with Utf8Length deciding which
 * multi-byte sequences pass unchanged.
 */
#include "core/util/SafeText.h"

namespace zev {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    // Escapes use lowercase hex, so ESC becomes "\x1b".
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 0xF]);
}

// Length of the valid UTF-8 sequence at `at` (1 to 4), 0 when the bytes there form none.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
    auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    std::size_t n = 0;
    unsigned char min2 = 0x80, max2 = 0xBF; // limits of the second byte: no overlong forms,
    if (lead >= 0xC2 && lead <= 0xDF) {     // no surrogates, nothing above U+10FFFF
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // E0 needs a second byte of A0 or more, and ED one of at most 9F (surrogates
        // U+D800-U+DFFF). F0 and F4 likewise bound four-byte forms to U+10000-U+10FFFF.
        if (lead == 0xE0)
            min2 = 0xA0;
        if (lead == 0xED)
            max2 = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0)
            min2 = 0x90;
        if (lead == 0xF4)
            max2 = 0x8F;
    } else {
        // C0, C1, F5-FF and stray continuation bytes cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text counts as broken. This check comes before any byte
    // past `at` is read.
    if (at + n > s.size())
        return 0;
    if (byte(at + 1) < min2 || byte(at + 1) > max2)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return n;
}

} // namespace

bool IsControlChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

std::string_view CutAtControl(std::string_view text) {
    // The returned view points into `text`, so it lives only as long as the caller's string.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsControlChar(text[i]))
            return text.substr(0, i);
    return text;
}

std::string EscapeForTerminal(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (IsControlChar(text[i]) && !(keepLineBreaks && c == '\n'))
                AppendEscaped(out, c);
            else
                out.push_back(text[i]);
            ++i;
            continue;
        }
        std::size_t n = Utf8Length(text, i);
        // C1 controls are encoded as C2 80 to C2 9F.
        bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (n == 0 || c1) {
            // Each byte of a C1 control or a broken sequence is shown on its own.
            std::size_t bad = n == 0 ? 1 : n;
            for (std::size_t k = 0; k < bad; ++k)
                AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
            i += bad;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace zev
