#pragma once

// "Create a new project": the profile, the fixture types, the canvas with
// its background images, the location (when the edition schedules) and the
// output device of a project that does not exist yet. Nothing is written
// into any project while it runs; every choice lives in the helper's own
// models, and Finish hands them over as `NewProjectChoices`, from which the
// application creates the project. Finish is refused while the fixture
// types would exceed what a project holds (64 types, 64 functions) or the
// chosen controller needs preparing. A successful Finish remembers the
// fixture selection and the canvas unit, grid and spacing for the next new
// project. Cancel writes nothing; with anything typed (the profile's texts)
// or an image placed it asks "Discard all changes made?" first.
// The device page finds a controller discovery does not reach by its typed
// address, as the Network page's find does: the network looks there while
// the helper runs, and the addresses go into the new project (no project
// exists to hold them before).
//
// Pages: 0 profile, 1 canvas, 2 backgrounds, 3 image file, 4 scale (skipped
// without a unit), 5 crop ("Commit" adds the image), 7 location menu ("Skip
// this"), 8 city, 9 custom location, 10 device; the fixture, preparation
// and Remote Site modules take their page ids from the helper.

#include "helpers/find_device_page.h"
#include "helpers/helper_widget.h"
#include "helpers/new_project/new_project_choices.h"
#include "helpers/new_project/new_project_helper_services.h"
#include "model/core/gui_features.h"
#include "model/output/node_key.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class BackgroundElementPropertyModel;
class BrowseForCanvasImageHelperPage;
class CanvasBackgroundsHelperPage;
class CanvasPropertiesHelperPage;
class CloudConnection;
class CloudConnectionHelperModule;
class CloudDeviceDiscovery;
class DialogService;
class EditBackgroundElementScene;
class FixtureModelHelperModule;
class ChooseCityHelperPage;
class LocationPropertiesHelperPage;
class LocationPropertyModel;
class NewProjectBackgroundElementModel;
class NewProjectCanvasPropertyModel;
class NewProjectControllerPage;
class PrepareControllerHelperModule;
class ProjectProfilePropertiesPage;
class ProjectProfilePropertyModel;
class SetImageClipRectHelperPage;
class SetImageScaleHelperPage;
class SetLocationHelperMenuPage;

class NewProjectHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        ProfilePage = 0,
        CanvasPage = 1,
        BackgroundsPage = 2,
        BrowsePage = 3,
        ScalePage = 4,
        CropPage = 5,
        LocationMenuPage = 7,
        CityPage = 8,
        LocationPage = 9,
        DevicePage = 10,
    };
    // What a project holds at most.
    static constexpr int MaximumFixtureTypes = 64;
    static constexpr int MaximumFunctions = 64;
    // The functions every project has beside those its fixture types bring.
    static constexpr int StandardFunctionCount = 32;
    static const char* const fixtureSettingsGroup;

    NewProjectHelper(const NewProjectHelperServices& services, DialogService& dialogs, QWidget* parent = nullptr);
    ~NewProjectHelper() override;

    // The choices of an accepted run.
    NewProjectChoices choices() const;

    void retranslate() override;
    void defaultNext(HelperPageId id) override;
    HelperNavigationMask enabledButtons() const override;
    bool canFinish() override;
    bool canCancel() override;
    bool hasEdits() const override;
    void styleChanged() override;

    // The functions the chosen fixture types need, the standard ones counted
    // once as a block.
    int countFunctions() const;
    // Case 1 too many types, 2 too many functions, 3 both; true: deselect all.
    bool showFixtureLimitMessage(int limitCase);

    bool schedules() const { return m_location != nullptr; }
    const GuiFeatures& features() const { return m_features; }
    const std::shared_ptr<CloudConnection>& cloudConnection() const { return m_cloudConnection; }
    CloudDeviceDiscovery* cloudDeviceDiscovery() const { return m_cloudDiscovery.get(); }
    const QString& controllerSerialNumber() const { return m_controllerSerial; }
    std::uint32_t controllerSlotCount() const { return m_controllerSlots; }

    ProjectProfilePropertyModel& profile() const { return *m_profile; }
    FixtureModelHelperModule& fixtureModule() const { return *m_fixtures; }
    NewProjectCanvasPropertyModel& canvas() const { return *m_canvas; }
    BackgroundElementPropertyModel& imageProperties() const { return *m_imageProperties; }
    NewProjectBackgroundElementModel& backgrounds() const { return *m_backgrounds; }
    EditBackgroundElementScene& editScene() const { return *m_editScene; }
    // Null without scheduling.
    LocationPropertyModel* location() const { return m_location; }
    ProjectProfilePropertiesPage* profilePage() const { return m_profilePage; }
    CanvasPropertiesHelperPage* canvasPage() const { return m_canvasPage; }
    CanvasBackgroundsHelperPage* backgroundsPage() const { return m_backgroundsPage; }
    BrowseForCanvasImageHelperPage* browsePage() const { return m_browsePage; }
    SetImageScaleHelperPage* scalePage() const { return m_scalePage; }
    SetImageClipRectHelperPage* cropPage() const { return m_cropPage; }
    SetLocationHelperMenuPage* locationMenuPage() const { return m_locationMenu; }
    ChooseCityHelperPage* cityPage() const { return m_cityPage; }
    LocationPropertiesHelperPage* locationPage() const { return m_locationPage; }
    NewProjectControllerPage* devicePage() const { return m_devicePage; }
    PrepareControllerHelperModule& prepareModule() const { return *m_prepare; }
    // Null without a Remote Site connection.
    CloudConnectionHelperModule* cloudModule() const { return m_cloud; }

    void setController(const NodeKey& key);
    // The network looks for controllers at the address (an IPv4 address or
    // host name with an optional port, as the find dialog takes it).
    void lookAt(const QString& address);
    const QStringList& soughtAddresses() const { return m_soughtAddresses; }
    FindDevicePage::AddressInputDialog* addressDialog() const { return m_addressDialog; }
    void takeCloudConnection();
    void updateDevicePageButtons();

