/*
 * Runs the DALI discovery helper as a set of pages around one engine, which owns the device for
 * the chosen bus. The path goes from the start page, through a log-in if needed, to the search and
 * the list of ballasts. From that list the user goes on to addressing, clash resolution or
 * patching, and the addressing pages come back to it. Patching asks its questions in turn and ends
 * in a commit and a summary. Answers given on one page are kept in the engine or the device, where
 * later pages and operations read them, so they must be stored before the next page is shown.
 */
#include "helpers/dali_discovery/dali_discovery_helper.h"

#include "appengine/services/application_identity.h"
#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/dali_ballast_highlighter.h"
#include "archive/typed_access.h"
#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/assign_dali_ballast_types_page.h"
#include "helpers/dali_discovery/auto_assign_dali_ballast_types_page.h"
#include "helpers/dali_discovery/confirm_dali_patch_overwrite_page.h"
#include "helpers/dali_discovery/dali_ballast_address_page.h"
#include "helpers/dali_discovery/dali_ballast_clash_resolution_page.h"
#include "helpers/dali_discovery/dali_ballast_replacement_page.h"
#include "helpers/dali_discovery/dali_bus_list.h"
#include "helpers/dali_discovery/dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/dali_discovery/dali_discovery_start_page.h"
#include "helpers/dali_discovery/dali_patch_summary_page.h"
#include "helpers/dali_discovery/discovered_dali_ballasts_page.h"
#include "helpers/helper_progress_page.h"
#include "helpers/node_login_page.h"
#include "model/output/controller.h"
#include "model/output/universe.h"

#include <QAction>

#include <optional>

namespace {

using Nav = HelperNavigation;

// The DALI interface of a DALI universe; none for any other universe.
std::optional<std::int64_t> daliInterfaceOf(std::int32_t universeId)
{
    // Tested before the cast to unsigned: -1 would otherwise be looked up as universe 4294967295.
    if (universeId < 0)
        return std::nullopt;
    const auto universe = Archive::findCommittedObject<Universe>(std::uint32_t(universeId));
    if (!universe || universe->getAddress().getProtocol() != OutputProtocol::Dali)
        return std::nullopt;
    return std::int64_t(universe->getAddress().getNumber());
}

} // namespace

// Builds in order of dependence: the device gets its bus, the engine takes over the device, and
// the pages then hold references to both. A negative universe id reaches the engine as 0, but
// m_isDaliUniverse stays false in that case, so start() shows no page.
DaliDiscoveryHelper::DaliDiscoveryHelper(std::int32_t universeId, const Services& services, DaliController& controller,
                                         PatchCache& patchCache, QWidget* parent)
    : HelperWidget(parent)
    , m_services(services)
    , m_universeId(universeId)
{
    setObjectName(QStringLiteral("daliDiscoveryHelper"));
    auto device = std::make_unique<DaliDiscoveryDeviceInterface>(controller, services.nodes);
    // A universe that is not a DALI universe leaves the device without a
    // bus; start() then refuses to run.
    if (const auto interfaceId = daliInterfaceOf(universeId)) {
        m_isDaliUniverse = true;
        device->setInterface(*interfaceId);
    }
    m_engine = std::make_unique<DaliDiscoveryHelperEngine>(services.engine, patchCache,
                                                           std::uint32_t(std::max(universeId, 0)), std::move(device));
    createDiscoveryPages();
    createAddressingPages();
    createPatchingPages();
    // Called once by hand for the first bus; busChanged repeats it when the bus changes later.
    followBallastModel();
    connect(m_engine.get(), &DaliDiscoveryHelperEngine::busChanged, this, &DaliDiscoveryHelper::followBallastModel);
    // Discovery does not ask for a fresh result as the two addressing actions below do, since a
    // new search is what replaces an outdated one.
    connect(m_engine->discoverAction(), &QAction::triggered, this, [this] { goToPage(DiscoverPage); });
    connect(m_engine->addressAction(), &QAction::triggered, this, [this] {
        // The order matters: an outdated result ends the step before the question is put, and the
        // question stores the kept addresses that the page's operation then uses.
        if (freshResult() && confirmAddressBallasts())
            goToPage(AddressBallastsPage);
    });
    connect(m_engine->readdressAllAction(), &QAction::triggered, this, [this] {
        if (freshResult() && confirmReaddressAll())
            goToPage(ReaddressAllPage);
    });
    retranslate();
}

