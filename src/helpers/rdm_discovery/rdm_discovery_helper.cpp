/*
 * Runs the steps that find a universe's RDM devices and patch them. Next reaches defaultNext,
 * which picks the following page; menu pages first store their answer in the model and then call
 * next(), and progress pages move on when complete. Once types are settled, routeA asks about the
 * present patch, routeB plans addresses, readdressDecision finds new ones where needed, and
 * capacityDecision ends at the final confirmation or at a refusal. All pages share one model,
 * which works through the device and patch interfaces owned here.
 */
#include "helpers/rdm_discovery/rdm_discovery_helper.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_roles.h"
#include "helpers/helper_info_page.h"
#include "helpers/node_login_page.h"
#include "helpers/rdm_discovery/best_fit_failed_page.h"
#include "helpers/rdm_discovery/confirm_patch_page.h"
#include "helpers/rdm_discovery/confirm_readdress_page.h"
#include "helpers/rdm_discovery/existing_patch_page.h"
#include "helpers/rdm_discovery/keep_perfect_clashes_page.h"
#include "helpers/rdm_discovery/rdm_discovered_devices_page.h"
#include "helpers/rdm_discovery/rdm_discovery_device_interface.h"
#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "helpers/rdm_discovery/rdm_discovery_patch_interface.h"
#include "helpers/rdm_discovery/rdm_discovery_progress_page.h"
#include "helpers/rdm_discovery/rdm_discovery_start_page.h"
#include "helpers/rdm_discovery/rdm_fixture_types_page.h"
#include "helpers/rdm_discovery/rdm_select_fixture_type_page.h"
#include "model/core/gui_features.h"
#include "model/output/universe.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "node_network/node_watcher.h"

#include <QAction>
#include <QPersistentModelIndex>

namespace {

using Nav = HelperNavigation;

// A negative id or one without a universe gives a default address. The sign is tested before the
// cast, which would turn -1 into 4294967295.
Universe::Address addressOf(std::int32_t universeId)
{
    if (universeId >= 0)
        if (const auto universe = Archive::findObject<Universe>(static_cast<std::uint32_t>(universeId)))
            return universe->getAddress();
    return {};
}

} // namespace

// Makes the interfaces to the real controller and patch cache; the other constructor takes them
// from its caller.
RdmDiscoveryHelper::RdmDiscoveryHelper(const Services& services, std::int32_t universeId, QWidget* parent)
    : RdmDiscoveryHelper(
        services, universeId,
        std::make_unique<RdmDiscoveryDeviceInterface>(addressOf(universeId), services.library, services.nodes),
        std::make_unique<RdmDiscoveryPatchInterface>(services.commands.patchCache(), universeId), parent)
{
}

RdmDiscoveryHelper::RdmDiscoveryHelper(const Services& services, std::int32_t universeId,
                                       std::unique_ptr<AbstractRdmDiscoveryDeviceInterface> devices,
                                       std::unique_ptr<AbstractRdmDiscoveryPatchInterface> patch, QWidget* parent)
    : HelperWidget(parent)
    , m_services(services)
    , m_deviceInterface(std::move(devices))
    , m_patchInterface(std::move(patch))
{
    setObjectName(QStringLiteral("rdmDiscoveryHelper"));
    // The order is fixed: the model is given references to both interfaces, the pages need the
    // model, and retranslate puts texts on pages that build has made.
    m_model = std::make_unique<RdmDiscoveryHelperModel>(
        RdmDiscoveryHelperModel::Services{services.undo, services.commands, services.library}, universeId,
        *m_deviceInterface, *m_patchInterface);
    build();
    retranslate();
    goToPage(StartPage);
}

RdmDiscoveryHelper::~RdmDiscoveryHelper()
{
    // The pages use the model until the base class has deleted them (a page
    // deleted polishes the next one shown): the model and its interfaces go
    // once the helper is gone.
    RdmDiscoveryHelperModel* model = m_model.release();
    AbstractRdmDiscoveryDeviceInterface* devices = m_deviceInterface.release();
    AbstractRdmDiscoveryPatchInterface* patch = m_patchInterface.release();
    // QObject sends destroyed from its own destructor, after QWidget's has deleted the pages. The
    // lambda holds plain pointers because the members are gone by then, and the model is deleted
    // first because it refers to both interfaces.
    connect(this, &QObject::destroyed, [model, devices, patch] {
        delete model;
        delete devices;
        delete patch;
    });
}

