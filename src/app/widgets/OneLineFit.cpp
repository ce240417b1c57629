#include "app/widgets/OneLineFit.h"

#include <cmath>

namespace app {

QString fitOnOneLine(const QString& html, double neededWidth, double room, double fontSize)
{
    if (!(room > 0.0) || !(neededWidth > room))
        return html;
    const double size = std::floor(fontSize * room / neededWidth);
    return QStringLiteral("<font size='%1'>%2</font>").arg(size).arg(html);
}

} // namespace app