// Members are destroyed before the base class, so m_engine has to let go of the engine here or the
// pages would be left with dangling references. Child widgets are deleted before QObject emits
// destroyed, so the lambda runs after them. It captures the plain pointer because the helper's own
// members no longer exist by then.
DaliDiscoveryHelper::~DaliDiscoveryHelper()
{
    m_engine->device().highlighter().setActive(false);
    // The pages use the engine until the base class has deleted them: the
    // engine, and with it the device, goes once the helper is gone.
    DaliDiscoveryHelperEngine* engine = m_engine.release();
    connect(this, &QObject::destroyed, [engine] { delete engine; });
}

// Returns false after a notice when a precondition is missing, and no page is shown then. The
// universe is tested before the controller, so a project that lacks both gets the notice about the
// universe.
bool DaliDiscoveryHelper::start()
{
    if (!m_isDaliUniverse) {
        showNotice(tr("There is no DALI universe to discover."),
                   tr("Choose a DALI universe in the patch before discovering ballasts."), tr("Close"));
        return false;
    }
    if (!Archive::findCommittedObject<Controller>(0)) {
        showNotice(tr("There is no %1 in this project.").arg(VeskoIdentity::controllerName),
                   tr("Add a %1 to the project before discovering ballasts.").arg(VeskoIdentity::controllerName),
                   tr("Close"));
        return false;
    }
    showFirstPage();
    return true;
}

void DaliDiscoveryHelper::createDiscoveryPages()
{
    m_start = new DaliDiscoveryStartPage(*this, m_engine->device(), m_services.flavour);
    m_start->setButtonMask(Nav::Next | Nav::Cancel);
    m_start->setNextHandler([this] { startCheck(); });
    // The chooser gets the buses on the same controller as the helper's universe, with that
    // universe as the current one. Without a DALI universe there is nothing to list, and start()
    // refuses anyway.
    if (m_isDaliUniverse)
        m_start->setBuses(DaliBusList::ofUniverse(std::uint32_t(m_universeId)), std::uint32_t(m_universeId));
    connect(m_start, &DaliDiscoveryStartPage::busChosen, this, &DaliDiscoveryHelper::chooseBus);
    addPage(StartPage, m_start);
    m_login = new NodeLoginPage(*this, m_services.nodes);
    m_login->watcher.setNodeKey(m_engine->nodeWatcher().nodeKey());
    m_login->setButtonMask(Nav::Back | Nav::Next | Nav::Cancel);
    connect(m_login, &NodeLoginPage::authenticated, this, [this] { startDiscovery(); });
    // A log-in that happened elsewhere meanwhile: Next goes straight on.
    m_login->setNextHandler([this] { startDiscovery(); });
    addPage(LoginPage, m_login);
    addProgressPage(DiscoverPage, &AbstractDaliDiscoveryDeviceInterface::discover)->setButtonMask(Nav::Back);
    m_ballasts = new DiscoveredDaliBallastsPage(*this, *m_engine);
    m_ballasts->setButtonMask(Nav::Next | Nav::Finish);
    // A next handler moves on by itself, while a finish handler answers whether the helper may
    // close: intoPatching picks the next page, and confirmClose can return false to keep the list
    // open.
    m_ballasts->setNextHandler([this] { intoPatching(); });
    m_ballasts->setFinishHandler([this] { return confirmClose(); });
    connect(m_ballasts, &DiscoveredDaliBallastsPage::ballastActivated, this, &DaliDiscoveryHelper::onBallastActivated);
    addPage(BallastsPage, m_ballasts);
}

// Makes a page that runs one member function of the device, passed as `work`, and goes back to the
// list of ballasts when it completes. The page keeps a plain pointer to the device, which holds
// because the destructor deletes the engine after the pages. Operations that need a further
// argument, such as an address, do not fit this signature; clash resolution has a page of its own.
HelperProgressPage*
DaliDiscoveryHelper::addProgressPage(Page id, void (AbstractDaliDiscoveryDeviceInterface::*work)(ProgressHandler&))
{
    auto* page = new HelperProgressPage(*this);
    page->setObjectName(QStringLiteral("daliProgressPage%1").arg(int(id)));
    page->flags |= HelperPageFlag::SkipOnBack;
    AbstractDaliDiscoveryDeviceInterface* device = &m_engine->device();
    page->operation = [device, work](ProgressHandler& handler) { (device->*work)(handler); };
    connect(page, &AbstractHelperProgressPage::complete, this, [this] { returnToBallasts(); });
    // Running addressing cannot be stopped: that page keeps the default
    // cancel, which closes the helper once the run has ended.
    if (id != AddressBallastsPage)
        page->setCancelHandler([this] { return returnToBallasts(); });
    addPage(id, page);
    return page;
}

