/*
 * Builds the helper's pages and models in the constructor, then steers between them with
 * defaultNext and the handlers given to pages and modules. Parts whose feature is off stay null,
 * and later code tests those pointers before using them. Choices stay in the models and the
 * controller fields until canFinish has passed the fixture limits and the controller check;
 * choices() then gathers them. Creation order matters, because the cloud module and the
 * checkpoints use pages made before them. Addresses typed for a controller reach the node network
 * at once and are taken back in the destructor unless the helper was accepted.
 */
#include "helpers/new_project/new_project_helper.h"

#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/vesko_preferences.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_device_discovery.h"
#include "fixture_library/fixture_library.h"
#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/choose_city_helper_page.h"
#include "helpers/cloud_connection_helper_module.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/new_project/new_project_controller_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/select_fixture_models_page.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"
#include "helpers/set_location_helper_menu_page.h"
#include "model/core/gui_feature_ids.h"
#include "model/programming/fixture_model.h"
#include "models/checkable_device_model.h"
#include "models/fixture_model_helper_model.h"
#include "models/new_project_background_element_model.h"
#include "node_network/node_controller.h"
#include "operations/fixture_model_import.h"
#include "pellin_core/settings/preferences.h"
#include "pellin_widgets/input/host_validators.h"
#include "plan/edit_background_element_scene.h"
#include "property_models/background_element_property_model.h"
#include "property_models/location_property_model.h"
#include "property_models/new_project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "scheduling/astro/location_data.h"
#include "style/overlay_host_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QSet>

#include <algorithm>

namespace {

using Nav = HelperNavigation;

// The functions every project has; the fixture types' own come on top.
const QStringList& standardFunctionNames()
{
    // Built once, on first use. countFunctions removes these names by exact, case-sensitive match,
    // so a name spelt differently counts as an extra function.
    static const QStringList names{
        QStringLiteral("Intensity"),     QStringLiteral("Cyan"),           QStringLiteral("Magenta"),
        QStringLiteral("Yellow"),        QStringLiteral("Colour Temperature"), QStringLiteral("Amber"),
        QStringLiteral("White"),         QStringLiteral("Strobe"),         QStringLiteral("Pan"),
        QStringLiteral("Tilt"),          QStringLiteral("Colour"),         QStringLiteral("Colour Mode"),
        QStringLiteral("Colour 2"),      QStringLiteral("Colour Mode 2"),  QStringLiteral("Gobo Mode"),
        QStringLiteral("Gobo"),          QStringLiteral("Gobo <> Mode"),   QStringLiteral("Gobo <>"),
        QStringLiteral("Gobo Mode 2"),   QStringLiteral("Gobo 2"),         QStringLiteral("Gobo <> Mode 2"),
        QStringLiteral("Gobo <> 2"),     QStringLiteral("Iris"),           QStringLiteral("Warm White"),
        QStringLiteral("Cool White"),    QStringLiteral("Hue"),            QStringLiteral("Saturation"),
        QStringLiteral("Brightness"),
    };
    return names;
}

const FixtureModel* definitionOf(const FixtureLibrary& library, const GlobalFixtureModelKey& key)
{
    // The key holds either a library key or a uuid. Callers must allow for a null result;
    // countFunctions skips such a type.
    return key.isKey() ? library.findDefinition(key.key()) : library.getFixtureModel(key.uuid());
}

bool isFeatureOn(const GuiFeatures& features, GuiFeature feature)
{
    // Any state other than Disabled counts as on.
    return features.getState(feature) != GuiFeatures::Disabled;
}

Pellin::LengthUnit storedUnit(const QVariant& value)
{
    // The value may hold the enum itself or a plain number, and saveCanvasDefaults writes an int.
    // As unsigned, a negative int becomes a very large number, so the one upper bound below
    // rejects it too.
    const unsigned number = value.metaType() == QMetaType::fromType<Pellin::LengthUnit>()
                                ? unsigned(value.value<Pellin::LengthUnit>())
                                : value.toUInt();
    // A stored number outside the units falls back to none.
    return number <= unsigned(Pellin::LengthUnit::Inches) ? Pellin::LengthUnit(number) : Pellin::LengthUnit::None;
}

} // namespace

