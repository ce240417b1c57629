#include "app/widgets/TextItem.h"

#include "app/data/Model.h"
#include "app/nav/NavEvent.h"
#include "app/nav/NavRouter.h"
#include "app/style/StyleDefinition.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "platform/text/TextEvent.h"
#include "toolkit/layout/Align.h"

#include <QStringList>
#include <QUrl>

namespace app {

namespace {
constexpr double SHOWN_FIELD_EXTRA = 10.0; // pixels below the text of the shown field

toolkit::SizeInput widthOrFull(const toolkit::SizeInput& width)
{
    const auto& v = width.value();
    if (std::holds_alternative<std::monostate>(v))
        return QStringLiteral("100%");
    if (const double* pixels = std::get_if<double>(&v); pixels && *pixels == 0.0)
        return QStringLiteral("100%");
    if (const QString* text = std::get_if<QString>(&v); text && text->trimmed().isEmpty())
        return QStringLiteral("100%");
    return width;
}

bool isWebAddress(const QString& href)
{
    const QString scheme = QUrl(href).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The part at the index, or the empty text when the action has fewer parts.
QString part(const QStringList& parts, qsizetype index)
{
    return index < parts.size() ? parts.at(index) : QString();
}
} // namespace

TextItem::TextItem(QString text, QString styleId, const toolkit::SizeInput& width, const QString& alignH,
                   const QString& alignV)
    : LayoutItem(widthOrFull(width), nullptr),
      text_(std::move(text)),
      styleId_(std::move(styleId))
{
    childAlignH = alignH;
    childAlignV = alignV;
}

TextItem::~TextItem() = default;

void TextItem::setText(const QString& html)
{
    text_ = html;
    updateLayout();
}

void TextItem::setSingleLine(bool singleLine)
{
    isSingleLine_ = singleLine;
    if (!destroyed()) {
        showField(newTextField());
        shownKey_ = fieldKey();
    }
}

void TextItem::setStyleId(const QString& id)
{
    styleId_ = id;
}

void TextItem::setTextMouseEnabled(bool enabled)
{
    setMouseEnabled(enabled);
    if (textField_)
        textField_->setMouseEnabled(enabled);
}

QString TextItem::wrappedText() const
{
    if (styleId_.isEmpty())
        return QStringLiteral("<body>") + text_ + QStringLiteral("</body>");
    if (styleId_ == QLatin1String(".image"))
        return QStringLiteral("<span class='image'>") + text_ + QStringLiteral("</span>");
    if (styleId_.startsWith(QLatin1Char('.')))
        return QStringLiteral("<body><span class='") + styleId_.mid(1) + QStringLiteral("'>") + text_ +
               QStringLiteral("</span></body>");
    return QStringLiteral("<body><") + styleId_ + QStringLiteral(">") + text_ + QStringLiteral("</") + styleId_ +
           QStringLiteral("></body>");
}

double TextItem::availableWidth()
{
    return calcWidth() - spacingH();
}

bool TextItem::waitsForWidth()
{
    // A box that keeps no shown field (typed text) builds its field at every pass as before.
    return !isSingleLine_ && keepsShownField() && availableWidth() <= 0.0;
}

const platform::TextFieldPtr& TextItem::textField()
{
    if (!textField_ && !destroyed() && waitsForWidth()) {
        showField(newTextField());
        shownKey_ = fieldKey();
    }
    return textField_;
}

platform::TextFieldPtr TextItem::createTf()
{
    platform::TextFieldPtr field = platform::create<platform::TextField>();
    initTf(*field);
    return field;
}

void TextItem::initTf(platform::TextField& field)
{
    field.setSelectable(false);
    field.setEmbedFonts(true);
    field.setMouseEnabled(true);
    field.setMouseWheelEnabled(false);
    field.setAntiAliasType(platform::AntiAliasType::Advanced);
    field.setFilters({StyleDefinition::DROPSHADOW()});
    field.setMultiline(!isSingleLine_);
    field.setWordWrap(!isSingleLine_);
    field.setStyleSheet(Model::getInstance().styleDef().styleSheet());
}

void TextItem::setTextInto(platform::TextField& field, bool measuring)
{
    // A field that holds text drops it first, so that the mode and width below do not lay out
    // text about to be replaced (a new field holds none).
    if (!field.htmlText().isEmpty())
        field.setHtmlText(QString());
    field.setAutoSize(platform::TextFieldAutoSize::Left);
    const double width = availableWidth();
    // Wrapped text autosizes only its height, so the box may take its width
    // first: the text is then laid out once, at that width, not once at the
    // field's old width and again at the new one. A single line autosizes its
    // width as well and takes the width after the text.
    if (!isSingleLine_ && width > 0.0)
        field.setWidth(width);
    field.setHtmlText(wrappedText());
    if (width > 0.0)
        field.setWidth(width);
    if (!measuring) {
        field.setHeight(field.height() + SHOWN_FIELD_EXTRA);
        field.setAutoSize(platform::TextFieldAutoSize::None);
    }
}

platform::TextFieldPtr TextItem::newTextField()
{
    // The field that measured this very text is made ready to show (what a
    // shown field adds to a measuring one) instead of building it again.
    if (measured_ && measured_->field && keepsShownField() && measured_->key == fieldKey()) {
        platform::TextFieldPtr field = std::move(measured_->field);
        measured_->field.reset();
        field->setHeight(field->height() + SHOWN_FIELD_EXTRA);
        field->setAutoSize(platform::TextFieldAutoSize::None);
        return field;
    }
    platform::TextFieldPtr field = createTf();
    setTextInto(*field, false);
    return field;
}

TextItem::FieldKey TextItem::fieldKey()
{
    return FieldKey {text_, styleId_, isSingleLine_, availableWidth()};
}

double TextItem::calcTextHeight()
{
    if (waitsForWidth())
        return 0.0;
    const FieldKey key = fieldKey();
    if (measured_ && measured_->key == key)
        return measured_->height;

    platform::TextFieldPtr field = createTf();
    setTextInto(*field, true);
    double height = field->height();
    const int lines = field->numLines();
    if (lines > 0 && !(isSingleLine_ && lines > 1))
        height += field->getLineMetrics(lines - 1).leading;
    measured_ = Measured {key, height, keepsShownField() ? field : nullptr};
    return height;
}

double TextItem::calcHeight()
{
    const double desired = hasHeightDef() ? LayoutItem::calcHeight() : 0.0;
    return std::max(desired, calcTextHeight() + spacingV());
}

void TextItem::updateLayout()
{
    if (destroyed())
        return;
    // A text box keeps its own size, also as an item of a group.
    outerRect_.setWidth(calcWidth());
    outerRect_.setHeight(calcHeight());
    LayoutItem::updateLayout();
    if (waitsForWidth()) {
        // The first pass of a box made before its parent comes here: text laid out in no
        // width would be thrown away at the parent's pass, and a page builds dozens of boxes.
        showField(nullptr);
        shownKey_.reset();
        return;
    }
    const FieldKey key = fieldKey();
    if (textField_ && keepsShownField() && shownKey_ == key && textField_->parent() == displayContainer().get()) {
        // The same field as a new one would be, down to its pointer flag.
        textField_->setMouseEnabled(true);
        placeField();
        return;
    }
    showField(newTextField());
    shownKey_ = key;
}

void TextItem::showField(platform::TextFieldPtr field)
{
    if (textField_) {
        textField_->removeEventListener(linkListener_);
        textField_->removeEventListener(clickListener_);
        if (textField_->parent())
            displayContainer()->removeChild(textField_.get());
    }
    textField_ = std::move(field);
    if (!textField_ || !displayContainer())
        return;
    displayContainer()->addChild(textField_);
    placeField();

    platform::ListenerOptions options;
    options.owner = lifeRef();
    linkListener_ = textField_->addEventListener(
        platform::TextEvent::LINK,
        [this](platform::Event& event) {
            if (const auto* link = event.as<platform::TextEvent>())
                onLink(link->text());
        },
        options);
    clickListener_ = textField_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event& event) { onFieldClick(event); }, options);
}

