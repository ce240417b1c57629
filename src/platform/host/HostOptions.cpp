#include "platform/host/HostOptions.h"

#include <QRegularExpression>

namespace platform {

QString HostOptions::usage()
{
    return QStringLiteral(
        "usage: lumesta [--size WxH] [--storage DIR] [--config FILE] [--screenshot FILE --after MS]\n"
        "  --size WxH         logical screen size in pixels (default 640x920)\n"
        "  --storage DIR      folder for the app's own files (default: the platform's app-data folder)\n"
        "  --config FILE      configuration file replacing assets/config.ini\n"
        "  --screenshot FILE  run headless, write the screen as PNG after --after MS of app time, exit\n"
        "  --after MS         app time in milliseconds before the screenshot (default 0)\n");
}

std::optional<HostOptions> HostOptions::parse(const QStringList& args, QString& error)
{
    HostOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& out) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--size")) {
            if (!value(v))
                return std::nullopt;
            static const QRegularExpression re(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            const auto m = re.match(v);
            if (!m.hasMatch()) {
                error = QStringLiteral("--size expects WxH, such as 640x920");
                return std::nullopt;
            }
            o.width = m.captured(1).toInt();
            o.height = m.captured(2).toInt();
        } else if (a == QLatin1String("--storage")) {
            if (!value(o.storageDir))
                return std::nullopt;
        } else if (a == QLatin1String("--config")) {
            if (!value(o.configFile))
                return std::nullopt;
        } else if (a == QLatin1String("--screenshot")) {
            if (!value(o.screenshotFile))
                return std::nullopt;
        } else if (a == QLatin1String("--after")) {
            if (!value(v))
                return std::nullopt;
            bool ok = false;
            o.screenshotAfterMs = v.toDouble(&ok);
            if (!ok || o.screenshotAfterMs < 0) {
                error = QStringLiteral("--after expects milliseconds");
                return std::nullopt;
            }
        } else {
            error = QStringLiteral("unknown option %1").arg(a);
            return std::nullopt;
        }
    }
    return o;
}

} // namespace platform
