#pragma once

#include <QRectF>
#include <QString>

#include <array>

namespace platform {
class DisplayObject;
}

namespace toolkit {

// The alignment words and placement of an object in a rectangle.
class Align {
public:
    inline static const QString LEFT = QStringLiteral("LEFT");
    inline static const QString CENTER = QStringLiteral("CENTER");
    inline static const QString RIGHT = QStringLiteral("RIGHT");
    inline static const QString TOP = QStringLiteral("TOP");
    inline static const QString MIDDLE = QStringLiteral("MIDDLE");
    inline static const QString BOTTOM = QStringLiteral("BOTTOM");
    inline static const std::array<QString, 3> H_LIST {LEFT, CENTER, RIGHT};
    inline static const std::array<QString, 3> V_LIST {TOP, MIDDLE, BOTTOM};

    // Places the object in the rectangle (parent coordinates, pixels) by the
    // two words; width and height are the size to align, 0 meaning the
    // object's displayed size. An empty or unknown word leaves that
    // coordinate as it is. Positions are not rounded: "CENTER" of a 30 wide
    // object in (10, 0, 100, 0) puts x at 45.
    static void toRect(platform::DisplayObject& object, const QRectF& rect, const QString& horizontal = QString(),
                       const QString& vertical = QString(), double width = 0.0, double height = 0.0);
};

} // namespace toolkit