void DaliDiscoveryHelper::createAddressingPages()
{
    // Finish and Cancel share one handler here: both go back to the list, and its false result
    // keeps the helper open.
    m_address = new DaliBallastAddressPage(*this, m_engine->device());
    m_address->setButtonMask(Nav::Finish | Nav::Cancel);
    m_address->setFinishHandler([this] { return returnToBallasts(); });
    m_address->setCancelHandler([this] { return returnToBallasts(); });
    addPage(AddressPage, m_address);
    m_clash = new DaliBallastClashResolutionPage(*this, m_engine->device());
    m_clash->flags |= HelperPageFlag::SkipOnBack;
    connect(m_clash, &AbstractHelperProgressPage::complete, this, [this] { returnToBallasts(); });
    m_clash->setCancelHandler([this] { return returnToBallasts(); });
    addPage(ClashPage, m_clash);
    addProgressPage(AddressBallastsPage, &AbstractDaliDiscoveryDeviceInterface::addressBallasts);
    addProgressPage(ReaddressAllPage, &AbstractDaliDiscoveryDeviceInterface::readdressAll);
}

// The pages are created in the order in which patching can reach them: replacements, existing
// patch, single type, types by hand, summary. The first three are shown only when their question
// applies; intoPatching and intoPatchChoice decide that.
void DaliDiscoveryHelper::createPatchingPages()
{
    m_replacement = new DaliBallastReplacementPage(*this, *m_engine);
    m_replacement->setButtonMask(Nav::Back | Nav::Next);
    // The page keeps each answer in the engine as it is given.
    m_replacement->setNextHandler([this] { intoPatchChoice(); });
    addPage(ReplacementPage, m_replacement);
    m_overwrite = new ConfirmDaliPatchOverwritePage(*this, *m_engine);
    m_overwrite->setButtonMask(Nav::Back);
    connect(m_overwrite, &HelperMenuPage::activated, this, &DaliDiscoveryHelper::onPatchOverwriteChosen);
    addPage(PatchOverwritePage, m_overwrite);
    m_autoAssign = new AutoAssignDaliBallastTypesPage(*this, *m_engine);
    m_autoAssign->setButtonMask(Nav::Back);
    connect(m_autoAssign, &HelperMenuPage::activated, this, &DaliDiscoveryHelper::onSingleTypeChosen);
    addPage(AutoAssignPage, m_autoAssign);
    m_assign = new AssignDaliBallastTypesPage(*this, *m_engine);
    m_assign->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    m_assign->setFinishHandler([this] { return commitPatch(); });
    m_assign->setCancelHandler([this] { return returnToBallasts(); });
    addPage(AssignTypesPage, m_assign);
    m_summary = new DaliPatchSummaryPage(*this, *m_engine);
    m_summary->setButtonMask(Nav::Finish);
    // The patch is already committed when this page appears, so Finish may close without a
    // question.
    m_summary->setFinishHandler([] { return true; });
    // The new fixtures are on no plan: the summary's button shows them where
    // they can be dragged from, with the helper out of the way.
    connect(m_summary, &DaliPatchSummaryPage::showAddedRequested, this, [this] {
        const std::vector<std::int32_t> added = m_engine->addedFixtures();
        m_engine->selectAddedFixtures();
        // The callback is optional. Without it the new fixtures are still selected and the helper
        // still closes.
        if (m_services.showFixtures)
            m_services.showFixtures(added);
        accept();
    });
    addPage(SummaryPage, m_summary);
}

// The null checks allow a call while the pages or the engine do not exist. The constructor calls
// it last, when the pages are there to receive their texts.
void DaliDiscoveryHelper::retranslate()
{
    setWindowTitle(tr("Discover DALI Ballasts"));
    setTitle(tr("Discover DALI Ballasts"));
    if (m_login)
        m_login->setSubtitle(tr("You must log in to perform discovery."));
    if (m_ballasts) {
        m_ballasts->setNextButtonText(tr("Patch"));
        m_ballasts->setFinishButtonText(tr("Close"));
    }
    if (m_engine)
        m_engine->retranslate();
    HelperWidget::retranslate();
}

