#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A programming error with its English text (kept as UTF-8 in what()).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace platform
