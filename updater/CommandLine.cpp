/*
 * Reads a number's text in one pass (blanks, sign, "$", digits), gathers it in 64 bits and only
 * then applies the signed range, which differs for hexadecimal, negative and positive values.
 */
#include "updater/CommandLine.h"

#include <cstdint>

namespace upgrade {

std::optional<std::int32_t> ParseInteger(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    if (i >= text.size()) return std::nullopt;

    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + std::uint64_t(digit);
        // Tested after each digit, so the 64-bit value cannot wrap however long the text is.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    if (hex) {
        const std::uint32_t bits = std::uint32_t(value);
        // Negated as unsigned, where wrapping is defined: "-$1" gives 0xFFFFFFFF, that is -1.
        return std::int32_t(negative ? 0u - bits : bits);
    }
    if (negative) {
        // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
        if (value > 0x80000000ull) return std::nullopt;
        return std::int32_t(-std::int64_t(value));
    }
    if (value > 0x7FFFFFFFull) return std::nullopt;
    return std::int32_t(value);
}

}  // namespace upgrade
