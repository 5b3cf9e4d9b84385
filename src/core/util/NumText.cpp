/*
 * Parses and formats numbers without the C library's locale. The parsers walk the bytes by hand,
 * and the formatters build on std::to_chars and then pad its output to a width. AtoI and AtoF
 * share the blank test below, and TrimSpace and Utf8Fit only trim text.
 */
#include "core/util/NumText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace zev {

std::string TrimSpace(std::string_view text) {
    constexpr std::string_view Space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(Space);
    if (first == std::string_view::npos)
        return {};
    // The text has a non-blank byte, so find_last_not_of finds one at or after it.
    return std::string(text.substr(first, text.find_last_not_of(Space) - first + 1));
}

std::size_t Utf8Fit(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    // Reading text[maxBytes] stays in range because the text is longer than maxBytes. For example,
    // "aé" (61 C3 A9) with maxBytes 2 steps back from A9 and keeps 1 byte.
    std::size_t n = maxBytes;
    // A continuation byte (10xxxxxx) at the cut means its character starts before it.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

int AtoI(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps v * 10 from overflowing. It also lets "-2147483648" reach
        // INT_MIN exactly, while "99999999999" ends as INT_MAX.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1;
        ++i;
    }
    if (neg)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    return static_cast<int>(v);
}

double AtoF(std::string_view text, char separator, bool* ok) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // The number is rebuilt with '.' as its point so from_chars sees one form. A second point or
    // any other byte ends it, so "1,5,3" with ',' gives 1.5.
    std::string norm;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            norm.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            norm.push_back(c);
            digits = true;
        } else if (!point && (c == '.' || c == separator)) {
            norm.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (ok)
        *ok = digits;
    if (!digits)
        return 0.0;
    double v = 0.0;
    const char* b = norm.data();
    // The sign is left out of the parse and applied to the result afterwards.
    if (*b == '-')
        ++b;
    std::from_chars(b, norm.data() + norm.size(), v, std::chars_format::fixed);
    return norm[0] == '-' ? -v : v;
}

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    // The clamp keeps the widest result inside this buffer: a double's 309 integer digits, with
    // sign, point and 30 decimals.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return "0";
    return std::string(buf, r.ptr);
}

std::string FormatInt(long long value, int width, bool zeroPad) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    if (width > 0 && static_cast<int>(s.size()) < width) {
        std::size_t pad = static_cast<std::size_t>(width) - s.size();
        if (zeroPad) {
            // Zeros go after a minus sign, so -5 with width 4 gives "-005".
            std::size_t at = (!s.empty() && s[0] == '-') ? 1 : 0;
            s.insert(at, pad, '0');
        } else {
            s.insert(0, pad, ' ');
        }
    }
    return s;
}

std::string FormatHex(unsigned long long value, int width, bool upper) {
    char buf[32];
    // to_chars writes lowercase digits, which are raised afterwards; 255 with width 4 and upper
    // gives "00FF".
    auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::string s(buf, r.ptr);
    if (upper)
        for (auto& c : s)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
    if (width > 0 && static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

} // namespace zev
