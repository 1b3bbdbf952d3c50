/*
 * Builds the pages of the outputs helper, joins them by their signals and decides what Finish and
 * Cancel mean on the page that is showing. A choice in a menu or an action on a list arrives here
 * as a signal and becomes a page change. canFinish and canCancel return true only when the whole
 * helper may close; on inner pages they do that page's work or drop it, try to step back and
 * return false. start saves the universe selection that canCancel later puts back, so it has to
 * run before the user can cancel.
 */
#include "helpers/configure_outputs/configure_outputs_helper.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "commands/add_universe_command.h"
#include "helpers/configure_outputs/add_discovered_kinet_outputs_page.h"
#include "helpers/configure_outputs/add_kinet_outputs_from_library_page.h"
#include "helpers/configure_outputs/configure_output_properties_helper_page.h"
#include "helpers/configure_outputs/create_art_net_universe_helper_page.h"
#include "helpers/configure_outputs/create_kinet_outputs_page.h"
#include "helpers/configure_outputs/kinet_outputs_page.h"
#include "helpers/configure_outputs/create_sacn_universe_helper_page.h"
#include "helpers/configure_outputs/discover_kinet_outputs_page.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/configure_outputs/universe_helper_page.h"
#include "helpers/helper_undo_manager.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "model/output/universe.h"
#include "models/universe_model.h"
#include "style/object_view_widget.h"

#include <QAction>

#include <vector>

namespace {

// The set of removed universe ids is brought to this many bits before it is handed to the
// selection.
constexpr std::size_t HelperUniverseCapacity = 80;
constexpr int HelperDeselectFlag = 2;
constexpr int HelperClearAndSelectFlags = 5;

} // namespace