void RdmDiscoveryHelper::build()
{
    m_start = new RdmDiscoveryStartPage(*this, m_model->nodeWatcher());
    m_start->setButtonMask(Nav::Next | Nav::Cancel);
    addPage(StartPage, m_start);
    m_login = new NodeLoginPage(*this, m_services.nodes);
    // The login page has to address the same controller as the model.
    if (const NodeWatcher* watcher = m_model->nodeWatcher())
        m_login->watcher.setNodeKey(watcher->nodeKey());
    m_login->setButtonMask(Nav::Back | Nav::Next | Nav::Cancel);
    // Enters the devices page before the discovery page, so that the end of the run can go back to
    // it.
    connect(m_login, &NodeLoginPage::authenticated, this, [this] { goToPages({DevicesPage, DiscoveryPage}); });
    addPage(LoginPage, m_login);
    m_discovery = new RdmDiscoveryProgressPage(*this, *m_model, RdmDiscoveryProgressPage::Work::Discover);
    m_discovery->setButtonMask(Nav::Back | Nav::Cancel);
    connect(m_discovery, &AbstractHelperProgressPage::complete, this, [this] { goBackToPage(DevicesPage); });
    addPage(DiscoveryPage, m_discovery);
    m_devicesPage = new RdmDiscoveredDevicesPage(*this, *m_model);
    m_devicesPage->setButtonMask(Nav::Next | Nav::Cancel);
    addPage(DevicesPage, m_devicesPage);
    buildTypePages();
    buildPlanPages();
    // The action belongs to the model and lasts across pages, so a restart is handled here once,
    // not by the page that shows the button.
    connect(m_model->discoverAction(), &QAction::triggered, this, [this] { goToPage(DiscoveryPage); });
}

void RdmDiscoveryHelper::buildTypePages()
{
    // Used when the project has no such object. Both branches of the choice below are then
    // references to a living object.
    static const GuiFeatures noFeatures;
    const auto features = Archive::findCommittedObject<GuiFeatures>(2);
    FixtureLibrary& library = m_services.library;
    m_library = new VeskoFixtureLibraryProxyModel(&library.getModel(),
                                                  VeskoFixtureLibraryProxyModel::standardClasses(
                                                      features ? *features : noFeatures),
                                                  this);
    m_types = new RdmFixtureTypesPage(*this, *m_model->keyMappingModel(), library);
    m_types->setButtonMask(Nav::Back | Nav::Next | Nav::Cancel);
    addPage(FixtureTypesPage, m_types);
    m_select = new RdmSelectFixtureTypePage(*this, *m_library);
    m_select->setButtonMask(Nav::Back | Nav::Cancel);
    addPage(SelectTypePage, m_select);
    // The row whose type is being chosen, shared by the two handlers below. A persistent index
    // follows its row when the mapping model changes and becomes invalid when the row is removed.
    auto remembered = std::make_shared<QPersistentModelIndex>();
    connect(m_types, &HelperItemViewPage::clicked, this, [this, remembered](const QModelIndex& index) {
        *remembered = index;
        m_select->setFootprint(int(index.data(RdmKeyMappingModel::DeviceFootprintRole).toUInt()));
        goToPage(SelectTypePage);
    });
    connect(m_select, &HelperItemViewPage::activated, this, [this, remembered](const QVariant& data) {
        // Activating something that is not a mode, such as a fixture without one chosen, leaves
        // the page open.
        if (!data.canConvert<FixtureModelKey>() || !data.value<FixtureModelKey>().isModeKey())
            return;
        // If the row has gone meanwhile, the choice is dropped, but the user is still taken back.
        if (remembered->isValid())
            m_model->keyMappingModel()->setData(*remembered, data, Qt::EditRole);
        goBackToPage(FixtureTypesPage);
    });
}

void RdmDiscoveryHelper::buildPlanPages()
{
    m_existing = new ExistingPatchPage(*this, *m_model);
    m_existing->setButtonMask(Nav::Back | Nav::Cancel);
    connect(m_existing, &HelperMenuPage::activated, this, [this](const QVariant& data) {
        // Stored before next(), which runs straight on into routeB and the address plan.
        m_model->keepExistingPatch = data.toInt() == int(ExistingPatchPage::Option::KeepPatch);
        next();
    });
    addPage(ExistingPatchPageId, m_existing);
    m_clashes = new KeepPerfectClashesPage(*this);
    m_clashes->setButtonMask(Nav::Back | Nav::Cancel);
    connect(m_clashes, &HelperMenuPage::activated, this, [this](const QVariant& data) {
        // Stored before next(), because readdressDecision follows at once.
        m_model->keepPerfectClashes = data.toBool();
        next();
    });
    addPage(PerfectClashesPage, m_clashes);
    auto* bestFit = new BestFitFailedPage(*this);
    // No Next: the user can only go back and answer differently, or cancel.
    bestFit->setButtonMask(Nav::Back | Nav::Cancel);
    addPage(BestFitFailedPageId, bestFit);
    auto* readdress = new ConfirmReaddressPage(*this, *m_model);
    // Back from a later page passes over this one and the progress page below: the devices have
    // already acted, and returning here would suggest that it can be undone.
    readdress->flags |= HelperPageFlag::SkipOnBack;
    readdress->setButtonMask(Nav::Back | Nav::Next | Nav::Cancel);
    addPage(ConfirmReaddressPageId, readdress);
    m_readdress = new RdmDiscoveryProgressPage(*this, *m_model, RdmDiscoveryProgressPage::Work::Readdress);
    m_readdress->flags |= HelperPageFlag::SkipOnBack;
    m_readdress->setButtonMask(Nav::Back | Nav::Cancel);
    // The end of the run leads on even if some devices refused; the confirmation page names those.
    connect(m_readdress, &AbstractHelperProgressPage::complete, this, [this] { capacityDecision(); });
    addPage(ReaddressPage, m_readdress);
    m_capacity = new HelperInfoPage(*this);
    m_capacity->setObjectName(QStringLiteral("insufficientCapacityPage"));
    m_capacity->setButtonMask(Nav::Back | Nav::Cancel);
    addPage(CapacityPage, m_capacity);
    m_confirmPatch = new ConfirmPatchPage(*this, *m_model, m_services.library);
    // The one page that offers Finish, and so the way to the commit.
    m_confirmPatch->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    addPage(ConfirmPatchPageId, m_confirmPatch);
}

