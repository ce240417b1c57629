/*
 * Looks up one owner's intro in the installed content file and copies its slide texts into a
 * fixed-size array that starts out empty, so each early return still hands back a complete set.
 */
#include "content/intro/IntroSlides.h"

#include "platform/io/Directory.h"
#include "platform/io/XmlElement.h"
#include "toolkit/data/StoredXmlData.h"

namespace content {

std::array<QString, IntroSlides::SLIDE_COUNT> IntroSlides::texts(const QString& ownerId)
{
    std::array<QString, SLIDE_COUNT> bodies;
    toolkit::StoredXmlData file(FILE, platform::Directory::install());
    if (!file.load() || file.xmlData().isNull())
        return bodies;
    for (const platform::XmlElement& intro : file.xmlData().children(QStringLiteral("intro"))) {
        if (intro.attribute(QStringLiteral("ownerId")) != ownerId)
            continue;
        std::size_t index = 0;
        for (const platform::XmlElement& slide : intro.children(QStringLiteral("slide"))) {
            // The array has no room for a fourth slide, so further ones are ignored.
            if (index >= bodies.size())
                break;
            bodies[index++] = slide.text();
        }
        break;
    }
    return bodies;
}

} // namespace content
