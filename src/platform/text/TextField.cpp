#include "platform/text/TextField.h"

#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/text/EmbeddedFonts.h"
#include "platform/text/FocusEvent.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextEvent.h"
#include "platform/text/internal/HtmlDocumentBuilder.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace platform {

namespace {
// The 2 px gutter on each side of a field's text.
constexpr double GUTTER = 2.0;

// The one input field that has the keyboard focus.
std::weak_ptr<TextField>& focusedField()
{
    static std::weak_ptr<TextField> focused;
    return focused;
}

TextFormat resolvedDefaults(const TextFormat& f)
{
    TextFormat r = HtmlDocumentBuilder::baseFormat();
    auto take = [](auto& to, const auto& from) {
        if (from)
            to = from;
    };
    take(r.font, f.font);
    take(r.size, f.size);
    take(r.color, f.color);
    take(r.bold, f.bold);
    take(r.italic, f.italic);
    take(r.underline, f.underline);
    take(r.align, f.align);
    take(r.leading, f.leading);
    take(r.letterSpacing, f.letterSpacing);
    take(r.leftMargin, f.leftMargin);
    take(r.rightMargin, f.rightMargin);
    take(r.indent, f.indent);
    return r;
}
} // namespace

TextField::TextField() : document_(std::make_unique<TextDocument>())
{
    EmbeddedFonts::registerFonts();
}

TextField::~TextField() = default;

void TextField::postConstruct()
{
    addEventListener(MouseEvent::CLICK, [this](Event& e) { onClick(e); });
    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPress(e); });
    rebuild();
}

