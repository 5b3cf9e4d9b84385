/*
 * Fills language texts by scanning for '%' and parsing flags, width and precision. Convert turns
 * one value into digits or text, and Pad widens the result. Values are taken in order through
 * pointers into the argument list, which lives for the whole call.
 */
#include "core/util/TextFormat.h"

#include "core/util/NumText.h"

#include <vector>

namespace zev {

std::string TextArg::Text() const {
    if (IsNumber())
        return FormatInt(Number());
    return std::get<std::string>(m_value);
}

namespace {

// Zero padding goes after a leading minus, as in printf.
std::string Pad(std::string s, int width, bool left, bool zero) {
    if (width <= 0 || static_cast<int>(s.size()) >= width)
        return s;
    std::size_t pad = static_cast<std::size_t>(width) - s.size();
    if (left)
        return s + std::string(pad, ' ');
    if (zero) {
        std::size_t at = (!s.empty() && s[0] == '-') ? 1 : 0;
        s.insert(at, pad, '0');
        return s;
    }
    return std::string(pad, ' ') + s;
}

std::string Convert(char conv, const TextArg& arg, int precision) {
    if (conv == 's') {
        std::string t = arg.Text();
        if (precision >= 0 && static_cast<std::size_t>(precision) < t.size())
            t.resize(static_cast<std::size_t>(precision));
        return t;
    }
    long long n = arg.IsNumber() ? arg.Number() : 0;
    std::string digits;
    bool neg = false;
    switch (conv) {
    case 'd':
    case 'i':
        // The magnitude is formatted alone, so precision zeros come before the digits and the sign
        // goes in front: -5 with ".3" gives "-005".
        neg = n < 0;
        digits = FormatInt(neg ? -n : n);
        break;
    case 'u':
        // u, x and X view the value as 32 bits, so -1 gives 4294967295 or "ffffffff".
        digits = FormatInt(static_cast<long long>(static_cast<std::uint32_t>(n)));
        break;
    case 'x':
        digits = FormatHex(static_cast<std::uint32_t>(n), 0, false);
        break;
    default: // 'X'
        digits = FormatHex(static_cast<std::uint32_t>(n), 0, true);
        break;
    }
    if (!arg.IsNumber())
        return arg.Text(); // a text given for a number conversion is shown as it is
    if (precision >= 0 && static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    return neg ? "-" + digits : digits;
}

} // namespace

std::string FormatText(std::string_view text, std::initializer_list<TextArg> args) {
    std::vector<const TextArg*> values;
    for (const auto& a : args)
        values.push_back(&a);
    std::size_t next = 0;
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Try to read %[-0][width][.precision]conv.
        std::size_t j = i + 1;
        bool left = false, zero = false;
        // Flags may repeat in any order, and '-' wins over '0' in the Pad call.
        while (j < text.size() && (text[j] == '-' || text[j] == '0')) {
            left |= text[j] == '-';
            zero |= text[j] == '0';
            ++j;
        }
        int width = 0;
        // Accumulation stops once the value reaches 1000, so widths stay below 10000. A longer
        // digit run leaves a digit where the conversion should be, so the '%' is copied.
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && width < 1000)
            width = width * 10 + (text[j++] - '0');
        int precision = -1;
        if (j < text.size() && text[j] == '.') {
            ++j;
            precision = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && precision < 1000)
                precision = precision * 10 + (text[j++] - '0');
        }
        bool known = j < text.size() && (text[j] == 'd' || text[j] == 'i' || text[j] == 'u' ||
                                         text[j] == 'x' || text[j] == 'X' || text[j] == 's');
        if (!known || next >= values.size()) {
            // Not ours to fill: copy the '%' and go on with the next character.
            out.push_back('%');
            ++i;
            continue;
        }
        std::string v = Convert(text[j], *values[next++], precision);
        // Zeros pad only right-aligned numbers without a precision, as in printf.
        out += Pad(std::move(v), width, left, zero && !left && text[j] != 's' && precision < 0);
        i = j + 1;
    }
    return out;
}

} // namespace zev