// With no ballasts in the list there is nothing to patch, so Patch is disabled and Close remains.
// With 3 rows, or on another page, both buttons are enabled. The row count changes without a
// change of page, so followBallastModel announces a model reset through validityChanged.
HelperNavigationMask DaliDiscoveryHelper::enabledButtons() const
{
    const DaliBallastModel* model = m_engine ? m_engine->ballastModel() : nullptr;
    const bool onBallasts = !pageHistory().isEmpty() && pageHistory().last().id == BallastsPage;
    if (onBallasts && (!model || model->rowCount() == 0))
        return Nav::Finish;
    return Nav::Next | Nav::Finish;
}

void DaliDiscoveryHelper::styleChanged()
{
    m_engine->updateIcons();
}

// Each bus can have its own model, so the connection to the previous one is dropped first;
// otherwise its resets would still be reported. On the first call the connection is empty and
// disconnecting it does nothing. A bus without a model gets no connection, and enabledButtons
// treats it as an empty list.
void DaliDiscoveryHelper::followBallastModel()
{
    disconnect(m_resetConnection);
    if (DaliBallastModel* model = m_engine->ballastModel())
        m_resetConnection = connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (!pageHistory().isEmpty() && pageHistory().last().id == BallastsPage)
                emit validityChanged();
        });
}

// The engine changes bus before the start page is retranslated and the buttons are checked again,
// so both see the new bus. m_isDaliUniverse needs no update, because the buses on offer come from
// DaliBusList::ofUniverse, which leaves out other protocols.
void DaliDiscoveryHelper::chooseBus(std::uint32_t universeId, std::int64_t interfaceId)
{
    m_universeId = std::int32_t(universeId);
    m_engine->setBus(universeId, interfaceId);
    m_start->retranslate();
    emit validityChanged();
}

// The log-in page is passed over when the user is already logged in. Otherwise both its
// authenticated signal and its Next button lead to startDiscovery.
void DaliDiscoveryHelper::startCheck()
{
    if (!m_engine->device().isLoggedIn())
        goToPage(LoginPage);
    else
        startDiscovery();
}

void DaliDiscoveryHelper::startDiscovery()
{
    // Back from the progress returns to what was found so far: Back passes
    // over pages that were never shown, so the ballasts page is shown first
    // (no event is processed before the progress covers it).
    if (goToPage(BallastsPage))
        goToPage(DiscoverPage);
}

// Opens the page for changing an address, or the one for resolving a clash when several ballasts
// share it. Nothing happens while the device is not ready, and an outdated result leads to the
// offer of a new discovery instead.
void DaliDiscoveryHelper::onBallastActivated(int address)
{
    if (!m_engine->device().isDeviceReady() || !freshResult())
        return;
    const DaliBallastModel* model = m_engine->ballastModel();
    // The range is tested first because std::bitset::test throws for a position outside the set.
    // Address 70 therefore goes to the address page without a look at the clashes, while address 5
    // goes there only if it is not in the clash set.
    if (address > 63 || address < 0 || !model || !model->clashSet().test(std::size_t(address))) {
        m_address->setAddress(address);
        goToPage(AddressPage);
        return;
    }
    if (confirmResolveClash(address)) {
        m_clash->setAddress(address);
        goToPage(ClashPage);
    }
}

// The false result is meant for finish and cancel handlers: the helper stays open and shows the
// list.
bool DaliDiscoveryHelper::returnToBallasts()
{
    goBackToPage(BallastsPage);
    return false;
}

void DaliDiscoveryHelper::intoPatching()
{
    if (!freshResult())
        return;
    // Ballasts still lit from the list are switched off before the patching pages appear.
    m_engine->device().highlightBuffer().clear();
    // A new ballast never takes over the fixture of the one it replaced
    // unless the user says so: asked first, as it changes what the patch
    // choice keeps and deletes.
    if (!m_engine->replacementCandidates().empty())
        goToPage(ReplacementPage);
    else
        intoPatchChoice();
}

