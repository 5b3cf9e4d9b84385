#include "language/ListText.h"

#include "util/NumText.h"

#include <cmath>

namespace zev {

namespace {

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

bool ReadInt(std::string_view& s, int& out) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    std::size_t b = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    std::size_t d = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == d)
        return false;
    out = AtoI(s.substr(b, i - b));
    s.remove_prefix(i);
    return true;
}

} // namespace

int RangeSpec::Count() const {
    if (step <= 0 || end < start)
        return 0;
    return (end - start) / step + 1;
}

std::string RangeSpec::ItemText(int value) const {
    int div = divisor == 0 ? 1 : divisor;
    if (decimals == 0)
        return FormatInt(value / div);
    return FormatFixed(static_cast<double>(value) / div, decimals);
}

std::optional<RangeSpec> ParseRangeSpec(std::string_view text) {
    int v[7];
    std::string_view s = text;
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
        if (dot == std::string_view::npos || dot == 0)
            continue;
        ListEntry e;
        e.item.code = AtoI(item.substr(0, dot));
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
        int n = r.Count();
        for (int k = 0; k < n; ++k) {
            int value = r.start + k * r.step;
            out.push_back(ListItem{r.firstCode + k * r.codeStep, r.ItemText(value)});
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
        if (r.step == 0 || r.codeStep == 0)
            continue;
        long long lastCode =
            r.firstCode + static_cast<long long>(r.codeStep) * (r.end - r.start) / r.step;
        long long lo = std::min<long long>(r.firstCode, lastCode);
        long long hi = std::max<long long>(r.firstCode, lastCode);
        if (code < lo || code > hi)
            continue;
        int value = r.start + r.step * (code - r.firstCode) / r.codeStep;
        if (r.decimals == 0)
            return FormatInt(value);
        return r.ItemText(value);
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
        bool ok = false;
        if (r.decimals != 0) {
            double f = AtoF(text, '.', &ok);
            if (!ok)
                continue;
            int value = static_cast<int>(std::trunc(r.divisor * f + 0.001));
            return (value - r.start) * r.codeStep / r.step + r.firstCode;
        }
        std::string_view s = text;
        int v = 0;
        if (!ReadInt(s, v))
            continue;
        return (v - r.start) * r.codeStep / r.step + r.firstCode;
    }
    return -1;
}

} // namespace zev
