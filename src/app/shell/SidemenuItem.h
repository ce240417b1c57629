#pragma once

#include "app/shell/SkinButton.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace app {

// One row of the side menu: the link's icon (the arrow when it has none) and
// its title in bold, on the list row skin. A press while enabled shows the
// pressed look until the finger is lifted anywhere; disabled, caption and
// icon are dimmed to 0.5.
class SidemenuItem : public SkinButton {
public:
    inline static const QString DEFAULT_ICON = QStringLiteral("ArrowAsset");

    // ico: a named graphic, or none (empty) for the arrow; link: the target page id.
    SidemenuItem(QString ico, QString caption, QString link, std::optional<QVariantMap> data);
    ~SidemenuItem() override;

    const QString& link() const { return link_; }
    const std::optional<QVariantMap>& data() const { return data_; }
    const QString& ico() const { return ico_; }

protected:
    void initDisplayList() override;
    QString captionHtml(const QString& caption) const override;

private:
    QString ico_;
    QString link_;
    std::optional<QVariantMap> data_;
};

using SidemenuItemPtr = std::shared_ptr<SidemenuItem>;

} // namespace app
