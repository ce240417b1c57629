#pragma once

#include "app/pages/PageBase.h"

#include <QString>

namespace content {

// What the imprint and the privacy page share: a heading ("h1"), a light separator and the
// body, the page content of one of the app's own article files (empty when the file is
// missing or gives no article), in a column that scrolls.
class LegalPage : public app::PageBase {
public:
    LegalPage(QString heading, QString articleFile);
    ~LegalPage() override;

    const QString& heading() const { return heading_; }
    const QString& bodyText() const { return body_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;

private:
    QString heading_;
    QString articleFile_;
    QString body_;
};

} // namespace content
