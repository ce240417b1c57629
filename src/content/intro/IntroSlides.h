#pragma once

#include <QString>

#include <array>

namespace content {

// The body texts of the feature introductions, read from the app's content file
// assets/contents/introSlides.xml in the install directory:
//
//   <data><intro ownerId="ISS_VIEW"><slide><![CDATA[html]]></slide> ... </intro> ... </data>
//
// texts(ownerId) answers the first three slides of the first intro of that owner. A missing
// or unreadable file, a missing intro or a missing slide gives empty texts; nothing is raised.
class IntroSlides {
public:
    static constexpr int SLIDE_COUNT = 3;
    inline static const QString FILE = QStringLiteral("assets/contents/introSlides.xml");

    static std::array<QString, SLIDE_COUNT> texts(const QString& ownerId);
};

} // namespace content