// Reached from the list directly or from the replacement page's Next. The question about an
// existing patch comes before the one about a single type, as onPatchOverwriteChosen makes the
// choice of type page itself.
void DaliDiscoveryHelper::intoPatchChoice()
{
    if (m_engine->hasExistingPatch())
        goToPage(PatchOverwritePage);
    else if (m_engine->hasSingleType())
        goToPage(AutoAssignPage);
    else
        goToPage(AssignTypesPage);
}

// The menu's value may hold the enum or a plain number, and both are read as the same option. The
// flag is written for either answer, so going back and choosing differently replaces the earlier
// choice.
void DaliDiscoveryHelper::onPatchOverwriteChosen(const QVariant& value)
{
    const auto option = value.canConvert<ConfirmDaliPatchOverwritePage::Option>()
                            ? value.value<ConfirmDaliPatchOverwritePage::Option>()
                            : ConfirmDaliPatchOverwritePage::Option(value.toInt());
    m_engine->setDiscardExistingPatch(option == ConfirmDaliPatchOverwritePage::DiscardAllPatch);
    goToPage(m_engine->hasSingleType() ? AutoAssignPage : AssignTypesPage);
}

// False, which an invalid value also gives, leads to assigning the types by hand. True gives the
// single type to the ballasts and commits at once, without the assignment page.
void DaliDiscoveryHelper::onSingleTypeChosen(const QVariant& value)
{
    if (!value.toBool()) {
        goToPage(AssignTypesPage);
        return;
    }
    m_engine->assignSingleTypeToAll();
    // A refused commit keeps the helper open: closing would hide that
    // nothing was patched.
    if (!commitAndSummarise())
        showNotice(tr("The ballasts were not patched."),
                   tr("The patch could not be committed. The project is unchanged."), tr("Close"));
}

// The summary is shown only after a successful commit. On false the current page stays, and the
// caller decides what to tell the user.
bool DaliDiscoveryHelper::commitAndSummarise()
{
    if (!m_engine->commit())
        return false;
    goToPage(SummaryPage);
    return true;
}

// The result tells whether the helper may close. With types assigned it commits and returns false.
// Without types, but with an existing patch to discard, it asks before committing the empty patch
// and also returns false. In the remaining case nothing is committed, and a confirmed question
// returns true.
bool DaliDiscoveryHelper::commitPatch()
{
    // Committed, the helper stays open on the summary; its Close closes.
    if (m_engine->hasAssignedTypes()) {
        commitAndSummarise();
        return false;
    }
    if (m_engine->hasExistingPatch() && m_engine->discardExistingPatch()) {
        if (confirmCommit(tr("No discovered ballasts were assigned a type. This will clear the DALI patch."),
                          tr("Clear patch")))
            commitAndSummarise();
        return false;
    }
    return confirmCommit(tr("No discovered ballasts were assigned a type. No change will be made to the patch."),
                         tr("Continue"));
}

// The two choices carry false and true as their values. A message that ends without a valid answer
// counts as Cancel.
bool DaliDiscoveryHelper::confirm(const QString& title, const QString& text, const QString& button)
{
    const QVariant answer = showMessage(title, text,
                                        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Normal, false},
                                         HelperChoice{button, QString(), HelperChoiceKind::Accept, true}});
    return answer.isValid() && answer.toBool();
}

bool DaliDiscoveryHelper::confirmCommit(const QString& text, const QString& button)
{
    return confirm(tr("Are you sure you want to commit?"), text, button);
}

bool DaliDiscoveryHelper::confirmResolveClash(int address)
{
    // The short addresses of ballasts that did not answer stay their
    // fixtures': the question says so, and where the other ballast goes.
    if (!confirm(tr("Are you sure you want to resolve the clash?"), m_engine->clashResolutionText(address),
                 tr("Resolve clash")))
        return false;
    // The device keeps this set and hands it to the controller when the clash page starts its
    // operation, so it has to be stored before that page is shown.
    m_engine->device().setKeptAddresses(m_engine->silentAddresses());
    return true;
}

