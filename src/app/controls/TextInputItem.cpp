#include "app/controls/TextInputItem.h"

#include "app/data/Model.h"
#include "app/style/StyleDefinition.h"

#include "platform/display/Create.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/text/FocusEvent.h"
#include "platform/text/TextField.h"
#include "toolkit/layout/Align.h"

namespace app {

namespace {
platform::DropShadowFilter inputShadow()
{
    platform::DropShadowFilter shadow;
    shadow.distance = 1.0;
    shadow.angle = 90.0;
    shadow.color = 0x000000;
    shadow.alpha = 1.0;
    shadow.blurX = 0.0;
    shadow.blurY = 0.0;
    shadow.strength = 0.8;
    shadow.quality = 2;
    return shadow;
}
} // namespace

TextInputItem::TextInputItem(QString text, const toolkit::SizeInput& width, const QString& childAlignH,
                             const QString& childAlignV)
    : TextItem(std::move(text), QString(), width, childAlignH, childAlignV)
{
    // Padded inside its skin: P left and right, P / 2 above and below.
    const double p = StyleDefinition::PADDING();
    left = right = p;
    top = bottom = p / 2.0;
}

void TextInputItem::updateLayout()
{
    TextItem::updateLayout();
    const platform::TextFieldPtr& field = textField();
    if (destroyed() || !field)
        return;
    // The field stands in its inner box as childAlignV says (a text box puts
    // it at the top); a box as high as its text does not move it.
    const QString word = childAlignV.value_or(toolkit::Align::MIDDLE).toUpper();
    const double room = innerRect().height() - field->height();
    if (room <= 0.0 || word.isEmpty() || word == toolkit::Align::TOP)
        return;
    field->setY(innerRect().y() + (word == toolkit::Align::BOTTOM ? room : room / 2.0));
}

TextInputItem::~TextInputItem() = default;

QString TextInputItem::inputText()
{
    return textField() ? textField()->text() : QString();
}

void TextInputItem::setMaxChars(int limit)
{
    maxChars_ = std::max(0, limit);
    // A single-line write rebuilds the field at once.
    setSingleLine(true);
}

platform::TextFieldPtr TextInputItem::createTf()
{
    platform::TextFieldPtr field = platform::create<platform::TextField>();
    initTf(*field);
    return field;
}

void TextInputItem::initTf(platform::TextField& field)
{
    field.setType(platform::TextFieldType::Input);
    field.setEmbedFonts(true);
    field.setMouseEnabled(true);
    field.setMouseWheelEnabled(false);
    field.setAntiAliasType(platform::AntiAliasType::Advanced);
    field.setFilters({inputShadow()});
    field.setMultiline(false);
    field.setWordWrap(false);
    field.setMaxChars(maxChars_);
    field.setDefaultTextFormat(Model::getInstance().styleDef().inputTextFormat());
}

void TextInputItem::setTextInto(platform::TextField& field, bool measuring)
{
    field.setAutoSize(platform::TextFieldAutoSize::Left);
    field.setText(text());
    if (const double width = calcWidth() - spacingH(); width > 0.0)
        field.setWidth(width);
    if (!measuring)
        field.setAutoSize(platform::TextFieldAutoSize::None);
}

platform::TextFieldPtr TextInputItem::newTextField()
{
    forgetField();
    platform::TextFieldPtr field = TextItem::newTextField();
    platform::ListenerOptions options;
    options.owner = lifeRef();
    // The field's own focus events stop here; the box sends its own.
    const auto resend = [this](platform::Event& event) {
        event.stopPropagation();
        platform::FocusEvent again(event.type());
        dispatchEvent(again);
    };
    focusInListener_ = field->addEventListener(platform::FocusEvent::FOCUS_IN, resend, options);
    focusOutListener_ = field->addEventListener(platform::FocusEvent::FOCUS_OUT, resend, options);
    listenedField_ = field;
    return field;
}

void TextInputItem::forgetField()
{
    if (const auto field = listenedField_.lock()) {
        field->removeEventListener(focusInListener_);
        field->removeEventListener(focusOutListener_);
    }
    listenedField_.reset();
    focusInListener_ = focusOutListener_ = 0;
}

void TextInputItem::die()
{
    if (destroyed())
        return;
    forgetField();
    TextItem::die();
}

} // namespace app
