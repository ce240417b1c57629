#include "app/data/Model.h"

#include "app/data/Cache.h"
#include "app/data/GpsData.h"
#include "app/data/Iss.h"
#include "app/data/UserData.h"
#include "app/nav/NavRouter.h"
#include "app/services/CheckConnection.h"
#include "app/services/ServiceAddresses.h"
#include "app/services/TleService.h"
#include "app/style/StyleDefinition.h"
#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/io/Config.h"
#include "platform/io/Directory.h"
#include "toolkit/data/LogEvent.h"

namespace app {

namespace {
std::weak_ptr<Model>& instance()
{
    static std::weak_ptr<Model> model;
    return model;
}
} // namespace

Model::Model() = default;

Model::~Model() = default;

Model& Model::getInstance()
{
    if (std::shared_ptr<Model> model = instance().lock())
        return *model;
    platform::Runtime& runtime = platform::Runtime::instance();
    std::shared_ptr<Model> model(new Model());
    runtime.attach(model);
    instance() = model;
    return *model;
}

void Model::init(platform::StagePtr stage)
{
    if (initialised_)
        throw platform::Error(QStringLiteral("[Model] init runs once"));
    if (!stage)
        throw platform::Error(QStringLiteral("[Model] init needs the stage"));
    stage_ = std::move(stage);
    deviceInfo_ = std::make_shared<toolkit::DeviceInfo>(stage_);
    styleDef_ = std::make_unique<StyleDefinition>(deviceInfo_);
    sunSliderIndex_ = 0;
    userData_ = std::make_shared<UserData>();
    gpsData_ = std::make_shared<GpsData>();
    userData_->setGpsData(gpsData_);
    // The ISS state asks the bridge, so the bridge is made with it (it has no side effects).
    astroLib_ = std::make_shared<astro::AstroLibExtensionInterface>();
    iss_ = std::make_shared<Iss>(userData_, astroLib_);
    // Services on one host share a monitored address, which is watched once.
    checkConnection_ = CheckConnection::getInstance();
    for (const QString& address : ServiceAddresses::monitored(platform::Config::forRuntime()))
        checkConnection_->addURL(address);
    gpsData_->addEventListener(platform::Event::CHANGE,
                               [this](platform::Event&) {
                                   if (const auto& coords = gpsData_->currentCoords())
                                       userData_->saveCurrentGpsCoords(coords->lat, coords->lng);
                               },
                               {lifetime_.ref()});
    dispatcher_ = std::make_shared<platform::EventDispatcher>();
    stars_.load(platform::Directory::install());
    initialised_ = true;
}

void Model::requireInit() const
{
    if (!initialised_)
        throw platform::Error(QStringLiteral("[Model] used before init"));
}

toolkit::DeviceInfo& Model::deviceInfo()
{
    requireInit();
    return *deviceInfo_;
}

StyleDefinition& Model::styleDef()
{
    requireInit();
    return *styleDef_;
}

UserData& Model::userData()
{
    requireInit();
    return *userData_;
}

GpsData& Model::gpsData()
{
    requireInit();
    return *gpsData_;
}

Iss& Model::iss()
{
    requireInit();
    return *iss_;
}

astro::AstroLibExtensionInterface& Model::astroLib()
{
    requireInit();
    return *astroLib_;
}

CheckConnection& Model::checkConnection()
{
    requireInit();
    return *checkConnection_;
}

void Model::connect()
{
    requireInit();
    if (cache_)
        throw platform::Error(QStringLiteral("[Model] connect runs once"));
    const platform::Config config = platform::Config::forRuntime();
    std::shared_ptr<UserData> userData = userData_;
    cache_ =
        std::make_shared<Cache>(ServiceAddresses::contentStatus(config),
                                Cache::CheckTime {[userData] { return userData->lastCheckForUpdates(); },
                                                  [userData](double ms) { userData->setLastCheckForUpdates(ms); }});
    tleService_ = std::make_shared<TleService>(
        ServiceAddresses::orbitElements(config), [userData](const QString& tle) { userData->setIssTle(tle); },
        TleService::RequestTime {[userData] { return userData->lastTleRequest(); },
                                 [userData](double ms) { userData->setLastTleRequest(ms); }});
}

void Model::initialLoad()
{
    requireInit();
    if (!cache_)
        throw platform::Error(QStringLiteral("[Model] initialLoad needs connect"));
    if (initialLoadDone_)
        throw platform::Error(QStringLiteral("[Model] initialLoad runs once"));
    initialLoadDone_ = true;

    const bool hasSettings = userData_->load();
    const bool hasCache = cache_->load();
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("Ja") : QStringLiteral("Nein"); };
    toolkit::LogEvent settingsLine(QStringLiteral("Sind Einstellungen vorhanden? <b><span class='blue'>") +
                                   yesNo(hasSettings) + QStringLiteral("</span></b>"));
    dispatcher_->dispatchEvent(settingsLine);
    toolkit::LogEvent cacheLine(QStringLiteral("<br>Ist Cache vorhanden? <b><span class='blue'>") + yesNo(hasCache) +
                                QStringLiteral("</span></b>"));
    dispatcher_->dispatchEvent(cacheLine);