// Read when the fixture module is created and written in canFinish. With another value here, the
// selection remembered so far would no longer be found.
const char* const NewProjectHelper::fixtureSettingsGroup = "NewProject/Fixtures/";

NewProjectHelper::NewProjectHelper(const NewProjectHelperServices& services, DialogService& dialogs, QWidget* parent)
    : HelperWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("newProjectHelper"));
    // The defaults must be in place before any part is built, since the Remote Site and Scheduling
    // decisions and the fixture module all read m_features.
    m_services.flavour.applyFeatureDefaults(m_features);
    // Left null, m_cloudConnection switches off the whole cloud part: createCloudConnectionModule
    // returns early and m_cloud stays null.
    if (isFeatureOn(m_features, GuiFeatureIds::RemoteSite) && m_services.providers)
        m_cloudConnection = std::make_shared<CloudConnection>();
    createProfilePage();
    createFixtureModelModule();
    createCanvasPages(dialogs);
    createLocationPages();
    createControllerPages();
    createCloudConnectionModule();
    retranslate();
    // Checkpoints hold pointers to pages, so the pages have to exist by now.
    initialiseCheckpoints();
    loadCanvasDefaults();
    connect(this, &HelperWidget::pageChanged, this, [this](HelperPageId id) {
        // An image edit left unfinished never reaches the list.
        if (id == CanvasPage || id == BackgroundsPage)
            m_backgrounds->cancelEdit();
    });
    styleChanged();
}

// With no typed address this helper never changed the network's list, so there is nothing to put
// back. After an accepted run the addresses stay in force, and choices() passes them on to the new
// project.
NewProjectHelper::~NewProjectHelper()
{
    // Not taken into a project: the network looks where it looked before.
    if (!m_soughtAddresses.isEmpty() && result() != QDialog::Accepted)
        m_services.nodes.setDirectConnectAddresses(m_services.directConnectAddresses);
    // The discovery follows the connection it was given.
    m_cloudDiscovery.reset();
}

void NewProjectHelper::createProfilePage()
{
    m_profile = new ProjectProfilePropertyModel(this);
    m_profilePage = new ProjectProfilePropertiesPage(*this, *m_profile);
    // This is the first page, so it offers no Back.
    m_profilePage->setButtonMask(Nav::Next | Nav::Finish | Nav::Cancel);
    addPage(ProfilePage, m_profilePage);
}

void NewProjectHelper::createFixtureModelModule()
{
    m_fixtures = new FixtureModelHelperModule(*this, m_services.fixtureTypes, false, m_features);
    m_fixtures->selection().loadFromSettings(QString::fromLatin1(fixtureSettingsGroup));
    // The selection page belongs to the module and not to the Page enum, so the step on to the
    // canvas is given as a handler instead of a case in defaultNext.
    m_fixtures->setSelectionNextHandler([this] { goToPage(CanvasPage); });
}

