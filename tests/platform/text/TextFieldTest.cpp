#include "platform/text/TextField.h"
#include "platform/core/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Create.h"
#include "platform/display/Sprite.h"
#include "platform/filters/GlowFilter.h"
#include "platform/text/EmbeddedFonts.h"
#include "platform/text/FocusEvent.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextEvent.h"
#include "support/RuntimeTest.h"

#include <QUrl>

using namespace platform;

namespace {

// The app's style sheet at a scaling factor of 1 (sizes and leadings in px).
std::shared_ptr<StyleSheet> appStyleSheet()
{
    auto sheet = std::make_shared<StyleSheet>();
    auto set = [&](const char* selector, QVariantMap props) { sheet->setStyle(QString::fromLatin1(selector), props); };
    const QString regular = EmbeddedFonts::REGULAR, bold = EmbeddedFonts::BOLD, button = EmbeddedFonts::BUTTON;
    set("body", {{"fontFamily", regular}, {"color", "#FFFFFF"}, {"fontSize", 28}, {"leading", 6}});
    set("a", {{"color", "#7eb5f5"}, {"textDecoration", "underline"}});
    set("h1", {{"fontFamily", bold}, {"fontWeight", "bold"}, {"color", "#7eb5f5"}, {"fontSize", 45}});
    set("h2", {{"fontFamily", bold}, {"fontWeight", "bold"}, {"color", "#FFFFFF"}, {"fontSize", 36}});
    set("h3", {{"fontFamily", bold}, {"fontWeight", "bold"}, {"color", "#f67616"}, {"fontSize", 19}});
    set(".small", {{"fontSize", 20}});
    set(".blue", {{"color", "#7eb5f5"}});
    set(".orange", {{"color", "#f67616"}});
    set(".image", {{"fontFamily", regular}, {"color", "#FFFFFF"}, {"fontSize", 20}, {"leading", 2}});
    set(".barBt", {{"fontFamily", bold}, {"fontWeight", "bold"}, {"color", "#FFFFFF"}, {"fontSize", 24}});
    set(".blueBt", {{"fontFamily", button},
                    {"fontWeight", "bold"},
                    {"color", "#FFFFFF"},
                    {"fontSize", 30},
                    {"textAlign", "center"}});
    set(".cond", {{"leading", -6}});
    return sheet;
}

class TextFieldTest : public testsupport::RuntimeTest {
protected:
    // A field set up as the app's text boxes set theirs.
    TextFieldPtr field(const QString& html, double width = 600, bool wrap = true)
    {
        auto tf = create<TextField>();
        tf->setSelectable(false);
        tf->setEmbedFonts(true);
        tf->setMultiline(wrap);
        tf->setWordWrap(wrap);
        tf->setStyleSheet(sheet);
        tf->setAutoSize(TextFieldAutoSize::Left);
        tf->setHtmlText(html);
        tf->setWidth(width);
        return tf;
    }
    // A field showing the text in one font, size and weight, for comparison.
    TextFieldPtr plain(const QString& text, const QString& font, double size)
    {
        auto tf = create<TextField>();
        TextFormat f;
        f.font = font;
        f.size = size;
        tf->setDefaultTextFormat(f);
        tf->setAutoSize(TextFieldAutoSize::Left);
        tf->setText(text);
        return tf;
    }
    // The colour of the most strongly covered pixel of the field's text.
    QRgb inkColour(const TextFieldPtr& tf)
    {
        stage().removeChildren();
        stage().addChild(tf);
        const QImage img = runtime->renderToImage();
        QRgb best = 0;
        int bestDistance = -1;
        for (int y = 0; y < static_cast<int>(tf->height()); ++y)
            for (int x = 0; x < static_cast<int>(tf->width()); ++x) {
                const QRgb p = img.pixel(x, y) & 0xFFFFFFu;
                const int d = qRed(p) + qGreen(p) + qBlue(p); // on black: brightest = fullest coverage
                if (d > bestDistance) {
                    bestDistance = d;
                    best = p;
                }
            }
        return best;
    }
    std::shared_ptr<StyleSheet> sheet = appStyleSheet();
};

TEST_F(TextFieldTest, SelectorsGiveTheirFontSizeWeightAndColour)
{
    struct Case {
        const char* html;
        const char* font;
        double size;
        QRgb colour;
    };
    const Case cases[] = {
        {"<body>Sterne</body>", "RegularFont", 28, 0xFFFFFF},
        {"<body><h1>Sterne</h1></body>", "BoldFont", 45, 0x7EB5F5},
        {"<body><h2>Sterne</h2></body>", "BoldFont", 36, 0xFFFFFF},
        {"<body><h3>Sterne</h3></body>", "BoldFont", 19, 0xF67616},
        {"<body><span class='small'>Sterne</span></body>", "RegularFont", 20, 0xFFFFFF},
        {"<body><span class='orange'>Sterne</span></body>", "RegularFont", 28, 0xF67616},
        {"<body><span class='blue'>Sterne</span></body>", "RegularFont", 28, 0x7EB5F5},
        {"<span class='image'>Sterne</span>", "RegularFont", 20, 0xFFFFFF}, // no body around it
        {"<body><span class='barBt'>Sterne</span></body>", "BoldFont", 24, 0xFFFFFF},
        {"<body><span class='blueBt'>Sterne</span></body>", "ButtonFont", 30, 0xFFFFFF},
        {"<body><b>Sterne</b></body>", "BoldFont", 28, 0xFFFFFF},
        {"<body><span class='unknown'>Sterne</span></body>", "RegularFont", 28, 0xFFFFFF},
        {"<body><a href='event:x'>Sterne</a></body>", "RegularFont", 28, 0x7EB5F5},
        {"<body><font color='#f67616' size='19'>Sterne</font></body>", "RegularFont", 19, 0xF67616},
        {"<body><font size='+8'><font size='-4'>Sterne</font></font></body>", "RegularFont", 32, 0xFFFFFF},
        {"<body><font face='BoldFont'>Sterne</font></body>", "BoldFont", 28, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        auto tf = field(QString::fromLatin1(c.html), 600, false);
        auto ref = plain(QStringLiteral("Sterne"), QString::fromLatin1(c.font), c.size);
        ASSERT_EQ(tf->numLines(), 1);
        EXPECT_NEAR(tf->textWidth(), ref->textWidth(), 0.01);
        EXPECT_NEAR(tf->getLineMetrics(0).ascent, ref->getLineMetrics(0).ascent, 0.01);
        EXPECT_EQ(inkColour(tf), c.colour);
    }
    // The faces differ as they should: bold is wider, the button face narrower.
    EXPECT_GT(plain(QStringLiteral("Sterne"), EmbeddedFonts::BOLD, 30)->textWidth(),
              plain(QStringLiteral("Sterne"), EmbeddedFonts::REGULAR, 30)->textWidth() + 5);
    EXPECT_LT(plain(QStringLiteral("Sterne"), EmbeddedFonts::BUTTON, 30)->textWidth(),
              plain(QStringLiteral("Sterne"), EmbeddedFonts::BOLD, 30)->textWidth() - 5);
    // A font name that is not embedded falls back to RegularFont.
    EXPECT_NEAR(field(QStringLiteral("<body><font face='Arial'>Sterne</font></body>"), 600, false)->textWidth(),
                plain(QStringLiteral("Sterne"), EmbeddedFonts::REGULAR, 28)->textWidth(), 0.01);
}

TEST_F(TextFieldTest, MetricsArePixelSizedAndStable)
{
    // Laid out at 72 dpi whatever the screen: a 28 px DejaVu line is
    // ascent 0.928 em + descent 0.236 em.
    auto tf = plain(QStringLiteral("Hallo"), EmbeddedFonts::REGULAR, 28);
    const TextLineMetrics m = tf->getLineMetrics(0);
    EXPECT_NEAR(m.ascent, 0.928 * 28, 0.6);
    EXPECT_NEAR(m.descent, 0.236 * 28, 0.6);
    EXPECT_DOUBLE_EQ(m.height, m.ascent + m.descent);
    EXPECT_DOUBLE_EQ(tf->width(), tf->textWidth() + 4);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
    // Painted glyphs have the laid-out size: "H" ink is its cap height (0.729 em).
    auto big = plain(QStringLiteral("H"), EmbeddedFonts::REGULAR, 100);
    TextFormat white;
    white.color = 0xFFFFFF;
    big->setTextFormat(white);
    stage().addChild(big);
    const QImage img = runtime->renderToImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 100; ++x)
            if (qRed(img.pixel(x, y)) > 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    EXPECT_NEAR(bottom - top + 1, 72.9, 1.5);
    EXPECT_NEAR(bottom + 1, 2 + 0.928 * 100, 1.5); // sits on the baseline
}

TEST_F(TextFieldTest, SheetTagsAreInlineUnlessTheSheetMakesThemBlocks)
{
    auto inlineH1 = field(QStringLiteral("<body><p>Vor <h1>Mitte</h1> nach</p></body>"));
    EXPECT_EQ(inlineH1->numLines(), 1);
    EXPECT_EQ(inlineH1->text(), QStringLiteral("Vor Mitte nach"));
    // The line is as tall as its biggest font.
    EXPECT_NEAR(inlineH1->getLineMetrics(0).ascent,
                plain(QStringLiteral("M"), EmbeddedFonts::BOLD, 45)->getLineMetrics(0).ascent, 0.01);

    auto blocks = std::make_shared<StyleSheet>(*sheet);
    blocks->setStyle(QStringLiteral("h1"), QVariantMap {{"fontSize", 45}, {"display", "block"}});
    auto tf = create<TextField>();
    tf->setWordWrap(true);
    tf->setWidth(600);
    tf->setStyleSheet(blocks);
    tf->setHtmlText(QStringLiteral("<body><p>Vor <h1>Mitte</h1> nach</p></body>"));
    EXPECT_EQ(tf->numLines(), 3);
    EXPECT_EQ(tf->text(), QStringLiteral("Vor \nMitte\n nach"));

    auto hidden = std::make_shared<StyleSheet>();
    hidden->setStyle(QStringLiteral(".secret"), QVariantMap {{"display", "none"}});
    tf->setStyleSheet(hidden);
    tf->setHtmlText(QStringLiteral("a<span class='secret'>b<b>c</b></span>d"));
    EXPECT_EQ(tf->text(), QStringLiteral("ad"));
}

TEST_F(TextFieldTest, ParagraphsLineFeedsAndEntities)
{
    struct Case {
        const char* html;
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {"eins\nzwei\r\ndrei\rvier", "eins\nzwei\ndrei\nvier", 4},
        {"eins<br>zwei<br/>drei", "eins\nzwei\ndrei", 3},
        {"<p>eins</p><p>zwei</p>", "eins\nzwei", 2},
        {"a &amp; b &lt;c&gt; &quot;d&quot; &#252; &#xFC; &nbsp;e &unknown; 3 < 4",
         "a & b <c> \"d\" ü ü \u00A0e &unknown; 3 < 4", 1},
        {"<b>fett <i>kursiv</b> weiter", "fett kursiv weiter", 1},
        {"</i>ohne<!-- Kommentar -->Anfang", "ohneAnfang", 1},
        {"<script>alert(1)</script>sicher", "sicher", 1},
    };
    for (const Case& c : cases) {
        auto tf = field(QString::fromUtf8(c.html), 600, false);
        EXPECT_EQ(tf->text(), QString::fromUtf8(c.text)) << c.html;
        EXPECT_EQ(tf->numLines(), c.lines) << c.html;
    }
    // Lengths count 16-bit code units.
    auto tf = create<TextField>();
    tf->setText(QString::fromUtf8("Ü\xF0\x9F\x98\x80"));
    EXPECT_EQ(tf->length(), 3);
}

TEST_F(TextFieldTest, NegativeLeadingTightensLines)
{
    const QString three = QStringLiteral("eins<br>zwei<br>drei");
    auto body = field(QStringLiteral("<body>") + three + QStringLiteral("</body>"));
    auto cond = field(QStringLiteral("<body><span class='cond'>") + three + QStringLiteral("</span></body>"));
    ASSERT_EQ(body->numLines(), 3);
    ASSERT_EQ(cond->numLines(), 3);
    EXPECT_DOUBLE_EQ(body->getLineMetrics(0).leading, 6);
    EXPECT_DOUBLE_EQ(cond->getLineMetrics(0).leading, -6);
    // Two gaps, each 12 px tighter.
    EXPECT_NEAR(body->textHeight() - cond->textHeight(), 24, 0.01);
    // And the drawn lines move up with them: the third line's ink starts higher.
    auto inkTop = [&](const TextFieldPtr& tf) {
        stage().removeChildren();
        stage().addChild(tf);
        const QImage img = runtime->renderToImage();
        for (int y = static_cast<int>(tf->height()) - 1; y >= 0; --y)
            for (int x = 0; x < 200; ++x)
                if (qRed(img.pixel(x, y)) > 100)
                    return y;
        return -1;
    };
    EXPECT_NEAR(inkTop(body) - inkTop(cond), 24, 1.5);
}

TEST_F(TextFieldTest, AutosizeAndLineMetricsOfAWrappedParagraph)
{
    const QString article = QStringLiteral(
        "<body>Die Internationale Raumstation umrundet die Erde etwa alle 90 Minuten in rund 400 km Höhe.</body>");
    auto tf = field(article, 300);
    EXPECT_DOUBLE_EQ(tf->width(), 300);
    ASSERT_GT(tf->numLines(), 2);
    double sum = 0;
    for (int i = 0; i < tf->numLines(); ++i) {
        const TextLineMetrics m = tf->getLineMetrics(i);
        EXPECT_LE(m.x + m.width, 300 - 2 + 0.01) << i;
        EXPECT_GE(m.x, 2) << i;
        EXPECT_DOUBLE_EQ(m.leading, 6);
        sum += m.height;
    }
    EXPECT_NEAR(tf->textHeight(), sum - 6, 0.01); // no leading below the last line
    EXPECT_NEAR(tf->height(), tf->textHeight() + 4, 0.01);
    EXPECT_LE(tf->textWidth(), 296);
    EXPECT_THROW(tf->getLineMetrics(tf->numLines()), Error);

    // A height written while autosize is on stays, also once it is off.
    const double fixed = tf->height() + 10;
    tf->setHeight(fixed);
    EXPECT_DOUBLE_EQ(tf->height(), fixed);
    tf->setAutoSize(TextFieldAutoSize::None);
    tf->setHtmlText(QStringLiteral("<body>kurz</body>"));
    EXPECT_DOUBLE_EQ(tf->height(), fixed);

    // A width written to a single-line autosized field stays; new text fits it again.
    auto line = field(QStringLiteral("<body>Mond</body>"), 400, false);
    EXPECT_DOUBLE_EQ(line->width(), 400);
    line->setHtmlText(QStringLiteral("<body>Mond</body>"));
    EXPECT_LT(line->width(), 100);

    // Without wrapping the box follows the text from its left, right or centre.
    struct Case {
        TextFieldAutoSize mode;
        double left, right;
    };
    auto one = plain(QStringLiteral("Mond"), EmbeddedFonts::REGULAR, 28);
    const double w = one->width();
    for (const Case& c : {Case {TextFieldAutoSize::Left, 100, 100 + w}, Case {TextFieldAutoSize::Right, 200 - w, 200},
                          Case {TextFieldAutoSize::Center, 150 - w / 2, 150 + w / 2}}) {
        auto f = create<TextField>();
        TextFormat fmt;
        fmt.size = 28;
        f->setDefaultTextFormat(fmt);
        f->setX(100); // box 100..200
        f->setAutoSize(c.mode);
        f->setText(QStringLiteral("Mond"));
        EXPECT_NEAR(f->x(), c.left, 0.01);
        EXPECT_NEAR(f->x() + f->width(), c.right, 0.01);
    }
}

TEST_F(TextFieldTest, AnEventLinkClickedSendsTheLinkEventOnly)
{
    auto tf = field(QStringLiteral("<body>Hier <a href='event:openPopup,Titel,Text'>klicken</a> und "
                                   "<a href='https://example.org/'>weg</a></body>"),
                    600, false);
    tf->setX(20);
    tf->setY(30);
    stage().addChild(tf);
    std::vector<QString> links;
    tf->addEventListener(TextEvent::LINK, [&](Event& e) { links.push_back(e.as<TextEvent>()->text()); });
    bool bubbled = false;
    stage().addEventListener(TextEvent::LINK, [&](Event&) { bubbled = true; });

    const double hereWidth = plain(QStringLiteral("Hier "), EmbeddedFonts::REGULAR, 28)->textWidth();
    const double linkWidth = plain(QStringLiteral("klicken"), EmbeddedFonts::REGULAR, 28)->textWidth();
    const double y = 30 + tf->height() / 2;
    const double onLink = 20 + 2 + hereWidth + linkWidth / 2;
    press(onLink, y);
    release(onLink, y);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], QStringLiteral("openPopup,Titel,Text"));
    EXPECT_TRUE(bubbled);