void RdmDiscoveryHelper::retranslate()
{
    setWindowTitle(tr("Discover Fixtures"));
    setTitle(tr("Discover Fixtures"));
    // The checks let this run before the model and the pages exist.
    if (m_model)
        m_model->retranslate();
    if (m_login)
        m_login->setSubtitle(tr("You must log in to perform discovery."));
    if (m_capacity) {
        m_capacity->setTitle(tr("There is insufficient capacity to add this patch."));
        m_capacity->setSubtitle(tr("Adding this patch will exceed the maximum of %1 patched channels.")
                                    .arg(m_model->patchCapacity()));
    }
    HelperWidget::retranslate();
}

// Settles the types first, then asks about the present patch only if the universe has one.
void RdmDiscoveryHelper::routeA()
{
    m_model->assignFixtureTypes();
    if (m_model->hasExistingPatch())
        goToPage(ExistingPatchPageId);
    else
        routeB();
}

void RdmDiscoveryHelper::routeB()
{
    // The plan starts from the reported addresses each time.
    m_model->computeAddressPlan();
    // Three ways on. Without problems the addresses stand. Two devices of one type both at address
    // 10 are a perfect clash, which the user may keep, so they are asked. Other problems, such as
    // different types overlapping there, leave no choice and go straight to the readdressing.
    if (!m_model->hasAddressProblems())
        capacityDecision();
    else if (m_model->hasPerfectClashes())
        goToPage(PerfectClashesPage);
    else
        readdressDecision();
}

// Comes after the question about perfect clashes, or directly when there are none. The addresses
// are reset first, so that new ones from an earlier pass, left by Back, do not count. If clashes
// are kept there may be nothing left to move. bestFit is tried last because it does the work of
// placing the devices, and its result says whether they all found room.
void RdmDiscoveryHelper::readdressDecision()
{
    m_model->resetAddresses();
    if (!m_model->needsReaddress())
        capacityDecision();
    else if (m_model->bestFit())
        goToPage(ConfirmReaddressPageId);
    else
        goToPage(BestFitFailedPageId);
}

// Asked once the addresses are settled, with or without readdressing. Too many channels end at a
// page without Next.
void RdmDiscoveryHelper::capacityDecision()
{
    goToPage(m_model->hasCapacityForPatch() ? ConfirmPatchPageId : CapacityPage);
}

void RdmDiscoveryHelper::defaultNext(HelperPageId id)
{
    switch (id) {
    case StartPage:
        // A session already logged in skips the login page. Both ways enter the devices page
        // beneath the discovery page.
        if (m_model->isLoggedIn())
            goToPages({DevicesPage, DiscoveryPage});
        else
            goToPage(LoginPage);
        break;
    case DevicesPage:
        // Brings the devices just found into the helper's models; the question about unknown types
        // below is answered from them.
        m_model->updateModels();
        if (m_model->hasUnknownTypes())
            goToPage(FixtureTypesPage);
        else
            routeA();
        break;
    case FixtureTypesPage:
        // Types may stay unknown, but only with the user's consent, as those devices will not be
        // patched.
        if (m_model->hasUnknownTypes()) {
            const QVariant answer = showMessage(
                tr("Some of the discovered devices have an unknown type."),
                tr("If you continue, those devices might be readdressed but they will not be patched."),
                {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                 HelperChoice{tr("Continue"), QString(), HelperChoiceKind::Accept, true}});
            // An answer without a value reads as false, so it keeps the user on the page just as
            // Cancel does.
            if (!answer.toBool())
                break;
        }
        routeA();
        break;
    // Reached through next() from the menu handler, with the answer already stored.
    case ExistingPatchPageId:
        routeB();
        break;
    case PerfectClashesPage:
        readdressDecision();
        break;
    case ConfirmReaddressPageId:
        goToPage(ReaddressPage);
        break;
    // The remaining pages do not move on from here: progress, login and type selection use their
    // own signals, and the others are ends.
    default:
        break;
    }
}

// More than a question: each call commits the patch, and the result says whether the helper may
// finish.
bool RdmDiscoveryHelper::canFinish()
{
    return m_model->patch();
}