void NewProjectHelper::createCanvasPages(DialogService& dialogs)
{
    // The models build on one another: the image properties need the canvas, and both the image
    // list and the edit scene need the image properties. This fixes the order of creation.
    m_canvas = new NewProjectCanvasPropertyModel(this);
    m_imageProperties = new BackgroundElementPropertyModel(*m_canvas, this);
    m_backgrounds = new NewProjectBackgroundElementModel(*m_imageProperties, this);
    // The connection made in connectCanvasPages passes on later size changes only, so the size the
    // canvas starts with is copied here.
    m_backgrounds->setCanvasSize(m_canvas->value(CanvasPropertyModel::Size).toSize());
    m_canvas->setBackgroundModel(m_backgrounds);
    m_editScene = new EditBackgroundElementScene(*m_imageProperties, this);

    m_canvasPage = new CanvasPropertiesHelperPage(*this, *m_canvas, *m_backgrounds);
    m_canvasPage->setButtonMask(Nav::Back | Nav::Next | Nav::Finish | Nav::Cancel);
    m_backgroundsPage = new CanvasBackgroundsHelperPage(*this, *m_canvas, *m_backgrounds);
    m_backgroundsPage->setButtonMask(Nav::Back | Nav::Next | Nav::Finish | Nav::Cancel);
    m_browsePage = new BrowseForCanvasImageHelperPage(dialogs, *this, *m_imageProperties, m_services.settings);
    m_browsePage->setButtonMask(Nav::Next | Nav::Cancel);
    m_scalePage = new SetImageScaleHelperPage(*this, *m_canvas, *m_imageProperties, *m_editScene);
    m_scalePage->setButtonMask(Nav::Back | Nav::Next | Nav::Cancel);
    m_cropPage = new SetImageClipRectHelperPage(*this, *m_imageProperties, *m_editScene);
    m_cropPage->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    addPage(CanvasPage, m_canvasPage);
    addPage(BackgroundsPage, m_backgroundsPage);
    addPage(BrowsePage, m_browsePage);
    addPage(ScalePage, m_scalePage);
    addPage(CropPage, m_cropPage);
    // The casts give the braced list a single element type; with three different pointer types the
    // loop would not compile.
    for (HelperPage* page : {static_cast<HelperPage*>(m_browsePage), static_cast<HelperPage*>(m_scalePage),
                             static_cast<HelperPage*>(m_cropPage)}) {
        page->flags |= HelperPageFlag::LockCheckpoints;
        page->setCancelHandler([this] { return leaveImagePages(); });
    }
    // "Commit" adds the image and stays open for the next one.
    m_cropPage->setFinishHandler([this] {
        // The commit must come before the page change, because the pageChanged handler cancels any
        // edit still open when BackgroundsPage is reached. If commitEdit refuses, the crop page
        // stays in front. False is returned either way, so that Finish on this page does not close
        // the whole helper.
        if (m_backgrounds->commitEdit())
            goBackToPage(BackgroundsPage);
        return false;
    });
    connectCanvasPages();
}

void NewProjectHelper::connectCanvasPages()
{
    connect(m_backgrounds, &BackgroundElementModel::editStarted, this, &NewProjectHelper::onEditStarted);
    connect(m_backgrounds->editBackgroundAction(), &QAction::triggered, this, [this] { goToPage(BackgroundsPage); });
    // Fitting the canvas to its images is offered only while there is at least one image.
    connect(m_backgrounds, &BackgroundElementModel::elementsChanged, this,
            [this] { m_canvas->setFitOffered(m_backgrounds->elementCount() != 0); });
    connect(m_canvas, &AbstractPropertyModel::valueChanged, this, [this](unsigned id, const QVariant& value) {
        if (id == CanvasPropertyModel::Size)
            m_backgrounds->setCanvasSize(value.toSize());
    });
    // No elementsChanged signal has arrived through the new connection yet, so the state for an
    // empty list is set by hand.
    m_canvas->setFitOffered(false);
}

void NewProjectHelper::onEditStarted()
{
    // Leaving the image pages leads back to the list of images.
    if (m_backgrounds->elementCount() != 0)
        goToPage(BrowsePage);
    else
        goToPages({BackgroundsPage, BrowsePage});
}

bool NewProjectHelper::leaveImagePages()
{
    // Giving up the first image leaves an empty list with nothing to show, so the way back then
    // skips it and leads to the canvas. Arriving at either page cancels the edit through the
    // pageChanged handler. The false result makes Cancel leave the image pages and not the helper.
    goBackToPage(m_backgrounds->elementCount() != 0 ? BackgroundsPage : CanvasPage);
    return false;
}