QString TextField::text() const
{
    // Raw: no-break spaces stay what they are.
    QString t = document_->toRawText();
    if (t.contains(QChar(0x200B))) {
        // Leaves out the break marks of overlong words (zero-width spaces of
        // the text itself stay).
        t.clear();
        for (QTextBlock b = document_->begin(); b.isValid(); b = b.next()) {
            if (b != document_->begin())
                t += QChar::ParagraphSeparator;
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (!isWordBreakMark(it.fragment().charFormat()))
                    t += it.fragment().text();
        }
    }
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

void TextField::setText(const QString& text)
{
    source_ = text;
    sourceIsHtml_ = false;
    rebuild();
}

void TextField::setHtmlText(const QString& html)
{
    source_ = html;
    sourceIsHtml_ = true;
    rebuild();
}

int TextField::length() const
{
    return static_cast<int>(text().size());
}

void TextField::setDefaultTextFormat(const TextFormat& format)
{
    defaultFormat_ = format;
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end)
{
    const int n = length();
    applyTextFormat(*document_, format, begin < 0 ? 0 : begin, end < 0 ? n : end);
    relayout();
}

void TextField::setStyleSheet(std::shared_ptr<const StyleSheet> sheet)
{
    styleSheet_ = std::move(sheet);
    if (sourceIsHtml_)
        rebuild();
}

void TextField::setWordWrap(bool v)
{
    if (wordWrap_ != v) {
        wordWrap_ = v;
        relayout();
    }
}

void TextField::setAutoSize(TextFieldAutoSize mode)
{
    if (autoSize_ != mode) {
        autoSize_ = mode;
        relayout();
    }
}

double TextField::width() const
{
    return DisplayObject::width();
}

double TextField::height() const
{
    return DisplayObject::height();
}

void TextField::setWidth(double w)
{
    const double box = scaleX() != 0.0 ? w / scaleX() : w;
    if (box != boxWidth_ && box >= 0) {
        boxWidth_ = box;
        // The width set stays; autosize fits only the height to it.
        relayout(false);
    }
}

void TextField::setHeight(double h)
{
    const double box = scaleY() != 0.0 ? h / scaleY() : h;
    // The height set stays until the text or its layout changes again
    // (the height plays no part in the layout).
    if (box != boxHeight_ && box >= 0) {
        boxHeight_ = box;
        changed();
    }
}

void TextField::rebuild()
{
    const TextFormat defaults = resolvedDefaults(defaultFormat_);
    document_->clear();
    document_->setDefaultFont(EmbeddedFonts::font(*defaults.font, *defaults.size, *defaults.bold, *defaults.italic));
    HtmlDocumentBuilder builder(*document_, sourceIsHtml_ ? styleSheet_.get() : nullptr, defaults);
    if (sourceIsHtml_)
        builder.appendHtml(source_);
    else
        builder.appendPlain(source_);
    relayout();
}

void TextField::relayout(bool fitWidth)
{
    const auto wrap = wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
    if (document_->defaultTextOption().wrapMode() != wrap) {
        // A new option lays the whole text out again: only when it changes.
        QTextOption option = document_->defaultTextOption();
        option.setWrapMode(wrap);
        document_->setDefaultTextOption(option);
    }

    auto measure = [this] {
        // Setting the width lays the whole text out again, even at the same
        // width: only when it changed (new text is laid out as it is built).
        if (document_->textWidth() != boxWidth_)
            document_->setTextWidth(boxWidth_);
        lines_.clear();
        textWidth_ = 0;
        QAbstractTextDocumentLayout* layout = document_->documentLayout();
        for (QTextBlock b = document_->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* tl = b.layout();
            if (!tl)
                continue;
            const QRectF blockRect = layout->blockBoundingRect(b);
            const QTextBlockFormat bf = b.blockFormat();
            const double leading = paragraphLeading(bf);
            for (int i = 0; i < tl->lineCount(); ++i) {
                const QTextLine line = tl->lineAt(i);
                TextLineMetrics m;
                m.x = blockRect.x() + line.naturalTextRect().x();
                m.width = line.naturalTextWidth();
                m.ascent = line.ascent();
                m.descent = line.descent();
                m.leading = leading;
                m.height = m.ascent + m.descent + m.leading;
                lines_.push_back(m);
                const double used = m.width + bf.leftMargin() + bf.rightMargin() + (i == 0 ? bf.textIndent() : 0.0);
                textWidth_ = std::max(textWidth_, used);
            }
        }
        // The leading below the last line is not part of the text.
        textHeight_ = 0;
        for (const auto& m : lines_)
            textHeight_ += m.height;
        if (!lines_.empty())
            textHeight_ -= lines_.back().leading;
    };
    measure();
    if (autoSize_ != TextFieldAutoSize::None) {
        const double oldWidth = boxWidth_;
        if (!wordWrap_ && fitWidth) {
            boxWidth_ = textWidth_ + 2 * GUTTER;
            measure();
        }
        boxHeight_ = textHeight_ + 2 * GUTTER;
        const double grown = (boxWidth_ - oldWidth) * scaleX();
        if (autoSize_ == TextFieldAutoSize::Right)
            setX(x() - grown);
        else if (autoSize_ == TextFieldAutoSize::Center)
            setX(x() - grown / 2.0);
    }
    ++layoutCount_;
    changed();
}

double TextField::textWidth() const
{
    return textWidth_;
}

double TextField::textHeight() const
{
    return textHeight_;
}

int TextField::numLines() const
{
    return static_cast<int>(lines_.size());
}

TextLineMetrics TextField::getLineMetrics(int line) const
{
    if (line < 0 || line >= numLines())
        throw Error(
            QStringLiteral("[TextField] The line index %1 is out of range (0 to %2).").arg(line).arg(numLines() - 1));
    return lines_[static_cast<std::size_t>(line)];
}

QString TextField::anchorAt(QPointF local) const
{
    return document_->documentLayout()->anchorAt(local);
}

void TextField::paintContent(QPainter& painter) const
{
    painter.save();
    const QRectF box(0, 0, boxWidth_, boxHeight_);
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = box;
    document_->documentLayout()->draw(&painter, context);
    painter.restore();
}

void TextField::onClick(Event& event)
{
    if (event.target() != this)
        return;
    const auto* mouse = event.as<MouseEvent>();
    if (!mouse)
        return;
    const QString href = anchorAt(globalToLocal(mouse->stagePoint()));
    const bool tapped = !pressMoved_ && !href.isEmpty() && href == pressedAnchor_;
    endPressedLink();
    // Only "event:" addresses act; nothing is ever opened or loaded.
    if (tapped && href.startsWith(QLatin1String("event:"))) {
        TextEvent link(TextEvent::LINK, href.mid(6));
        dispatchEvent(link);
    }
}

void TextField::onPress(Event& event)
{
    endPressedLink();
    if (const auto* mouse = event.as<MouseEvent>(); mouse && event.target() == this) {
        pressedAnchor_ = anchorAt(globalToLocal(mouse->stagePoint()));
        pressPoint_ = mouse->stagePoint();
        if (!pressedAnchor_.isEmpty())
            watchPressedLink();
    }
    if (type_ == TextFieldType::Input)
        setFocus();
}

void TextField::watchPressedLink()
{
    Stage* s = stage();
    if (!s)
        return;
    // Moves and the release may land anywhere on the stage: capture hears those
    // below it, the target phase those on the stage itself.
    auto moved = [this](Event& e) {
        if (const auto* mouse = e.as<MouseEvent>()) {
            const QPointF d = mouse->stagePoint() - pressPoint_;
            if (std::abs(d.x()) > TAP_SLOP || std::abs(d.y()) > TAP_SLOP)
                pressMoved_ = true;
        }
    };
    for (const bool capture : {true, false})
        s->addEventListener(MouseEvent::MOUSE_MOVE, moved, ListenerOptions {lifeRef(), 0, capture});
}

void TextField::endPressedLink()
{
    if (!pressedAnchor_.isEmpty()) {
        if (Stage* s = stage())
            s->removeEventListeners(MouseEvent::MOUSE_MOVE, lifeRef());
    }
    pressedAnchor_.clear();
    pressMoved_ = false;
}

bool TextField::hasFocus() const
{
    return focusedField().lock().get() == this;
}

void TextField::setFocus()
{
    if (hasFocus() || type_ != TextFieldType::Input)
        return;
    if (auto previous = focusedField().lock())
        previous->clearFocus();
    auto self = std::static_pointer_cast<TextField>(sharedSelf());
    focusedField() = self;
    // A press anywhere else on the stage takes the focus away.
    if (Stage* s = stage()) {
        std::weak_ptr<TextField> weak = self;
        auto pressed = [weak](Event& e) {
            if (auto field = weak.lock(); field && e.target() != field.get())
                field->clearFocus();
        };
        // Capture hears presses on everything below the stage, the target
        // phase those on the stage itself.
        s->addEventListener(MouseEvent::MOUSE_DOWN, pressed, ListenerOptions {lifeRef(), 0, true});
        s->addEventListener(MouseEvent::MOUSE_DOWN, pressed, ListenerOptions {lifeRef(), 0, false});
    }
    FocusEvent in(FocusEvent::FOCUS_IN);
    dispatchEvent(in);
}

void TextField::clearFocus()
{
    if (!hasFocus())
        return;
    focusedField().reset();
    if (Stage* s = stage())
        s->removeEventListeners(MouseEvent::MOUSE_DOWN, lifeRef());
    FocusEvent out(FocusEvent::FOCUS_OUT);
    dispatchEvent(out);
}

bool TextField::typeText(const QString& typed)
{
    if (type_ != TextFieldType::Input || !hasFocus() || typed.isEmpty())
        return false;
    QString add = typed;
    if (!multiline_)
        add.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    const int room = maxChars_ > 0 ? maxChars_ - length() : static_cast<int>(add.size());
    if (room <= 0)
        return false;
    add.truncate(room);
    if (add.isEmpty())
        return false;
    source_ = text() + add;
    sourceIsHtml_ = false;
    rebuild();
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
    return true;
}

} // namespace platform
