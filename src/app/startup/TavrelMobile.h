#pragma once

#include "app/shell/View.h"
#include "app/startup/StartOptions.h"
#include "platform/display/Sprite.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace platform {
class Event;
}

namespace app {

// The app's root display object, which the host puts on the stage. Once it is
// on the stage it sets the two flags, then, when the stage has its size,
// makes and initialises the data model, builds the shell with the screen's
// short and long side and sets sine in-out as the tweens' default ease; the
// shell asks for the start-up page 0.5 s later.
//
// The host sizes the stage before the app starts: with a size already there
// the start goes on at once, else it waits for the stage's first "resize"
// (the listener goes after that call). The host binds the page and popup
// classes before the main object is made.
//
// The menu key does nothing until the start-up page has asked for the first
// page: the settings page opened during the start would destroy the start-up
// page before its wait ends (so the start would never complete) and could
// write the settings file before it was read.
//
// The main object belongs to the running runtime like every singleton of the
// core: getInstance answers the object of this runtime (none before it is
// made), and the runtime keeps it until it ends.
class TavrelMobile : public platform::Sprite {
public:
    // Set to true during the start and never changed: the content is brought
    // up to date at every start and the start-up page shows its log.
    inline static bool isDebugMode = false;
    // Set to false during the start and never changed.
    inline static bool isPreview = false;

    explicit TavrelMobile(StartOptions options = {});
    ~TavrelMobile() override;
    void postConstruct();

    static std::shared_ptr<TavrelMobile> getInstance();

    // The shell, once built.
    const ViewPtr& view() const { return view_; }
    const StartOptions& startOptions() const { return options_; }

    // The first page after the start-up page: the start option's page and data
    // if one is set and its needs are met, else "PLANET_NAVI" once "WELCOME"
    // is hidden, else "WELCOME". A start page lacking a need is asked for
    // once that first page has entered, as a tap would: the router refuses it
    // with its alert over the first page.
    struct PageRequest {
        QString id;
        std::optional<QVariantMap> data;
    };
    PageRequest firstPage() const;
    // The start-up page asks for the first page: from now on the menu key
    // works, and the start option's popup and side menu open once that page
    // has entered (the menu, as a tap on its button, once no popup is shown).
    void onFirstPageRequested();
    bool firstPageRequested() const { return firstPageRequested_; }

private:
    void onAddedToStage();
    void start();
    void onKeyDown(platform::Event& event);
    void openStartExtras(const QString& pageId);
    void openMenuWhenFree();
    // The start option's page lacks a need (GPS fix, sensor, camera) now.
    bool startPageRefused() const;

    StartOptions options_;
    ViewPtr view_;
    bool started_ = false;
    bool firstPageRequested_ = false;
    platform::ListenerId enterListener_ = 0;
    platform::ListenerId menuWaitListener_ = 0;
    // The refused start page is asked for once the first page has entered.
    bool askForStartPage_ = false;
};

using TavrelMobilePtr = std::shared_ptr<TavrelMobile>;

} // namespace app
