#include "content/settings/AppDataPage.h"

#include "app/data/Cache.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "platform/display/Create.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "toolkit/data/DeviceInfo.h"

namespace content {

AppDataPage::AppDataPage() = default;

AppDataPage::~AppDataPage() = default;

QString AppDataPage::dataText()
{
    app::Model& model = app::Model::getInstance();
    QString text = model.userData().writeXmlFileContent().toIndentedXml();
    if (app::Cache* cache = model.cache())
        text += QStringLiteral("\n\n\n") + cache->writeXmlFileContent().toIndentedXml();
    return text;
}

void AppDataPage::createPageContent(const std::optional<QVariantMap>&)
{
    const double pageWidth = width() > 0.0 ? width() : model->deviceInfo().width();
    field_ = platform::create<platform::TextField>();
    field_->setMultiline(true);
    field_->setWordWrap(true);
    field_->setEmbedFonts(true);
    platform::TextFormat format;
    format.font = QStringLiteral("RegularFont");
    format.size = FONT_SIZE;
    format.color = TEXT_COLOR;
    field_->setDefaultTextFormat(format);
    field_->setWidth(pageWidth);
    field_->setAutoSize(platform::TextFieldAutoSize::Left);
    field_->setText(dataText());
    field_->setMouseEnabled(false);

    auto box = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), field_->height());
    box->childAlignH = QString();
    box->childAlignV = QString();
    box->displayContainer()->addChild(field_);
    setScrollPane(box);
}

void AppDataPage::destructPageContent()
{
    field_.reset();
}

} // namespace content
