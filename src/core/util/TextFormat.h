#pragma once
// Fills a language text with values. Language texts are data, never printf formats: only
// the conversions d, i, u, x, X and s (with optional '-' or '0' flag, width and precision)
// take the next value, in order; every other '%' sequence, and a conversion for which no
// value is left, is copied as it stands.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace zev {

class TextArg {
public:
    TextArg(int v) : m_value(static_cast<long long>(v)) {}
    TextArg(unsigned v) : m_value(static_cast<long long>(v)) {}
    TextArg(long v) : m_value(static_cast<long long>(v)) {}
    TextArg(unsigned long v) : m_value(static_cast<long long>(v)) {}
    TextArg(long long v) : m_value(v) {}
    TextArg(std::string_view v) : m_value(std::string(v)) {}
    TextArg(const char* v) : m_value(std::string(v ? v : "")) {}
    TextArg(const std::string& v) : m_value(v) {}

    bool IsNumber() const { return std::holds_alternative<long long>(m_value); }
    long long Number() const { return IsNumber() ? std::get<long long>(m_value) : 0; }
    std::string Text() const;

private:
    std::variant<long long, std::string> m_value;
};

std::string FormatText(std::string_view text, std::initializer_list<TextArg> args);

} // namespace zev
