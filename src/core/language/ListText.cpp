/*
 * Reads the list texts of the language files and answers questions about them. ParseListText
 * splits a text at ';' and turns each part into a range entry (seven ':'-separated integers, read
 * by ParseRangeSpec through ReadInt) or a coded "code.text" entry. ExpandList, ListTextOfCode and
 * ListCodeOfText then work only on those entries. Every count, value and code is worked out in 64
 * bits and kept only when FitsInt accepts it, so damaged numbers drop an item rather than wrap.
 */
#include "core/language/ListText.h"

#include "core/util/NumText.h"

#include <climits>
#include <cmath>

namespace zev {

namespace {

// The parts are views into `text` and are valid only while it lives. n separators give n+1 parts,
// and empty parts are kept: "a;;b" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

bool FitsInt(long long v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// A decimal integer; false when there is none or it does not fit an int (a number that is
// too long is refused, not saturated).
bool ReadInt(std::string_view& s, int& out) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    std::size_t d = i;
    long long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        // Stops as soon as the magnitude passes INT_MAX+1, so a long digit string cannot overflow
        // the long long. INT_MAX+1 itself is let through so that "-2147483648" reads as INT_MIN.
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
        ++i;
    }
    if (i == d)
        return false;
    v = negative ? -v : v;
    if (!FitsInt(v))
        return false;
    out = static_cast<int>(v);
    // `s` moves past the number only on success. Leading blanks are skipped but trailing ones are
    // not, so ParseRangeSpec must find ':' right after the digits.
    s.remove_prefix(i);
    return true;
}

// Number of steps from start to end of a range in either direction, in 64 bits.
long long StepsOf(const RangeSpec& r) {
    // The caller must rule out step 0 first. Division truncates toward zero: start 0, end 10, step
    // 3 gives 3.
    return (static_cast<long long>(r.end) - r.start) / r.step;
}

} // namespace

// Only ascending ranges with a positive step count. Example: start 0, step 5, end 20 gives 20/5+1
// = 5 values.
int RangeSpec::Count() const {
    if (step <= 0 || end < start)
        return 0;
    long long count = StepsOf(*this) + 1;
    if (count > MaxRangeItems)
        return 0;
    // The last code has to fit an int so that the casts in ExpandList are exact.
    if (!FitsInt(firstCode + (count - 1) * static_cast<long long>(codeStep)))
        return 0;
    return static_cast<int>(count);
}

std::string RangeSpec::ItemText(int value) const {
    // A divisor of 0 is read as 1. With decimals 0 the division truncates: value 125 with divisor
    // 10 gives FormatInt(12).
    long long div = divisor == 0 ? 1 : divisor;
    if (decimals == 0)
        return FormatInt(value / div); // 64 bits: INT_MIN / -1 fits
    return FormatFixed(static_cast<double>(value) / static_cast<double>(div), decimals);
}