    press(20 + 2 + hereWidth / 2, y); // plain text
    release(20 + 2 + hereWidth / 2, y);
    const double onWeb = 20 + tf->width() - 20;
    press(onWeb, y); // not an "event:" address: nothing happens
    release(onWeb, y);
    EXPECT_EQ(links.size(), 1u);

    tf->setMouseEnabled(false); // a field that does not react to the mouse
    press(onLink, y);
    release(onLink, y);
    EXPECT_EQ(links.size(), 1u);
}

// A link acts on a tap only: press and release on the same link, with the pointer
// never more than the tap slop away from the press in between.
TEST_F(TextFieldTest, ALinkActsOnATapOnly)
{
    auto tf = field(QStringLiteral("<body>Hier und da <a href='event:openTermsOfUse'>klicken</a></body>"), 600, false);
    tf->setX(20);
    tf->setY(30);
    stage().addChild(tf);
    int links = 0;
    tf->addEventListener(TextEvent::LINK, [&](Event&) { ++links; });

    const double textWidth = plain(QStringLiteral("Hier und da "), EmbeddedFonts::REGULAR, 28)->textWidth();
    const double linkWidth = plain(QStringLiteral("klicken"), EmbeddedFonts::REGULAR, 28)->textWidth();
    const double y = 30 + tf->height() / 2;
    const double onText = 20 + 2 + textWidth / 4;
    const double onLink = 20 + 2 + textWidth + linkWidth / 2;

    struct Case {
        const char* what;
        std::vector<QPointF> path; // press at the first point, moves, release at the last
        int fires;
    };
    const std::vector<Case> cases = {
        {"a tap on the link", {{onLink, y}, {onLink, y}}, 1},
        {"a tap that moves within the slop", {{onLink, y}, {onLink + 2, y + 2}, {onLink + 3, y}}, 1},
        {"press on plain text, slide onto the link", {{onText, y}, {onLink, y}, {onLink, y}}, 0},
        {"press on the link, drag away and back", {{onLink, y}, {onLink + 20, y}, {onLink, y}}, 0},
        {"press on the link, release 10 px further", {{onLink, y}, {onLink + 10, y}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        links = 0;
        press(c.path.front().x(), c.path.front().y());
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            move(c.path[i].x(), c.path[i].y());
        if (c.path.size() > 1)
            move(c.path.back().x(), c.path.back().y());
        release(c.path.back().x(), c.path.back().y());
        EXPECT_EQ(links, c.fires);
    }
}

TEST_F(TextFieldTest, PicturesAndOtherResourcesAreNeverLoaded)
{
    auto tf = field(QStringLiteral("<body><img src='file:///etc/passwd'>Text<img src=\"https://example.org/x.png\" />"
                                   "<a href='file:///etc/hosts'>a</a></body>"));
    EXPECT_EQ(tf->text(), QStringLiteral("Texta"));
    EXPECT_EQ(tf->document().resourceRequests(), 0);
    // Even a direct request to the document answers nothing.
    auto& doc = const_cast<TextDocument&>(tf->document());
    EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());
    EXPECT_FALSE(
        doc.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://example.org/x.png"))).isValid());
    EXPECT_EQ(tf->document().resourceRequests(), 2);
    stage().addChild(tf);
    runtime->renderToImage();
    EXPECT_EQ(tf->document().resourceRequests(), 2);
}

TEST_F(TextFieldTest, RepaintingAnUnchangedFieldLaysNothingOut)
{
    auto tf = field(QStringLiteral("<body>Ein Text, der umbricht, weil er lang genug ist.</body>"), 200);
    stage().addChild(tf);
    const int before = tf->layoutCount();
    const QImage first = runtime->renderToImage();
    const QImage second = runtime->renderToImage();
    EXPECT_EQ(tf->layoutCount(), before);
    EXPECT_EQ(first, second);
    tf->setWidth(300);
    EXPECT_EQ(tf->layoutCount(), before + 1);
}

TEST_F(TextFieldTest, TextFormatRangesAndDefaults)
{
    auto tf = create<TextField>();
    TextFormat def;
    def.font = EmbeddedFonts::REGULAR;
    def.size = 40;
    def.color = 0xFFFFFF;
    def.bold = true;
    def.align = TextAlign::Center;
    tf->setDefaultTextFormat(def);
    tf->setWidth(300);
    tf->setText(QStringLiteral("12:34"));
    const TextLineMetrics m = tf->getLineMetrics(0);
    EXPECT_NEAR(m.x + m.width / 2, 150, 0.5); // centred in the box
    EXPECT_NEAR(tf->textWidth(), plain(QStringLiteral("12:34"), EmbeddedFonts::BOLD, 40)->textWidth(), 0.01);
    TextFormat red;
    red.color = 0xFF0000;
    tf->setTextFormat(red, 0, 2);
    EXPECT_NEAR(tf->textWidth(), plain(QStringLiteral("12:34"), EmbeddedFonts::BOLD, 40)->textWidth(), 0.01);
    stage().addChild(tf);
    const QImage img = runtime->renderToImage();
    int reds = 0, whites = 0;
    for (int y = 0; y < static_cast<int>(tf->height()); ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFFu;
            reds += p == 0xFF0000u;
            whites += p == 0xFFFFFFu;
        }
    EXPECT_GT(reds, 50);
    EXPECT_GT(whites, 50);
}

// A label painted into a texture bitmap: the field with its glow, scaled to
// the bitmap's size and smoothed.
TEST_F(TextFieldTest, AGlowingFieldDrawsIntoABitmap)
{
    auto container = create<Sprite>();
    auto label = create<TextField>();
    TextFormat f;
    f.font = EmbeddedFonts::REGULAR;
    f.size = 40;
    f.color = 0xFFFFFF;
    f.bold = true;
    f.align = TextAlign::Center;
    label->setDefaultTextFormat(f);
    label->setSelectable(false);
    label->setWidth(128);
    label->setHeight(45);
    label->setText(QStringLiteral("21:34"));
    GlowFilter glow;
    glow.color = 0x000000;
    glow.alpha = 1;
    glow.blurX = glow.blurY = 8;
    glow.strength = 2;
    label->setFilters({glow});
    container->addChild(label);

    BitmapData texture(128, 64, true, 0);
    texture.draw(*container, Matrix2D::scaling(1.0, 64.0 / 45.0), std::nullopt, std::nullopt, true);
    int white = 0, dark = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const std::uint32_t p = texture.getPixel32(x, y);
            if ((p >> 24) > 200 && (p & 0xFF) > 200)
                ++white;
            if ((p >> 24) > 100 && (p & 0xFF) < 40)
                ++dark;
        }
    EXPECT_GT(white, 100);                         // the glyphs
    EXPECT_GT(dark, 200);                          // the black glow around them
    EXPECT_EQ(texture.getPixel32(0, 0) >> 24, 0u); // transparent where nothing is
}

TEST_F(TextFieldTest, SpacingMarginsAndAlignmentFromTheSheet)
{
    auto spaced = std::make_shared<StyleSheet>(*sheet);
    spaced->setStyle(QStringLiteral(".wide"), QVariantMap {{"letterSpacing", 3}});
    spaced->setStyle(QStringLiteral(".indented"), QVariantMap {{"marginLeft", 20}, {"marginRight", 30}});
    spaced->setStyle(QStringLiteral(".right"), QVariantMap {{"textAlign", "right"}});
    sheet = spaced;
    const double plainWidth = field(QStringLiteral("<body>Sterne</body>"), 600, false)->textWidth();
    const double wideWidth =
        field(QStringLiteral("<body><span class='wide'>Sterne</span></body>"), 600, false)->textWidth();
    EXPECT_NEAR(wideWidth - plainWidth, 3 * 6, 3.01); // 3 px after each of the characters

    auto indented = field(QStringLiteral("<body><p class='indented'>Sterne</p></body>"), 400);
    EXPECT_NEAR(indented->getLineMetrics(0).x, 2 + 20, 0.01);
    EXPECT_NEAR(indented->textWidth(), plainWidth + 50, 0.01);

    for (const char* html : {"<body><p class='right'>Sterne</p></body>", "<body><p align='right'>Sterne</p></body>"}) {
        auto right = field(QString::fromLatin1(html), 400);
        const TextLineMetrics m = right->getLineMetrics(0);
        EXPECT_NEAR(m.x + m.width, 400 - 2, 0.5) << html;
    }
}

TEST_F(TextFieldTest, InputFieldTakesFocusAndKeepsItsCharacterLimit)
{
    auto input = create<TextField>();
    input->setType(TextFieldType::Input);
    input->setMaxChars(5);
    input->setWidth(200);
    input->setHeight(40);
    stage().addChild(input);
    std::vector<QString> events;
    for (const QString& type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, Event::CHANGE})
        input->addEventListener(type, [&events](Event& e) { events.push_back(e.type()); });

    EXPECT_FALSE(input->typeText(QStringLiteral("x"))); // no focus yet
    press(10, 10);
    release(10, 10);
    EXPECT_TRUE(input->hasFocus());
    EXPECT_TRUE(input->typeText(QStringLiteral("Hallo Welt")));
    EXPECT_EQ(input->text(), QStringLiteral("Hallo"));
    EXPECT_FALSE(input->typeText(QStringLiteral("!")));
    press(400, 400); // elsewhere
    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(events, (std::vector<QString> {FocusEvent::FOCUS_IN, Event::CHANGE, FocusEvent::FOCUS_OUT}));

    auto dynamic = create<TextField>();
    stage().addChild(dynamic);
    dynamic->setFocus();
    EXPECT_FALSE(dynamic->hasFocus()); // only input fields take the focus
}

