#include "toolkit/utils/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace toolkit {

QString NumberText::shortest(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return QStringLiteral("0");
    // Fixed notation without a precision is the shortest round-trip form in
    // that notation; the largest double needs 309 digits.
    std::array<char, 400> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

} // namespace toolkit