// The base class is built before m_services, so its undo manager has to take the framework from
// the parameter. The copy kept in m_services still refers to the caller's objects.
ConfigureOutputsHelper::ConfigureOutputsHelper(ConfigureOutputsHelperServices services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent), m_services(services)
{
    setObjectName(QStringLiteral("configureOutputsHelper"));
    using Nav = HelperNavigation;
    m_protocolPage = new SelectProtocolHelperPage(*this, m_services.universes);
    // Nothing lies before the first page, hence no Back; Finish and Cancel here concern the whole
    // helper.
    m_protocolPage->setButtonMask(Nav::Finish | Nav::Cancel);
    m_dmxPage = new UniverseHelperPage(*this, m_services, std::uint16_t(OutputProtocol::Dmx));
    m_dmxPage->setObjectName(QStringLiteral("dmxUniversePage"));
    m_artNetPage = new UniverseHelperPage(*this, m_services, std::uint16_t(OutputProtocol::ArtNet));
    m_artNetPage->setObjectName(QStringLiteral("artNetUniversePage"));
    m_sacnPage = new UniverseHelperPage(*this, m_services, std::uint16_t(OutputProtocol::Sacn));
    m_sacnPage->setObjectName(QStringLiteral("sacnUniversePage"));
    for (UniverseHelperPage* list : {m_dmxPage, m_artNetPage, m_sacnPage})
        list->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    m_createArtNetPage = new CreateArtNetUniverseHelperPage(*this, m_services.universes);
    m_createSacnPage = new CreateSacnUniverseHelperPage(*this, m_services.universes);
    // The two pointers have different types, so the list has to name their common base; deduction
    // from the braces alone would not compile.
    for (CreateUniverseHelperPage* create : std::initializer_list<CreateUniverseHelperPage*>{m_createArtNetPage,
                                                                                              m_createSacnPage})
        create->setButtonMask(Nav::Finish | Nav::Cancel);
    m_kinetPage = new KinetOutputsPage(*this, m_services);
    m_kinetPage->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    m_createKinetPage = new CreateKinetOutputsPage(*this);
    // Choosing an entry moves on by itself, so there is nothing to finish here, and canCancel
    // turns Cancel into one step back.
    m_createKinetPage->setButtonMask(Nav::Cancel);
    m_discoveredKinetPage = new AddDiscoveredKinetOutputsPage(*this, m_services);
    m_discoveredKinetPage->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    m_discoverKinetPage = new DiscoverKinetOutputsPage(*this, m_services.discovery);
    // The end of the discovery leads away from this page by itself, which leaves Back as the one
    // button.
    m_discoverKinetPage->setButtonMask(Nav::Back);
    m_kinetLibraryPage = new AddKinetOutputsFromLibraryPage(*this, m_services);
    m_kinetLibraryPage->setButtonMask(Nav::Back | Nav::Finish | Nav::Cancel);
    addPage(ProtocolPage, m_protocolPage);
    addPage(DmxPage, m_dmxPage);
    addPage(ArtNetPage, m_artNetPage);
    addPage(CreateArtNetPage, m_createArtNetPage);
    addPage(SacnPage, m_sacnPage);
    addPage(CreateSacnPage, m_createSacnPage);
    addPage(KinetPage, m_kinetPage);
    addPage(CreateKinetPage, m_createKinetPage);
    addPage(DiscoveredKinetPage, m_discoveredKinetPage);
    addPage(DiscoverKinetPage, m_discoverKinetPage);
    m_propertiesPage = new ConfigureOutputPropertiesHelperPage(*this, m_services.undo, m_services.outputProperties,
                                                               m_services.patches);
    m_propertiesPage->setButtonMask(Nav::Finish | Nav::Cancel);
    addPage(KinetLibraryPage, m_kinetLibraryPage);
    addPage(PropertiesPage, m_propertiesPage);

    connect(m_protocolPage, &HelperMenuPage::activated, this, &ConfigureOutputsHelper::chooseProtocol);
    // The lists just ask for the next step; the page change is made here, so they need not know
    // the page ids.
    connect(m_artNetPage, &UniverseHelperPage::addUniverses, this, [this] { goToPage(CreateArtNetPage); });
    connect(m_sacnPage, &UniverseHelperPage::addUniverses, this, [this] { goToPage(CreateSacnPage); });
    connect(m_kinetPage, &KinetOutputsPage::addPowerSupply, this, [this] { goToPage(CreateKinetPage); });
    connect(m_createKinetPage, &HelperMenuPage::activated, this, &ConfigureOutputsHelper::chooseKinetSource);
    connect(m_discoveredKinetPage, &AddDiscoveredKinetOutputsPage::discoverKinetOutputs, this,
            [this] { goToPage(DiscoverKinetPage); });
    // The finished discovery returns to its results, leaving itself out of the history.
    connect(m_discoverKinetPage, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(DiscoveredKinetPage); });
    // The four lists share one properties page. It shows the protocol that chooseProtocol set on
    // the way to the list, so the action has nothing to pass on.
    for (ObjectViewWidget* list : {m_dmxPage->objectView(), m_artNetPage->objectView(), m_sacnPage->objectView(),
                                   m_kinetPage->objectView()})
        connect(list->action(ObjectViewWidget::SettingsAction), &QAction::triggered, this,
                [this] { goToPage(PropertiesPage); });
    // Sets texts on the two create pages, so it cannot run before they are built.
    retranslate();
    goToPage(ProtocolPage);
}

ConfigureOutputsHelper::~ConfigureOutputsHelper() = default;

// The name of the undo step is set here with the other texts, so it follows the language too.
void ConfigureOutputsHelper::retranslate()
{
    setWindowTitle(tr("Configure Outputs"));
    setTitle(tr("Configure Outputs"));
    m_createArtNetPage->setFinishButtonText(tr("Add"));
    m_createSacnPage->setFinishButtonText(tr("Add"));
    undoManager()->text = tr("Configure outputs");
    HelperWidget::retranslate();
}

bool ConfigureOutputsHelper::start()
{
    // Taken before any edit of the run, so that a cancelled run can bring back what was selected.
    m_savedUniverseSelection = m_services.selection.selection(Universe::_getArrayId());
    return true;
}

// The same number is read as an OutputProtocol for the page and as an OutputDriverType for the
// settings, so both enums must agree on these four protocols. The settings are switched before the
// list shows. Any other value changes nothing and stays on the menu.
void ConfigureOutputsHelper::chooseProtocol(const QVariant& value)
{
    const auto protocol = OutputProtocol(value.toInt());
    if (protocol == OutputProtocol::Dmx || protocol == OutputProtocol::ArtNet || protocol == OutputProtocol::Sacn
        || protocol == OutputProtocol::Kinet)
        m_propertiesPage->setProtocol(OutputDriverType(value.toInt()));
    switch (protocol) {
    case OutputProtocol::Dmx:
        goToPage(DmxPage);
        break;
    case OutputProtocol::ArtNet:
        goToPage(ArtNetPage);
        break;
    case OutputProtocol::Sacn:
        goToPage(SacnPage);
        break;
    case OutputProtocol::Kinet:
        goToPage(KinetPage);
        break;
    default:
        break;
    }
}