    updateTle();
    gpsData_->setEnabledByUser(userData_->enableGeolocation());

    const double interval = debugMode_ ? 0.0 : REFRESH_INTERVAL_MS;
    if (cache_->itsTimeForAnUpdate(interval)) {
        updateContents(false);
    } else {
        platform::Event done(INITIAL_LOAD_COMPLETE);
        dispatcher_->dispatchEvent(done);
    }
}

void Model::updateContents(bool reportSuccess)
{
    requireInit();
    if (!cache_)
        throw platform::Error(QStringLiteral("[Model] updateContents needs connect"));
    // One sync at a time: a second wish only adds its report.
    reportUpdateSuccess_ = reportUpdateSuccess_ || reportSuccess;
    if (updatingContents_)
        return;
    updatingContents_ = true;
    reportUpdateSuccess_ = reportSuccess;

    platform::ListenerOptions options;
    options.owner = lifetime_.ref();
    cacheListeners_.push_back(cache_->addEventListener(
        toolkit::LogEvent::LOG,
        [this](platform::Event& event) {
            if (const auto* line = event.as<toolkit::LogEvent>()) {
                toolkit::LogEvent forwarded(line->msg(), line->data());
                dispatcher_->dispatchEvent(forwarded);
            }
        },
        options));
    cacheListeners_.push_back(cache_->addEventListener(
        Cache::UPDATE_COMPLETE, [this](platform::Event&) { onContentsUpdated(true); }, options));
    cacheListeners_.push_back(cache_->addEventListener(
        Cache::UPDATE_ERROR, [this](platform::Event&) { onContentsUpdated(false); }, options));
    cache_->checkForUpdates();
}

void Model::stopListeningToCache()
{
    if (cache_)
        for (const platform::ListenerId id : cacheListeners_)
            cache_->removeEventListener(id);
    cacheListeners_.clear();
}

void Model::onContentsUpdated(bool success)
{
    stopListeningToCache();
    const bool report = reportUpdateSuccess_;
    updatingContents_ = false;
    reportUpdateSuccess_ = false;
    if (!success)
        NavRouter::getInstance().alert(UPDATE_FAILED_TEXT);
    else if (report)
        NavRouter::getInstance().alert(UPDATE_DONE_TEXT);
    platform::Event done(INITIAL_LOAD_COMPLETE);
    dispatcher_->dispatchEvent(done);
}

void Model::resetUserData()
{
    userData().reset();
    NavRouter::getInstance().alert(RESET_TEXT, QStringLiteral("SETTINGS"));
}

void Model::updateTle()
{
    if (tleService_)
        tleService_->startRequest();
}

std::optional<CachedContentVO> Model::getContent(const QString& uid) const
{
    return cache_ ? cache_->getContentBySrc(uid) : std::nullopt;
}

std::optional<CachedContentVO> Model::getSpecialRandomContent(const QStringList& excludedUids) const
{
    return cache_ ? cache_->getSpecialRandomContent(excludedUids) : std::nullopt;
}

platform::EventDispatcher& Model::dispatcher()
{
    requireInit();
    return *dispatcher_;
}

const std::vector<astro::HeavenlyBody>& Model::bodyLib()
{
    requireInit();
    return stars_.bodyLib();
}

const platform::StagePtr& Model::stage()
{
    requireInit();
    return stage_;
}

int Model::sunSliderIndex()
{
    requireInit();
    return sunSliderIndex_;
}

void Model::setSunSliderIndex(int index)
{
    requireInit();
    sunSliderIndex_ = index;
}

std::optional<StarVO> Model::getStarVOByNameOV(const QString& key)
{
    requireInit();
    return stars_.getStarVOByNameOV(key);
}

StarVO Model::getStarVOByXML(const platform::XmlElement& record)
{
    return StarLibrary::getStarVOByXML(record);
}

std::vector<StarVO> Model::getStarVOArray(int from, int to)
{
    requireInit();
    return stars_.getStarVOArray(from, to);
}

int Model::getStarsLength()
{
    requireInit();
    return stars_.getStarsLength();
}

std::vector<astro::HeavenlyBody> Model::getStarsOVSelection(const std::vector<StarVO>& records,
                                                            const std::vector<astro::HeavenlyBody>& bodies)
{
    return StarLibrary::getStarsOVSelection(records, bodies);
}

} // namespace app