void NewProjectHelper::createLocationPages()
{
    // Without scheduling m_location and its three pages stay null. initialiseCheckpoints,
    // retranslate, defaultNext and choices test for this, and new code using them must do the
    // same.
    if (!isFeatureOn(m_features, GuiFeatureIds::Scheduling))
        return;
    m_location = new LocationPropertyModel(m_services.cities, this);
    m_locationMenu = new SetLocationHelperMenuPage(*this, *m_location);
    m_locationMenu->setButtonMask(Nav::Back | Nav::Next | Nav::Finish | Nav::Cancel);
    m_cityPage = new ChooseCityHelperPage(*this, m_services.cities);
    m_cityPage->setButtonMask(Nav::Back | Nav::Next | Nav::Finish | Nav::Cancel);
    m_locationPage = new LocationPropertiesHelperPage(*this, m_services.zones, *m_location);
    m_locationPage->setButtonMask(Nav::Back | Nav::Next | Nav::Finish | Nav::Cancel);
    addPage(LocationMenuPage, m_locationMenu);
    addPage(CityPage, m_cityPage);
    addPage(LocationPage, m_locationPage);
    connect(m_locationMenu, &HelperMenuPage::activated, this, [this](const QVariant& value) {
        // The type is checked first because value() on a variant of another type gives a default
        // Option, which could pass for a real choice.
        if (value.metaType() != QMetaType::fromType<SetLocationHelperMenuPage::Option>())
            return;
        switch (value.value<SetLocationHelperMenuPage::Option>()) {
        case SetLocationHelperMenuPage::ChooseCity: goToPage(CityPage); break;
        case SetLocationHelperMenuPage::CustomLocation: goToPage(LocationPage); break;
        }
    });
    connect(m_cityPage, &ChooseCityHelperPage::citySelected, this, [this](const LocationData& data) {
        // The model is filled before the page is shown, so LocationPage opens on the chosen city
        // and the user can still adjust it.
        m_location->setLocation(data);
        goToPage(LocationPage);
    });
}

void NewProjectHelper::createControllerPages()
{
    m_devicePage = new NewProjectControllerPage(*this, m_services.nodes, m_services.beacon, m_services.devices);
    m_devicePage->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    if (m_cloudConnection)
        m_devicePage->setCloudConnection(m_cloudConnection);
    addPage(DevicePage, m_devicePage);
    connect(m_devicePage, &DiscoveredDeviceHelperPage::deviceChanged, this, &NewProjectHelper::setController);
    // Both this handler and setController read m_prepare when they run, not when they are
    // connected. It is created further down, so no device may be announced before this function
    // has ended.
    m_devicePage->setNextHandler([this] { m_prepare->start(); });
    createAddressDialog();
    m_prepare = new PrepareControllerHelperModule(*this, m_services.nodes);
    m_prepare->setChecklistButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    // Preparation can make a chosen controller ready or unready without another deviceChanged, so
    // the buttons are brought up to date from here as well.
    connect(m_prepare, &PrepareControllerHelperModule::validityChanged, this, [this] {
        updateDevicePageButtons();
        emit validityChanged();
    });
}

void NewProjectHelper::createAddressDialog()
{
    m_devicePage->addFindDeviceButton();
    m_addressDialog = FindDevicePage::AddressInputDialog::over(m_devicePage, this, this,
                                                               [this](const QString& address) { lookAt(address); });
    connect(m_devicePage, &DiscoveredDeviceHelperPage::findDeviceRequested, this, [this] { m_addressDialog->ask(); });
    // The controller found at a typed address is chosen as the only one
    // discovery finds is.
    connect(m_devicePage->deviceModel(), &QAbstractItemModel::rowsInserted, this, [this] {
        // Rows also arrive from ordinary discovery. The choice is made here only once an address
        // has been typed, and a controller the user has already checked is kept.
        if (!m_soughtAddresses.isEmpty() && m_devicePage->checkedDevice().isNull())
            m_devicePage->selectOnlyDevice();
    });
}

