#pragma once

#include <QString>
#include <QVariant>

#include <cstddef>
#include <variant>

namespace toolkit {

// A desired box dimension as callers give it: null (unset), a number of
// pixels, or a text in the size forms ("50%", "12.5px", "12.5", "" for
// unset). Numbers and texts convert implicitly, so a box is made as
// create<LayoutItem>(80, "50%") or create<LayoutItem>(nullptr, 40).
//
// A value from a QVariant keeps its type: a number or a text is taken as
// such, a null variant is null, and anything else is an unsupported type,
// which SizeValue::setValue rejects.
class SizeInput {
public:
    struct Unsupported {};
    using Value = std::variant<std::monostate, double, QString, Unsupported>;

    SizeInput() = default;
    SizeInput(std::nullptr_t) {}
    SizeInput(double pixels) : value_(pixels) {}
    SizeInput(int pixels) : value_(static_cast<double>(pixels)) {}
    SizeInput(const QString& text) : value_(text) {}
    SizeInput(const char* text) : value_(QString::fromUtf8(text)) {}
    explicit SizeInput(const QVariant& v);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& value() const { return value_; }

private:
    Value value_;
};

} // namespace toolkit