// With no earlier results and no running discovery, two pages are entered at once: the results
// page lies in the history beneath the discovery, where goBackToPage finds it on completion. A
// discovery that is already running leads to the results page even while that is empty, rather
// than to a second start.
void ConfigureOutputsHelper::chooseKinetSource(const QVariant& value)
{
    if (value.toInt() == CreateKinetOutputsPage::FromLibrary) {
        goToPage(KinetLibraryPage);
    } else if (value.toInt() == CreateKinetOutputsPage::FromNetwork) {
        // Earlier results are shown at once; without any, the discovery runs first
        // and its completion lands on the results.
        if (m_services.discovery.rowCount() > 0 || m_services.discovery.isRunning())
            goToPage(DiscoveredKinetPage);
        else
            goToPages({DiscoveredKinetPage, DiscoverKinetPage});
    }
}

bool ConfigureOutputsHelper::addUniverses(CreateUniverseHelperPage& page)
{
    const QList<Universe::Address>& pending = page.pendingAddresses();
    // The command gets its own copy of the addresses, so it does not depend on the page's list
    // afterwards.
    std::unique_ptr<AddUniverseCommand> command = std::make_unique<AddUniverseCommand>(
        std::vector<Universe::Address>(pending.begin(), pending.end()), m_services.commands, m_services.messages);
    return m_services.undo.push(command);
}

// Routes Finish by the current page. The menu and the lists fall through to the end and let the
// helper close; the pages tested before that return false, which keeps it open.
bool ConfigureOutputsHelper::canFinish()
{
    HelperPage* current = getCurrentPage();
    if (current == m_createArtNetPage || current == m_createSacnPage) {
        // The comparison above has settled the type, so a static cast is enough. If the push
        // fails, the page stays with its entries and the user can change them.
        if (addUniverses(*static_cast<CreateUniverseHelperPage*>(current)))
            goBack();
        return false;
    }
    if (current == m_propertiesPage) {
        // Leaving with the finish reason lets the page check and commit its settings.
        goBack();
        return false;
    }
    if (current == m_discoveredKinetPage) {
        m_discoveredKinetPage->addSelected();
        // The way here was KinetPage, CreateKinetPage, DiscoveredKinetPage. A single goBack would
        // end on the source menu, so the target is named.
        goBackToPage(KinetPage);
        return false;
    }
    if (current == m_kinetLibraryPage) {
        // Back to the list whether or not the supplies fitted.
        m_kinetLibraryPage->add();
        goBackToPage(KinetPage);
        return false;
    }
    // Later undo and redo of the whole run never leave a removed universe selected.
    VeskoSelectionManager& selection = m_services.selection;
    // The hook can run long after the helper is gone, so it captures the selection manager, which
    // outlives the helper, and not this. It is set just on the path that closes the helper.
    undoManager()->beforeHook = [&selection](const Archive::EditUndoData& data) {
        Pellin::Bitvector removed = data.getIdsOfDeletedObject(Universe::_getArrayId());
        removed.resize(HelperUniverseCapacity);
        if (removed.any())
            selection.selectUniverses(removed, HelperDeselectFlag);
    };
    return true;
}

// Follows the scheme of canFinish: Cancel on an inner page gives up that page and not the run.
bool ConfigureOutputsHelper::canCancel()
{
    HelperPage* current = getCurrentPage();
    // On the properties page goBack first asks the page itself, which can refuse and stay.
    if (current == m_createArtNetPage || current == m_createSacnPage || current == m_createKinetPage
        || current == m_propertiesPage) {
        goBack();
        return false;
    }
    if (current == m_kinetLibraryPage || current == m_discoveredKinetPage) {
        goBackToPage(KinetPage);
        return false;
    }
    // A run with nothing to undo closes without a question. When the user declines to discard, the
    // helper stays open with its edits.
    if (undoManager()->canUndo() && !confirmDiscardChanges())
        return false;
    // Reached only once the cancel is certain, so a declined question leaves the current selection
    // alone.
    if (m_savedUniverseSelection.any())
        m_services.selection.selectUniverses(m_savedUniverseSelection, HelperClearAndSelectFlags);
    return true;
}
