#pragma once

#include <QString>

namespace toolkit {

// The axis of a group: "HORIZONTAL" or "VERTICAL". From a text, "VERTICAL"
// or any text whose upper-case form is "V" gives vertical; anything else
// (the empty text included) horizontal.
class Orientation {
public:
    inline static const QString HORIZONTAL = QStringLiteral("HORIZONTAL");
    inline static const QString VERTICAL = QStringLiteral("VERTICAL");

    explicit Orientation(const QString& text = QString());

    const QString& type() const { return vertical_ ? VERTICAL : HORIZONTAL; }
    bool isH() const { return !vertical_; }
    bool isV() const { return vertical_; }

private:
    bool vertical_;
};

} // namespace toolkit
