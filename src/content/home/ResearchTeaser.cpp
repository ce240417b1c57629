/*
 * Builds the home page's teaser box for one article and shortens its banner text. exclusionList
 * serves the choice of the article before a box exists, and excerpt prepares the stored markup for
 * display. initDisplayList measures the headline and the teaser text first and derives the box's
 * height from them, because the page reads that height as soon as the box is created.
 */
#include "content/home/ResearchTeaser.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/filters/ColorTransform.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

namespace content {

using namespace platform::literals;

namespace {

constexpr int LONGEST_ENTITY = 10; // units after "&" before its ";" ("&#x1F600;" is 8)

// Accepts the characters of named, decimal and hexadecimal entities, such as "&uuml;", "&#252;"
// and "&#xFC;". Only ASCII letters count, so an "ü" in the text ends the search in outOfEntity.
bool isEntityChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('#');
}

// The cut moved back to the start of a tag it lies in, or kept.
qsizetype outOfTag(const QString& text, qsizetype cut)
{
    // Looks for the last "<" before the cut. In "Der <b>Mond" a cut at 5 finds it at 4 with its
    // ">" at 6, so the cut moves to 4; a cut at 7 lies behind the ">" and is kept.
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'), cut - 1);
    if (open < 0)
        return cut;
    const qsizetype close = text.indexOf(QLatin1Char('>'), open);
    return close < 0 || close >= cut ? open : cut;
}

// The cut moved back to the "&" of an entity it lies in, or kept.
qsizetype outOfEntity(const QString& text, qsizetype cut)
{
    // Walks back from the cut over entity characters. In "Sonne &amp; Mond" a cut at 9 reaches the
    // "&" at 6 and moves there, while a cut at 11 meets the ";" first and is kept. No ";" is
    // looked for after the cut, so a plain "&" directly followed by up to 10 such characters
    // counts too.
    for (qsizetype i = cut - 1; i >= 0 && cut - i <= LONGEST_ENTITY + 1; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&'))
            return i;
        if (!isEntityChar(c))
            return cut;
    }
    return cut;
}

} // namespace

ResearchTeaser::ResearchTeaser(app::CachedContentVO article, double textWidth)
    : LayoutItem(QStringLiteral("100%"), {}),
      article_(std::move(article)),
      textWidth_(textWidth)
{
}

ResearchTeaser::~ResearchTeaser() = default;

const QStringList& ResearchTeaser::exclusionList()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList uids = [] {
        QStringList list {QStringLiteral("37421"), QStringLiteral("37512"), QStringLiteral("44020"),
                          QStringLiteral("37994"), QStringLiteral("44014"), QStringLiteral("52481"),
                          QStringLiteral("52483"), QStringLiteral("52485"), QStringLiteral("52486")};
        // Both ends of a range belong to it: 5 + 11 + 16 uids join the 9 single ones, 41 in all.
        for (const auto& [first, last] : {std::pair {52489, 52493}, std::pair {52673, 52683}, std::pair {52687, 52702}})
            for (int uid = first; uid <= last; ++uid)
                list << QString::number(uid);
        return list;
    }();
    return uids;
}

QString ResearchTeaser::excerpt(const QString& bannerContent)
{
    if (bannerContent.size() <= EXCERPT_UNITS)
        return bannerContent;
    // The text is longer than the limit from here on, so there is a unit at index 110 for the
    // surrogate test to read.
    qsizetype cut = EXCERPT_UNITS;
    // Moving the cut out of one construct can put it inside another, so the three tests repeat
    // until a round leaves it unchanged. Starting at -1 makes sure of a first round.
    for (qsizetype before = -1; before != cut;) {
        before = cut;
        if (cut > 0 && bannerContent.at(cut - 1).isHighSurrogate() && bannerContent.at(cut).isLowSurrogate())
            --cut;
        cut = outOfTag(bannerContent, cut);
        cut = outOfEntity(bannerContent, cut);
    }
    return bannerContent.left(cut);
}

void ResearchTeaser::initDisplayList()
{
    LayoutItem::initDisplayList();
    const double p = app::StyleDefinition::PADDING();
    left = right = top = bottom = 2.0 * p;
    auto skin = platform::create<toolkit::LayoutSkin>("RandomTeaserBgAsset"_graphic);
    skin->setAlpha(SKIN_ALPHA);
    setBackgroundSkin(skin);

    heading_ =
        platform::create<app::TextItem>(HEADING, QStringLiteral("h3"), QStringLiteral("100%"), toolkit::Align::LEFT);
    heading_->setSingleLine(true);
    heading_->setAlignH(toolkit::Align::LEFT);
    heading_->top = -20.0;

    // The arrow as a solid light-blue shape with the text shadow.
    const platform::DisplayObjectPtr arrow = platform::NamedGraphics::create("ArrowAsset"_graphic);
    arrow->setColorTransform(platform::ColorTransform::tint(app::StyleDefinition::LIGHT_BLUE));
    arrow->setFilters({app::StyleDefinition::DROPSHADOW()});
    const double arrowScale = app::StyleDefinition::SCALING();
    auto arrowCell = platform::create<toolkit::LayoutItem>(p, QStringLiteral("100%"));
    arrowCell->createSingleChild(arrow, arrow->width() * arrowScale, arrow->height() * arrowScale,
                                 toolkit::Align::CENTER, toolkit::Align::MIDDLE);
    headline_ = platform::create<app::TextItem>(QStringLiteral("<span class='blue'><b>") + article_.descrHeadline +
                                                    QStringLiteral("</b></span>"),
                                                QString(), QStringLiteral("100%"), toolkit::Align::LEFT);
    headline_->setSingleLine(true);
    headline_->setAlignH(toolkit::Align::LEFT);
    // Measured before the width is set, which is possible because the headline stays on a single
    // line. The value serves both the row and the height of the box.
    const double headlineHeight = headline_->calcHeight();
    auto headlineRow =
        platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), headlineHeight, QStringLiteral("h"), p);
    headlineRow->top = -15.0;
    // The arrow cell and the gap beside it take one PADDING each: a textWidth_ of 340 with PADDING
    // 10 leaves 320. The lower bound of 0 covers a page narrower than its paddings.
    headline_->defineOuterWidth(std::max(0.0, textWidth_ - 2.0 * p));
    headlineRow->setItems({arrowCell, headline_});

    // The span stays open: the text renders in the body style with the class "small".
    teaser_ = platform::create<app::TextItem>(QStringLiteral("<span class='small'>") + excerpt(article_.bannerContent),
                                              QStringLiteral("small"), textWidth_, toolkit::Align::LEFT);
    teaser_->setAlignH(toolkit::Align::LEFT);
    teaser_->top = -10.0;
    // The fixed textWidth_ lets the wrapped height be known before a parent has laid out this box.
    const double teaserHeight = teaser_->calcHeight();

    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    column->setItems({heading_, headlineRow, teaser_});
    addLayoutChild(column);
    // The heading has no term of its own and shares the 5 paddings with the gaps: 60 of teaser, 24
    // of headline and PADDING 10 give 134.
    defineOuterHeight(teaserHeight + headlineHeight + 5.0 * p);
}

void ResearchTeaser::die()
{
    // From here on the item accessors return null.
    heading_.reset();
    headline_.reset();
    teaser_.reset();
    LayoutItem::die();
}

} // namespace content