void NewProjectHelper::lookAt(const QString& address)
{
    // The same address typed again is the user trying it again now.
    if (m_soughtAddresses.contains(address)) {
        m_services.nodes.searchAddressesNow();
        return;
    }
    // Another address typed after one the page said leads to no controller
    // is typed in its place, as the page asks: the one that led nowhere is
    // no longer looked for, said beside what is found, nor kept in the
    // project.
    m_soughtAddresses.removeIf(
        [this](const QString& typed) { return m_services.nodes.leadsToNoController(typed); });
    m_soughtAddresses.append(address);
    m_devicePage->setSoughtAddresses(m_soughtAddresses);
    // The list handed over is complete each time: the addresses in force before the helper opened,
    // then the typed ones. With A from before, B typed and found to lead nowhere, then C typed,
    // m_soughtAddresses goes from B to C and the network is given A and C.
    m_services.nodes.setDirectConnectAddresses(m_services.directConnectAddresses + m_soughtAddresses);
}

void NewProjectHelper::createCloudConnectionModule()
{
    if (!m_cloudConnection)
        return;
    // The constructor creates m_cloudConnection only when providers is not null, so past the check
    // above the pointer can be dereferenced.
    m_cloud = new CloudConnectionHelperModule(*this, *m_services.providers, m_services.settings);
    connect(m_devicePage, &DiscoveredControllerHelperPage::cloudConfigurationRequested, this,
            [this] { m_cloud->start(m_cloudConnection); });
    // Both return to the device list; the helper stays open.
    m_cloud->setFinishHandler([this] {
        // The connection is taken over first, so the device page already has it when it comes back
        // to the front.
        takeCloudConnection();
        goBackToPage(DevicePage);
        return false;
    });
    // takeCloudConnection is not called here, so a discovery already running is neither stopped
    // nor replaced.
    m_cloud->setCancelHandler([this] {
        goBackToPage(DevicePage);
        return false;
    });
}

void NewProjectHelper::initialiseCheckpoints()
{
    std::vector<HelperCheckpoint> checkpoints;
    // The texts are given as functions, not strings, so that tr runs when they are asked for and
    // they can follow a change of language.
    checkpoints.push_back({m_profilePage, [] { return tr("Profile"); }, [] { return tr("Set the project profile"); }});
    checkpoints.push_back({m_fixtures->selectionPage(), [] { return tr("Fixtures"); },
                           [] { return tr("Select the fixtures you are using"); }});
    checkpoints.push_back({m_canvasPage, [] { return tr("Canvas"); }, [] { return tr("Set up the canvas"); }});
    if (m_locationMenu)
        checkpoints.push_back({m_locationMenu, [] { return tr("Location"); },
                               [] { return tr("Set where the project is located"); }});
    checkpoints.push_back({m_devicePage, [] { return tr("Device"); }, [] { return tr("Select the output device"); }});
    setCheckpoints(checkpoints);
}

void NewProjectHelper::loadCanvasDefaults()
{
    const Preferences& preferences = m_services.preferences;
    m_canvas->setValue(CanvasPropertyModel::Units,
                       QVariant::fromValue(storedUnit(preferences.value(VeskoPreferences::CanvasUnits))));
    m_canvas->setValue(CanvasPropertyModel::GridVisible, preferences.value(VeskoPreferences::CanvasGridVisible).toBool());
    // A spacing that is no positive number keeps the model's own.
    bool isNumber = false;
    // For example, a stored 20 is taken over, text such as "abc" clears isNumber, and 0 or -5
    // converts but fails the test for a positive number.
    const int spacing = preferences.value(VeskoPreferences::CanvasGridSpacing).toInt(&isNumber);
    if (isNumber && spacing > 0)
        m_canvas->setValue(CanvasPropertyModel::GridSpacing, spacing);
}

void NewProjectHelper::saveCanvasDefaults()
{
    Preferences& preferences = m_services.preferences;
    preferences.setValue(VeskoPreferences::CanvasUnits,
                         int(m_canvas->value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>()));
    preferences.setValue(VeskoPreferences::CanvasGridVisible, m_canvas->value(CanvasPropertyModel::GridVisible));
    preferences.setValue(VeskoPreferences::CanvasGridSpacing, m_canvas->value(CanvasPropertyModel::GridSpacing));
}

