#pragma once

#include "app/data/Model.h"
#include "app/fixtures/RecordPage.h"
#include "app/nav/NavRouter.h"
#include "app/nav/Pages.h"
#include "app/pages/PageBase.h"
#include "app/pages/PageStack.h"
#include "app/pages/PopupStack.h"
#include "app/popups/PopupBase.h"
#include "app/records/PageVO.h"
#include "app/records/PopupClass.h"
#include "app/shell/View.h"
#include "platform/display/Create.h"
#include "support/RuntimeTest.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace apptest {

// What happened when: the test pages and the fixture write into one log.
struct TimeLog {
    struct Entry {
        double ms;
        QString what;
    };
    std::vector<Entry> entries;

    void add(const QString& what);
    // The time of the first entry with the text (-1 when none).
    double at(const QString& what) const;
    QStringList texts() const;
    int count(const QString& what) const;
};

TimeLog& timeLog();

// A page that writes its hooks into the log ("create ID", "fadeInStart ID", ...).
// Each N is a class of its own, so each bound record finds its own page.
template <int N>
class TestPage : public app::PageBase {
public:
    void createPageContent(const std::optional<QVariantMap>& data) override
    {
        navData = data;
        timeLog().add(QStringLiteral("create ") + pageId());
    }
    void destructPageContent() override { timeLog().add(QStringLiteral("destruct ") + pageId()); }
    void onFadeInStart() override
    {
        PageBase::onFadeInStart();
        timeLog().add(QStringLiteral("fadeInStart ") + pageId());
    }
    void onFadeInComplete() override { timeLog().add(QStringLiteral("fadeInComplete ") + pageId()); }
    void onFadeOutStart() override
    {
        PageBase::onFadeOutStart();
        timeLog().add(QStringLiteral("fadeOutStart ") + pageId());
    }
    void onFadeOutComplete() override
    {
        PageBase::onFadeOutComplete();
        timeLog().add(QStringLiteral("fadeOutComplete ") + pageId());
    }

    std::optional<QVariantMap> navData;
};

// A popup that keeps its navigation data (bound to the alert and the confirmation).
class RecordingPopup : public app::PopupBase {
public:
    void createPopupContent(const std::optional<QVariantMap>& data) override
    {
        navData = data;
        timeLog().add(QStringLiteral("popup ") + data.value_or(QVariantMap()).value(QStringLiteral("msg")).toString());
        PopupBase::createPopupContent(data);
    }
    std::optional<QVariantMap> navData;
};

// A runtime with the app's model (initialised) and the shell (640 x 920) on the stage;
// some records bound to test pages: "PLANET_NAVI", "TEASER", "CONTENT",
// "SETTINGS", "WELCOME". The other records show a RecordPage.
class ShellTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Binds the record of the id to the page class T.
    template <class T>
    void bind(const QString& id);

    app::NavRouter& router() { return app::NavRouter::getInstance(); }
    app::PageStack& pageStack() { return *view->mainView()->pageStack(); }
    app::PopupStack& popupStack() { return *view->mainView()->popupStack(); }
    // Advances the clock until the page stack is idle and no request waits.
    void settle(double maxMs = 5000.0);
    // navToPage, then settle.
    void open(const QString& id, const std::optional<QVariantMap>& data = std::nullopt, bool backwards = false);

    platform::RuntimeOptions options() const override;
    // Stand-ins of the runtime: none unless a test class says so.
    virtual platform::DeviceStandIns standIns() const { return {}; }
    virtual std::optional<std::pair<double, double>> fixedLocation() const { return std::nullopt; }
    // The message of the alert or confirmation shown, or empty.
    QString shownMessage();

    virtual double shortSide() const { return 640.0; }
    virtual double longSide() const { return 920.0; }

    app::ViewPtr view;

    // The record of the id.
    static const app::PageVO& record(const QString& id);

private:
    RecordPages recordPages_;
    QStringList boundClasses_;
    QStringList boundPopups_;
};

template <class T>
void ShellTest::bind(const QString& id)
{
    const QString name = record(id).pageClass().name();
    app::PageClass::bind(name, app::PageClass::of<T>());
    boundClasses_.append(name);
}

} // namespace apptest