std::optional<RangeSpec> ParseRangeSpec(std::string_view text) {
    int v[7];
    std::string_view s = text;
    // Each field after the first needs a ':' before it, so "1:2:3" gives nullopt.
    for (int i = 0; i < 7; ++i) {
        if (i > 0) {
            if (s.empty() || s.front() != ':')
                return std::nullopt;
            s.remove_prefix(1);
        }
        if (!ReadInt(s, v[i]))
            return std::nullopt;
    }
    return RangeSpec{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

std::vector<ListEntry> ParseListText(std::string_view text) {
    std::vector<ListEntry> out;
    for (std::string_view item : Split(text, ';')) {
        auto colon = item.find(':');
        // A part with a colon past its first character is tried as a range first; if that fails it
        // falls through to the coded form. "5.a:b" fails as a range at the '.', then becomes code
        // 5 with text "a:b".
        if (colon != std::string_view::npos && colon > 0) {
            if (auto r = ParseRangeSpec(item)) {
                ListEntry e;
                e.isRange = true;
                e.range = *r;
                out.push_back(e);
                continue;
            }
        }
        auto dot = item.find('.');
        // Parts with no '.' or with nothing before it are dropped.
        if (dot == std::string_view::npos || dot == 0)
            continue;
        std::string_view codeText = item.substr(0, dot);
        int code = AtoI(codeText), exact = 0;
        // A code that comes out as INT_MAX or INT_MIN is kept only when ReadInt confirms that the
        // digits really fit.
        if ((code == INT_MAX || code == INT_MIN) && !ReadInt(codeText, exact))
            continue; // a code that does not fit an int, not a saturated one
        ListEntry e;
        e.item.code = code;
        e.item.text = std::string(item.substr(dot + 1));
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<ListItem> ExpandList(const std::vector<ListEntry>& entries) {
    std::vector<ListItem> out;
    for (const auto& e : entries) {
        if (!e.isRange) {
            out.push_back(e.item);
            continue;
        }
        const RangeSpec& r = e.range;
        int n = r.Count(); // at most MaxRangeItems, every value and code fits an int
        for (int k = 0; k < n; ++k) {
            // k * step alone can pass INT_MAX (start -2^31, end 2^31-1); the value cannot.
            auto value = static_cast<int>(r.start + static_cast<long long>(k) * r.step);
            auto code = static_cast<int>(r.firstCode + static_cast<long long>(k) * r.codeStep);
            out.push_back(ListItem{code, r.ItemText(value)});
        }
    }
    return out;
}

std::string ListTextOfCode(const std::vector<ListEntry>& entries, int code) {
    for (const auto& e : entries) {
        if (!e.isRange) {
            if (e.item.code == code)
                return e.item.text;
            continue;
        }
        const RangeSpec& r = e.range;
        // Ranges with a zero step or code step are skipped, because both are divisors below.
        if (r.step == 0 || r.codeStep == 0)
            continue;
        // The lookups take ranges in either direction, under the same cap as the lists.
        long long steps = StepsOf(r);
        // `steps` is negative for a descending range, so the cap is checked on both sides.
        if (steps >= MaxRangeItems || steps <= -MaxRangeItems)
            continue;
        // Example: start 0, step 5, end 20, firstCode 1, codeStep 1 gives steps 4 and lastCode 5.
        // Code 3 then gives value 0 + 5*(3-1)/1 = 10.
        long long lastCode = r.firstCode + static_cast<long long>(r.codeStep) * steps;
        long long lo = std::min<long long>(r.firstCode, lastCode);
        long long hi = std::max<long long>(r.firstCode, lastCode);
        if (code < lo || code > hi)
            continue;
        long long value = r.start + static_cast<long long>(r.step) *
                                        (static_cast<long long>(code) - r.firstCode) / r.codeStep;
        if (!FitsInt(value))
            continue;
        // With decimals 0 the value itself is formatted, without going through ItemText.
        if (r.decimals == 0)
            return FormatInt(value);
        return r.ItemText(static_cast<int>(value));
    }
    return {};
}

int ListCodeOfText(const std::vector<ListEntry>& entries, std::string_view text) {
    for (const auto& e : entries) {
        if (!e.isRange) {
            if (e.item.text == text)
                return e.item.code;
            continue;
        }
        const RangeSpec& r = e.range;
        if (r.step == 0)
            continue;
        long long value = 0;
        // The text is read with '.' as separator and scaled by the divisor. The added 0.001
        // absorbs floating-point error before truncation: "12.5" with divisor 10 gives 125.
        if (r.decimals != 0) {
            bool ok = false;
            double f = AtoF(text, '.', &ok);
            if (!ok)
                continue;
            // Clamped before it becomes an integer: a long number is out of every range.
            double scaled = std::trunc(r.divisor * f + 0.001);
            // Written as a negation so that NaN is rejected as well.
            if (!(scaled >= INT_MIN && scaled <= INT_MAX))
                continue;
            value = static_cast<long long>(scaled);
        } else {
            std::string_view s = text;
            int v = 0;
            if (!ReadInt(s, v))
                continue;
            value = v;
        }
        // Example: value 10, start 0, step 5, codeStep 1, firstCode 1 gives (10-0)*1/5+1 = 3. The
        // first entry that yields a code wins.
        long long code = (value - r.start) * r.codeStep / r.step + r.firstCode;
        if (!FitsInt(code))
            continue;
        return static_cast<int>(code);
    }
    // -1 when no entry matches the text.
    return -1;
}

// Same splitting as Split, but each part is copied into its own string.
std::vector<std::string> SplitList(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

} // namespace zev
