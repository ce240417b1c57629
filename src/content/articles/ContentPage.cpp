#include "content/articles/ContentPage.h"

#include "app/data/CachedContentParser.h"
#include "app/data/Model.h"
#include "app/nav/NavRouter.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/HeaderPicture.h"
#include "app/widgets/TextItem.h"
#include "content/articles/ArticleParts.h"
#include "platform/display/Create.h"
#include "platform/io/Directory.h"
#include "toolkit/data/StoredXmlData.h"
#include "toolkit/layout/LayoutGroup.h"

namespace content {

namespace {
const QString ARTICLE_FOLDER = QStringLiteral("assets/contents/");
const QString ARTICLE_SUFFIX = QStringLiteral(".xml");
} // namespace

ContentPage::ContentPage() = default;

ContentPage::~ContentPage() = default;

bool ContentPage::isArticleFile(const QString& uid)
{
    if (!uid.startsWith(ARTICLE_FOLDER))
        return false;
    const QString name = uid.mid(ARTICLE_FOLDER.size());
    return name.size() > ARTICLE_SUFFIX.size() && name.endsWith(ARTICLE_SUFFIX) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral(".."));
}

std::optional<app::CachedContentVO> ContentPage::readArticleFile(const QString& uid)
{
    if (!isArticleFile(uid))
        return std::nullopt;
    toolkit::StoredXmlData file(uid, platform::Directory::install());
    if (!file.load() || file.xmlData().isNull())
        return std::nullopt;
    return app::CachedContentParser().readXml(file.xmlData());
}

void ContentPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    const double p = app::StyleDefinition::PADDING();
    left = right = top = bottom = p;

    pageData_.reset();
    if (navData && navData->contains(QStringLiteral("uid"))) {
        const QString uid = navData->value(QStringLiteral("uid")).toString();
        pageData_ = model->getContent(uid);
        if (!pageData_) {
            pageData_ = readArticleFile(uid);
            if (!pageData_)
                onError(NOT_FOUND_TEXT);
        }
    }
    buildContent();
}

void ContentPage::buildContent()
{
    const double p = app::StyleDefinition::PADDING();
    if (!pageData_) {
        addLayoutChild(platform::create<app::TextItem>(NO_CONTENT_TEXT, QStringLiteral(".orange")));
        return;
    }
    const app::CachedContentVO& article = *pageData_;
    actionBarState.titleText = article.cat;

    std::vector<toolkit::LayoutItemPtr> items;
    if (!article.pageImgURL.isEmpty())
        items.push_back(platform::create<app::HeaderPicture>(article.pageImgURL, article.pageImgCaption,
                                                             app::StyleDefinition::IMG_WIDTH, IMG_BACKDROP_ALPHA));
    auto headline = platform::create<app::TextItem>(article.pageHeadline, QStringLiteral("h1"));
    headline->left = headline->right = p;
    items.push_back(headline);
    items.push_back(ArticleParts::separator(p, p, p, p));
    auto body = platform::create<app::TextItem>(article.pageContent, QStringLiteral("body"));
    body->left = body->right = p;
    items.push_back(body);

    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    column->setName(QStringLiteral("vGroup"));
    column->setItems(items);
    column->updateLayout();
    setScrollPane(column);
}

void ContentPage::onError(const QString& text)
{
    app::NavRouter::getInstance().alert(text);
}

void ContentPage::destructPageContent() {}

} // namespace content