// Inputs whose scans used to grow with the square of their length (seconds
// for 200 KB): they are read in linear time and give their text unchanged.
// (The times are the benchmark's; here the output is checked, and a test
// that went quadratic again would run for minutes.)
TEST_F(TextFieldTest, PathologicalMarkupIsReadAsPlainText)
{
    struct Case {
        const char* name;
        QString html;
        QString text;
    };
    const int n = 200000;
    QString unclosed, unknownClosing;
    for (int i = 0; i < 40000; ++i) {
        unclosed += QStringLiteral("<x>");
        unknownClosing += QStringLiteral("</y>");
    }
    const Case cases[] = {
        {"& without ;", QString(n, QLatin1Char('&')), QString(n, QLatin1Char('&'))},
        {"<a without >", QStringLiteral("<a").repeated(n / 2), QStringLiteral("<a").repeated(n / 2)},
        {"unclosed tags, unknown closing tags", unclosed + unknownClosing + QStringLiteral("Ende"),
         QStringLiteral("Ende")},
        {"an entity after the scan bound",
         QStringLiteral("&amp;&lt;") + QString(20, QLatin1Char('&')) + QStringLiteral("&#x10FFFF;&gt"),
         QStringLiteral("&<") + QString(20, QLatin1Char('&')) + QString::fromUcs4(U"\U0010FFFF") +
             QStringLiteral("&gt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tf = field(c.html, 600);
        EXPECT_EQ(tf->text(), c.text);
        EXPECT_EQ(tf->length(), c.text.size());
    }
}

// A word longer than its line breaks anywhere; the engine gets break
// opportunities of its own inside it, which are no part of the text.
TEST_F(TextFieldTest, AnOverlongWordBreaksIntoFullLinesAndKeepsItsText)
{
    const QString word = QString(2000, QLatin1Char('m'));
    auto tf = field(QStringLiteral("<body>kurz ") + word + QStringLiteral(" Ende</body>"), 300);
    EXPECT_EQ(tf->text(), QStringLiteral("kurz ") + word + QStringLiteral(" Ende"));
    EXPECT_EQ(tf->length(), 2000 + 10);
    ASSERT_GT(tf->numLines(), 10);
    // "kurz" alone, then the word in full lines (the last one short).
    for (int i = 1; i + 2 < tf->numLines(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(tf->getLineMetrics(i).width, 300 - 2 * 2 - 30);
    }
    // A zero-width space of the text itself stays.
    auto own = field(QStringLiteral("a&#8203;b"), 300);
    EXPECT_EQ(own->text(), QStringLiteral("a\u200Bb"));
}

TEST_F(TextFieldTest, SizesThatAreNotFiniteAreIgnoredLikeUnknownValues)
{
    const double plainHeight = field(QStringLiteral("<body>Sterne<br/>Sterne</body>"), 400)->textHeight();
    const double plainWidth = field(QStringLiteral("<body>Sterne</body>"), 400, false)->textWidth();
    for (const char* value : {"NaN", "nan", "inf", "-inf", "Infinity"}) {
        SCOPED_TRACE(value);
        auto odd = std::make_shared<StyleSheet>(*sheet);
        const QString v = QString::fromLatin1(value);
        odd->setStyle(QStringLiteral(".odd"), QVariantMap {{"fontSize", v},
                                                           {"leading", v},
                                                           {"letterSpacing", v},
                                                           {"marginLeft", v},
                                                           {"marginRight", v},
                                                           {"textIndent", v}});
        const TextStyle* style = odd->getStyle(QStringLiteral(".odd"));
        ASSERT_TRUE(style);
        EXPECT_FALSE(style->format.size || style->format.leading || style->format.letterSpacing ||
                     style->format.leftMargin || style->format.rightMargin || style->format.indent);
        sheet = odd;
        auto tf = field(QStringLiteral("<body><p class='odd'>Sterne<br/>Sterne</p></body>"), 400);
        EXPECT_EQ(tf->textHeight(), plainHeight);
        EXPECT_EQ(tf->getLineMetrics(0).x, 2);
        auto sized = field(QStringLiteral("<body><font size='%1'>Sterne</font></body>").arg(v), 400, false);
        EXPECT_EQ(sized->textWidth(), plainWidth);
    }
}

} // namespace
