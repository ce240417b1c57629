#pragma once

#include "app/shell/SkinButton.h"

#include <QString>

namespace app {

// The blue push button of pages and popups: 4 padding units high on the blue
// button skin, showing either an icon (a named graphic with a small drop
// shadow, centred at its own size) or a single-line caption in ".blueBt".
// A press while enabled shows the pressed look until the finger is lifted
// anywhere. Disabling dims the caption or icon to 0.4 and stops the pressed
// look; it does not stop the click: users test `enabled` themselves.
class BlueButton : public SkinButton {
public:
    // icon: the name of a named graphic, or none (empty) for a caption button.
    explicit BlueButton(const toolkit::SizeInput& width, QString caption = QString(), QString icon = QString());
    ~BlueButton() override;

protected:
    void initDisplayList() override;

private:
    QString icon_;
};

using BlueButtonPtr = std::shared_ptr<BlueButton>;

} // namespace app
