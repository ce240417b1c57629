#include "app/startup/CoreClasses.h"
#include "app/startup/StartOptions.h"
#include "app/startup/TavrelMobile.h"
#include "content/ContentClasses.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/host/Host.h"
#include "sky/SkyClasses.h"

namespace {

// Each library binds its pages and popups before the model and the shell are
// made; records still unbound show a placeholder page (or the popup base).
void bindClasses()
{
    app::CoreClasses::bind();
    sky::SkyClasses::bind();
    content::ContentClasses::bind();
}

app::StartOptions startOptions(const platform::HostOptions& options)
{
    app::StartOptions start;
    start.pageId = options.startPage;
    if (!options.startNavData.isEmpty())
        start.navData = options.startNavData;
    start.popupId = options.startPopup;
    start.openMenu = options.openMenu;
    return start;
}

} // namespace

int main(int argc, char** argv)
{
    return platform::Host::main(
        argc, argv,
        [](platform::Runtime& runtime, const platform::HostOptions& options) {
            bindClasses();
            auto main = platform::create<app::TavrelMobile>(startOptions(options));
            runtime.stage().addChild(main);
        },
        [](const platform::HostOptions& options) {
            return app::CoreClasses::checkStartIds(options.startPage, options.startPopup);
        });
}
