#include "DemoStage.h"

#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

void buildDemoStage(Runtime& runtime)
{
    Stage& stage = runtime.stage();
    const double w = stage.stageWidth(), h = stage.stageHeight();

    auto background = create<Shape>();
    background->graphics().beginFill(0x1B2631);
    background->graphics().drawRect(0, 0, w, h);
    stage.addChild(background);

    auto card = create<Sprite>();
    card->graphics().beginFill(0x2E4053);
    card->graphics().lineStyle(2, 0x5DADE2);
    card->graphics().drawRoundRect(0, 0, w - 80, 220, 30);
    card->setX(40);
    card->setY(120);
    stage.addChild(card);

    for (int i = 0; i < 3; ++i) {
        auto dot = create<Shape>();
        const std::uint32_t colors[] = {0xF39C12, 0xFFFFFF, 0x5DADE2};
        dot->graphics().beginFill(colors[i]);
        dot->graphics().drawCircle(0, 0, 30);
        dot->setX(110 + i * 100.0);
        dot->setY(110);
        card->addChild(dot);
    }

    // The station's dot slides across and fades in.
    auto iss = create<Shape>();
    iss->graphics().beginFill(0xF39C12);
    iss->graphics().drawCircle(0, 0, 16);
    iss->setX(60);
    iss->setY(h * 0.6);
    iss->setAlpha(0);
    stage.addChild(iss);
    runtime.tweens().to(*iss, 1.0, {{QStringLiteral("x"), w - 60}, {QStringLiteral("autoAlpha"), 1}});
}