void TextItem::placeField()
{
    toolkit::Align::toRect(*textField_, innerRect_, childAlignH.value_or(toolkit::Align::CENTER), toolkit::Align::TOP,
                           textField_->width(), textField_->height());
    textField_->setY(innerRect_.y());
}

void TextItem::onFieldClick(platform::Event& event)
{
    const auto* mouse = event.as<platform::MouseEvent>();
    if (!mouse || !textField_ || event.target() != textField_.get())
        return;
    const QString href = textField_->anchorAt(textField_->globalToLocal(mouse->stagePoint()));
    if (!isWebAddress(href))
        return;
    NavEvent open(NavEvent::NAV_TO_URL, href, QVariantMap {{QStringLiteral("url"), href}});
    dispatchEvent(open);
}

void TextItem::onLink(const QString& action)
{
    const QStringList parts = action.split(QLatin1Char(','));
    const QString kind = part(parts, 0);
    if (kind == QLatin1String("openPopup")) {
        NavRouter::getInstance().alert(part(parts, 1).toHtmlEscaped() + QLatin1Char('\n') +
                                       part(parts, 2).toHtmlEscaped());
    } else if (kind == QLatin1String("openNextPage")) {
        const QString uid = part(parts, 1);
        if (!uid.isEmpty())
            NavRouter::getInstance().navToPage(QStringLiteral("CONTENT"), QVariantMap {{QStringLiteral("uid"), uid}},
                                               true);
    } else if (kind == QLatin1String("openTermsOfUse")) {
        NavRouter::getInstance().alert(QStringLiteral("Nutzungsbedingungen:\n") + TERMS_OF_USE);
    }
}

void TextItem::die()
{
    if (destroyed())
        return;
    if (textField_) {
        textField_->removeEventListener(linkListener_);
        textField_->removeEventListener(clickListener_);
    }
    textField_.reset();
    LayoutItem::die();
}

} // namespace app