// The null checks cover parts this run may not have, such as the location pages without scheduling
// and the cloud module without a connection.
void NewProjectHelper::retranslate()
{
    setWindowTitle(tr("Create a new project"));
    setTitle(tr("Create a new project"));
    if (m_cropPage)
        m_cropPage->setFinishButtonText(tr("Commit"));
    if (m_locationMenu)
        m_locationMenu->setNextButtonText(tr("Skip this"));
    if (m_cityPage)
        m_cityPage->setNextButtonText(tr("Custom..."));
    if (m_backgrounds)
        m_backgrounds->retranslate();
    if (m_cloud)
        m_cloud->retranslate();
    if (m_prepare)
        m_prepare->retranslate();
    HelperWidget::retranslate();
}

void NewProjectHelper::styleChanged()
{
    // This one pointer stands for all three objects used below, as createCanvasPages makes them
    // together. A style change that arrives before then is ignored; the constructor calls this
    // function again at its end.
    if (!m_backgrounds)
        return;
    m_backgrounds->updateStyle();
    m_imageProperties->updateIcons();
    m_editScene->setBackgroundBrush(palette().brush(QPalette::Current, QPalette::Base));
}

void NewProjectHelper::defaultNext(HelperPageId id)
{
    switch (id) {
    // The canvas follows the fixture selection through the handler set in
    // createFixtureModelModule.
    case ProfilePage: m_fixtures->showSelectionPage(); break;
    case CanvasPage:
    case BackgroundsPage: goToPage(m_locationMenu ? LocationMenuPage : DevicePage); break;
    case BrowsePage: {
        // A scale relates the image to real lengths, which a canvas without a unit does not have.
        // With Inches the path is browse, scale, crop; with None it is browse, crop.
        const auto unit = m_canvas->value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>();
        goToPage(unit == Pellin::LengthUnit::None ? CropPage : ScalePage);
        break;
    }
    case ScalePage: goToPage(CropPage); break;
    // Emptying the model matters when the user picked a city, came back and then skipped:
    // choices() would otherwise still hand over that city.
    case LocationMenuPage:
        // "Skip this": the project starts without a location.
        m_location->setLocation(LocationData());
        goToPage(DevicePage);
        break;
    // Next on this page is the "Custom..." button and goes on without taking a city. A chosen city
    // arrives through citySelected instead.
    case CityPage: goToPage(LocationPage); break;
    case LocationPage: goToPage(DevicePage); break;
    // DevicePage has a next handler of its own, and CropPage offers no Next.
    default: break;
    }
}

bool NewProjectHelper::controllerReady() const
{
    // An empty serial number stands for no controller, and a project may be created without one.
    // m_prepare is asked only when there is a controller to judge.
    return m_controllerSerial.isEmpty() || m_prepare->isReady();
}

HelperNavigationMask NewProjectHelper::enabledButtons() const
{
    // Finish is held back here on the device page alone. When it is pressed on another page with
    // an unready controller, checkController refuses it and leads back to this page.
    if (getCurrentPage() == m_devicePage && !controllerReady())
        return Nav::Next;
    return Nav::Next | Nav::Finish;
}

void NewProjectHelper::updateDevicePageButtons()
{
    // The device page is the last step, so Next appears only while the chosen controller still has
    // to be prepared.
    m_devicePage->setButtonMask(controllerReady() ? Nav::Back | Nav::Finish | Nav::Cancel
                                                  : Nav::Back | Nav::Next | Nav::Finish | Nav::Cancel);
}

