#pragma once

#include "app/widgets/TextItem.h"

#include <memory>

namespace app {

// A single-line text input: a text box whose field is an input field with
// plain text (no style sheet, no HTML, no style-id wrapping) in the style's
// input text format, a small drop shadow and the character limit maxChars
// (0: none). Like every text box it builds a new field at each layout and
// puts the box's own text into it, so typed text not written back with
// setText is lost at the next layout.
//
// The box is padded (P left and right, P / 2 above and below) and its field
// stands vertically in the inner box as childAlignV says ("MIDDLE" unless
// told). The field's "focusIn" and "focusOut" are sent on from the box itself.
class TextInputItem : public TextItem {
public:
    explicit TextInputItem(QString text = QString(), const toolkit::SizeInput& width = QStringLiteral("100%"),
                           const QString& childAlignH = QStringLiteral("LEFT"),
                           const QString& childAlignV = QStringLiteral("MIDDLE"));
    ~TextInputItem() override;

    // The field's current text; empty without a field.
    QString inputText();

    int maxChars() const { return maxChars_; }
    // Stores the limit and rebuilds the field, so it applies at once.
    void setMaxChars(int limit);

    // Lays the box out and places its field as childAlignV says.
    void updateLayout() override;
    void die() override;

protected:
    platform::TextFieldPtr newTextField() override;
    // An input field holds what the user typed: every layout pass builds it anew.
    bool keepsShownField() const override { return false; }
    platform::TextFieldPtr createTf() override;
    void initTf(platform::TextField& field) override;
    void setTextInto(platform::TextField& field, bool measuring) override;

private:
    void forgetField();

    int maxChars_ = 0;
    std::weak_ptr<platform::TextField> listenedField_;
    platform::ListenerId focusInListener_ = 0;
    platform::ListenerId focusOutListener_ = 0;
};

using TextInputItemPtr = std::shared_ptr<TextInputItem>;

} // namespace app