bool DaliDiscoveryHelper::confirmAddressBallasts()
{
    const DaliDiscoveryHelperEngine::AddressSet kept = m_engine->silentAddresses();
    // The title counts the ballasts to address where discovery counted them.
    const int count = m_engine->unaddressedCount();
    // A count of 3 is named in the title; 0 or a negative count, which stands for not counted,
    // gives the wording without a number.
    const QString title = count > 0 ? tr("Are you sure you want to address the %n ballast(s)?", nullptr, count)
                                    : tr("Are you sure you want to address the ballasts?");
    if (kept.none()) {
        if (!confirm(title,
                     tr("This will assign an address to all ballasts that don't have one."), tr("Address ballasts")))
            return false;
        // The device holds the set from the last question, so it is emptied here; otherwise
        // addresses kept for an earlier run would still be withheld.
        m_engine->device().setKeptAddresses({});
        return true;
    }
    // A new ballast given the short address of one that did not answer
    // would answer to that fixture's patch: only when the user says so.
    enum Answer { Cancel, KeepFree, GiveToo };
    const QVariant answer =
        showMessage(title, m_engine->keptAddressesQuestion(),
                    {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Normal, int(Cancel)},
                     HelperChoice{tr("Give them to new ballasts too"), QString(), HelperChoiceKind::Normal,
                                  int(GiveToo)},
                     HelperChoice{tr("Keep them for their fixtures"), QString(), HelperChoiceKind::Accept,
                                  int(KeepFree)}});
    // A message closed without a choice gives an invalid answer and is treated as Cancel.
    if (!answer.isValid() || answer.toInt() == Cancel)
        return false;
    // With silent addresses 4 and 9, keeping them passes both to the device, so new ballasts get
    // others. Giving them too passes an empty set, which leaves 4 and 9 free to be assigned.
    m_engine->device().setKeptAddresses(answer.toInt() == KeepFree ? kept : DaliDiscoveryHelperEngine::AddressSet());
    return true;
}

// No kept addresses are stored here, unlike in confirmAddressBallasts: the device's readdressAll
// gives the controller an empty set itself.
bool DaliDiscoveryHelper::confirmReaddressAll()
{
    // Refused before anything is sent: more ballasts than addresses would
    // leave some without one, or two on one.
    const QString refusal = m_engine->readdressAllRefusal();
    if (!refusal.isEmpty()) {
        showNotice(tr("The ballasts cannot all be readdressed."), refusal, tr("Close"));
        return false;
    }
    return confirm(tr("Are you sure you want to readdress all ballasts?"), m_engine->readdressAllQuestion(),
                   tr("Readdress all"));
}

// Used by the list's Close button and by canCancel, so both ways out ask the same question.
// Without moved ballasts it returns true and shows nothing.
bool DaliDiscoveryHelper::confirmClose()
{
    // Ballasts that moved leave their fixtures patched at the old addresses
    // until Patch: closing says so rather than leave the patch driving other
    // lamps unannounced.
    const QString moves = m_engine->movesText();
    if (moves.isEmpty())
        return true;
    return confirm(tr("The patch does not follow the moved ballasts yet."),
                   moves + QLatin1Char(' ')
                       + tr("If you close now, those fixtures stay patched at the old addresses and drive the lamps "
                            "there."),
                   tr("Close anyway"));
}

bool DaliDiscoveryHelper::canCancel()
{
    // Only the ballasts page closes on a cancel; the later pages' Cancel
    // goes back to it, where the moves are still shown.
    if (m_ballasts && getCurrentPage() == m_ballasts && !confirmClose())
        return false;
    // Reached on other pages, or once closing has been confirmed; the base class still has its
    // say.
    return HelperWidget::canCancel();
}

// On the ballasts page Finish is labelled Close and commits nothing, whereas on the assignment
// page it runs commitPatch.
bool DaliDiscoveryHelper::finishOnlyCloses() const
{
    return m_ballasts && getCurrentPage() == m_ballasts;
}

// True lets the caller go on. An outdated result returns false even when the user chooses to
// discover again, because the caller's step was based on the old result and must not continue on
// top of the new search.
bool DaliDiscoveryHelper::freshResult()
{
    const QString stale = m_engine->staleText();
    if (stale.isEmpty())
        return true;
    const QVariant answer =
        showMessage(tr("This result is out of date."), stale,
                    {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Normal, false},
                     HelperChoice{tr("Discover again"), QString(), HelperChoiceKind::Accept, true}});
    // Triggering the action takes the same way as the user's own click, through the constructor's
    // connection to the discovery page.
    if (answer.isValid() && answer.toBool() && m_engine->discoverAction()->isEnabled())
        m_engine->discoverAction()->trigger();
    return false;
}