void NewProjectHelper::setController(const NodeKey& key)
{
    // The list re-announces its choice whenever a row changes: only another
    // controller starts its preparation afresh.
    if (key == m_controllerKey && !key.isNull()) {
        updateDevicePageButtons();
        emit validityChanged();
        return;
    }
    // A null key always comes this far, even when repeated, so deselecting the controller clears
    // the serial number and the slot count.
    m_controllerKey = key;
    m_controllerSerial = key.isNull() ? QString() : key.getSerialNumber();
    const NodeInfo info = m_services.nodes.nodeInfo(key);
    // A node off the local network passes on its capacity only as a device
    // of the Remote Site.
    const bool known = !info.address.ip().isNull() || !info.cloudDeviceId.isEmpty();
    // The clamp comes before the cast because a negative capacity would turn into a huge unsigned
    // number: 512 stays 512, while -1 gives 0 instead of 4294967295. An unknown node or a null key
    // gives 0 as well.
    m_controllerSlots = known && !key.isNull() ? std::uint32_t(std::max(info.patchCapacity, 0)) : 0;
    // The module must have the new key before the buttons are updated, since controllerReady asks
    // it whether this controller is ready.
    m_prepare->setNodeKey(key);
    updateDevicePageButtons();
    emit validityChanged();
}

void NewProjectHelper::takeCloudConnection()
{
    // The discovery follows the connection it was given: it goes first.
    m_cloudDiscovery.reset();
    // If the module has no connection to give, the one held so far stays.
    if (const std::shared_ptr<CloudConnection>& taken = m_cloud->currentConnection())
        m_cloudConnection = taken;
    // Discovery runs only with a connection to a site; otherwise it stays null after the reset
    // above. It gets the connection as a bare pointer and shares no ownership, so replacing
    // m_cloudConnection without first resetting the discovery could leave it with a dangling
    // pointer.
    if (m_cloudConnection && m_cloudConnection->isConnectedToSite())
        m_cloudDiscovery = std::make_unique<CloudDeviceDiscovery>(m_cloudConnection.get(), &m_services.nodes, nullptr,
                                                                  m_services.cloudPollInterval);
    m_devicePage->setCloudConnection(m_cloudConnection);
}

int NewProjectHelper::countFunctions() const
{
    // Function names from all added types are merged in a set, so one shared by several types
    // counts once; standard names are then taken out and the fixed block is added. If one type
    // uses Pan, Tilt and Zoom and another Zoom and Prism, Zoom and Prism remain and the result is
    // 32 + 2 = 34.
    const FixtureLibrary& library = m_fixtures->library();
    const auto& functions = library.getFunctions();
    QSet<QString> names;
    for (const GlobalFixtureModelKey& key : m_fixtures->selection().keysWithFlags(FixtureModelHelperModel::Added)) {
        const FixtureModel* definition = definitionOf(library, key);
        // A type the library cannot find adds no functions here, though checkFixtureLimits still
        // counts it as a type.
        if (!definition)
            continue;
        const Pellin::Bitvector used = TarnelOperations::usedFunctions(*definition);
        // Each set bit is an index into the library's function list. Bits past the end of that
        // list are skipped, which keeps the lookup in range.
        for (std::size_t index = used.find_first(); index != Pellin::Bitvector::npos; index = used.find_next(index))
            if (index < functions.size())
                names.insert(functions[index].name);
    }
    for (const QString& standard : standardFunctionNames())
        names.remove(standard);
    return StandardFunctionCount + int(names.size());
}

bool NewProjectHelper::showFixtureLimitMessage(int limitCase)
{
    QString text;
    switch (limitCase) {
    case 1: text = tr("Creating this project would exceed the maximum supported number of fixture personalities."); break;
    case 2: text = tr("Creating this project would exceed the maximum supported number of functions."); break;
    default:
        text = tr("Creating this project would exceed the maximum supported number of fixture personalities and "
                  "functions.");
        break;
    }
    const QVariant answer = showMessage(tr("A project cannot be created with the selected fixtures"), text,
                                        {{tr("Edit fixture selection"), QString(), HelperChoiceKind::Normal, false},
                                         {tr("Deselect all fixtures"), QString(), HelperChoiceKind::Destructive, true}});
    // An answer without a value also reads as false, so the selection is cleared only when the
    // user explicitly asks for it.
    return answer.toBool();
}