private:
    void createProfilePage();
    void createFixtureModelModule();
    void createCanvasPages(DialogService& dialogs);
    void connectCanvasPages();
    void createLocationPages();
    void createControllerPages();
    void createAddressDialog();
    void createCloudConnectionModule();
    void initialiseCheckpoints();
    void loadCanvasDefaults();
    void saveCanvasDefaults();
    bool checkFixtureLimits();
    bool checkController();
    // No controller chosen, or one that needs no preparation.
    bool controllerReady() const;
    void onEditStarted();
    bool leaveImagePages();

    NewProjectHelperServices m_services;
    GuiFeatures m_features;
    std::shared_ptr<CloudConnection> m_cloudConnection;
    ProjectProfilePropertyModel* m_profile = nullptr;
    ProjectProfilePropertiesPage* m_profilePage = nullptr;
    FixtureModelHelperModule* m_fixtures = nullptr;
    NewProjectCanvasPropertyModel* m_canvas = nullptr;
    BackgroundElementPropertyModel* m_imageProperties = nullptr;
    NewProjectBackgroundElementModel* m_backgrounds = nullptr;
    EditBackgroundElementScene* m_editScene = nullptr;
    CanvasPropertiesHelperPage* m_canvasPage = nullptr;
    CanvasBackgroundsHelperPage* m_backgroundsPage = nullptr;
    BrowseForCanvasImageHelperPage* m_browsePage = nullptr;
    SetImageScaleHelperPage* m_scalePage = nullptr;
    SetImageClipRectHelperPage* m_cropPage = nullptr;
    LocationPropertyModel* m_location = nullptr;
    SetLocationHelperMenuPage* m_locationMenu = nullptr;
    ChooseCityHelperPage* m_cityPage = nullptr;
    LocationPropertiesHelperPage* m_locationPage = nullptr;
    NewProjectControllerPage* m_devicePage = nullptr;
    PrepareControllerHelperModule* m_prepare = nullptr;
    CloudConnectionHelperModule* m_cloud = nullptr;
    std::unique_ptr<CloudDeviceDiscovery> m_cloudDiscovery;
    NodeKey m_controllerKey;
    QString m_controllerSerial;
    FindDevicePage::AddressInputDialog* m_addressDialog = nullptr;
    QStringList m_soughtAddresses;
    std::uint32_t m_controllerSlots = 0;
};
