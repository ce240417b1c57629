/*
 * Builds a scrolling text page from a heading and an article file that the subclass passes to the
 * constructor. The file is read when the page content is created, not at construction, and its
 * text is kept in body_, where bodyText() finds it.
 */
#include "content/articles/LegalPage.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "content/articles/ArticleParts.h"
#include "content/articles/ContentPage.h"
#include "platform/display/Create.h"
#include "toolkit/layout/LayoutGroup.h"

namespace content {

LegalPage::LegalPage(QString heading, QString articleFile)
    : heading_(std::move(heading)),
      articleFile_(std::move(articleFile))
{
}

LegalPage::~LegalPage() = default;

void LegalPage::createPageContent(const std::optional<QVariantMap>&)
{
    const double p = app::StyleDefinition::PADDING();
    const std::optional<app::CachedContentVO> article = ContentPage::readArticleFile(articleFile_);
    // Without an article body_ becomes an empty string and the column is still built, so the page
    // then shows its heading and separator alone.
    body_ = article ? article->pageContent : QString();

    auto headline = platform::create<app::TextItem>(heading_, QStringLiteral("h1"));
    headline->left = headline->right = headline->top = 2.0 * p;
    auto body = platform::create<app::TextItem>(body_, QStringLiteral("body"));
    body->left = body->right = 2.0 * p;

    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    column->setName(QStringLiteral("vGroup"));
    column->setItems({headline, ArticleParts::separator(2.0 * p, 2.0 * p, p, p), body});
    column->updateLayout();
    setScrollPane(column);
}

} // namespace content