bool NewProjectHelper::checkFixtureLimits()
{
    const int types = int(m_fixtures->selection().keysWithFlags(FixtureModelHelperModel::Added).size());
    // Both limits are inclusive: 64 types pass and 65 do not. For functions the standard block
    // leaves room for 32 more names, as 32 + 32 = 64 still passes.
    const bool tooManyTypes = types > MaximumFixtureTypes;
    const bool tooManyFunctions = countFunctions() > MaximumFunctions;
    if (!tooManyTypes && !tooManyFunctions)
        return true;
    // With 70 types and 40 functions this gives 1, with 10 types and 70 functions 2, and with both
    // over the limit 3.
    const int limitCase = tooManyTypes && tooManyFunctions ? 3 : (tooManyTypes ? 1 : 2);
    if (showFixtureLimitMessage(limitCase)) {
        // No second check is needed: an empty selection has 0 types and only the 32 standard
        // functions. Finish then carries on with no fixture types.
        m_fixtures->selection().clear();
        return true;
    }
    goToCheckpoint(m_fixtures->selectionPage());
    return false;
}

bool NewProjectHelper::checkController()
{
    if (controllerReady())
        return true;
    const QString type = m_prepare->editor().typeName();
    showNotice(tr("The selected %1 needs configuring.").arg(type),
               tr("The project cannot be created with this %1. Deselect it or select another.").arg(type), tr("Ok"));
    goToCheckpoint(m_devicePage);
    return false;
}

bool NewProjectHelper::canFinish()
{
    // The second check runs only if the first passes, so the user meets one problem at a time.
    // Fixtures deselected in the first check stay deselected even if the controller is then
    // refused.
    if (!checkFixtureLimits() || !checkController())
        return false;
    // Settings and preferences are written only after both checks, so a refused Finish leaves the
    // remembered values alone.
    m_fixtures->selection().saveToSettings(QString::fromLatin1(fixtureSettingsGroup));
    saveCanvasDefaults();
    return true;
}

bool NewProjectHelper::canCancel()
{
    // Nothing has been written anywhere, but what was typed would be lost.
    return !hasEdits() || confirmDiscardChanges();
}

bool NewProjectHelper::hasEdits() const
{
    // The text is not trimmed, so a field holding only spaces counts as an edit. Canvas, fixture
    // and controller choices are not looked at here.
    for (const int field :
         {ProjectProfilePropertyModel::Name, ProjectProfilePropertyModel::Author, ProjectProfilePropertyModel::Notes})
        if (!m_profile->value(field).toString().isEmpty())
            return true;
    return !m_backgrounds->elements().empty() || HelperWidget::hasEdits();
}

NewProjectChoices NewProjectHelper::choices() const
{
    NewProjectChoices made;
    made.name = m_profile->value(ProjectProfilePropertyModel::Name).toString();
    made.author = m_profile->value(ProjectProfilePropertyModel::Author).toString();
    made.notes = m_profile->value(ProjectProfilePropertyModel::Notes).toString();
    made.unit = m_canvas->value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>();
    made.canvasSize = m_canvas->value(CanvasPropertyModel::Size).toSize();
    made.gridVisible = m_canvas->value(CanvasPropertyModel::GridVisible).toBool();
    made.gridSpacing = m_canvas->value(CanvasPropertyModel::GridSpacing).toUInt();
    made.backgroundElements = m_backgrounds->elements();
    // Without scheduling there is no location model, and location and zone keep the values
    // NewProjectChoices starts with.
    if (m_location) {
        made.location = m_location->locationData();
        made.zone = m_location->cityZone();
    }
    // The same Added flag is used by the limit checks, so the types handed over are the ones that
    // were counted.
    made.fixtureTypes = m_fixtures->selection().keysWithFlags(FixtureModelHelperModel::Added);
    made.cloudConnection = m_cloudConnection;
    made.controllerSerialNumber = m_controllerSerial;
    made.controllerSlotCount = m_controllerSlots;
    // Only addresses typed in this helper are handed over, not those that were in force before it
    // opened.
    made.directConnectAddresses = m_soughtAddresses;
    return made;
}
