#pragma once

#include "app/records/CachedContentVO.h"
#include "toolkit/layout/LayoutItem.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace app {
class TextItem;
}

namespace content {

// The research teaser banner of the home page: on the RandomTeaserBgAsset skin (opacity
// 0.85), with margins 2 × PADDING, the heading "Spannendes aus der Forschung", an arrow in
// light blue beside the article's description headline in bold blue, and the opening of its
// banner text (excerpt). The box is as high as the teaser text plus the headline plus
// 5 × PADDING; the three lines are pulled up by 20, 15 and 10 px.
//
// The excerpt is the first 110 UTF-16 units of the banner text as stored, markup included,
// without an ellipsis, but never cut inside a tag, an entity or a surrogate pair: the cut
// moves back before it. "<b>Mond</b> ..." cut at unit 5 ("<b>Mo|nd") keeps "<b>Mo"; a cut at
// unit 2 ("<b|>") keeps "".
class ResearchTeaser : public toolkit::LayoutItem {
public:
    static constexpr int EXCERPT_UNITS = 110;
    static constexpr double SKIN_ALPHA = 0.85;
    inline static const QString HEADING = QStringLiteral("Spannendes aus der Forschung");

    // textWidth: the width the teaser text wraps to (the page's width minus 6 × PADDING).
    ResearchTeaser(app::CachedContentVO article, double textWidth);
    ~ResearchTeaser() override;

    // The uids the banner never shows (41 of them): the legal articles, the usage notes and
    // the portal's own pages.
    static const QStringList& exclusionList();
    static QString excerpt(const QString& bannerContent);

    const app::CachedContentVO& article() const { return article_; }
    const std::shared_ptr<app::TextItem>& headingItem() const { return heading_; }
    const std::shared_ptr<app::TextItem>& headlineItem() const { return headline_; }
    const std::shared_ptr<app::TextItem>& teaserItem() const { return teaser_; }

    void die() override;

protected:
    void initDisplayList() override;

private:
    app::CachedContentVO article_;
    double textWidth_;
    std::shared_ptr<app::TextItem> heading_;
    std::shared_ptr<app::TextItem> headline_;
    std::shared_ptr<app::TextItem> teaser_;
};

using ResearchTeaserPtr = std::shared_ptr<ResearchTeaser>;

} // namespace content
