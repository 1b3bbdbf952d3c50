#include "helpers/configure_outputs/add_discovered_kinet_outputs_page.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "helpers/configure_outputs/configure_outputs_helper_services.h"
#include "helpers/configure_outputs/discovered_kinet_power_supplies_delegate.h"
#include "helpers/configure_outputs/kinet_power_supply_list_model.h"
#include "helpers/helper_choice.h"
#include "helpers/helper_widget.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "style/card_button.h"
#include "style/vesko_title_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

#include <map>

namespace {

// What a selected row leaves out, and why.
struct Marks
{
    bool noPorts = false;
    bool rejected = false;
};

} // namespace

AddDiscoveredKinetOutputsPage::AddDiscoveredKinetOutputsPage(HelperWidget& helper,
                                                             ConfigureOutputsHelperServices& services)
    : HelperPage(helper)
    , m_services(services)
    , m_refreshAction(new QAction(this))
    , m_header(new VeskoTitleLabel(this))
    , m_refreshButton(new CardButton(this))
    , m_list(new QListView(this))
    , m_listModel(KinetPowerSupplyListModel::forDiscoveredSupplies(&services.discovery))
{
    setObjectName(QStringLiteral("addDiscoveredKinetOutputsPage"));
    connect(m_refreshAction, &QAction::triggered, this, &AddDiscoveredKinetOutputsPage::discoverKinetOutputs);
    // Refresh waits for the running discovery to report its end.
    connect(&services.discovery, &DiscoveredKinetPowerSupplies::progress, this,
            [this](int current, int total) { m_refreshAction->setEnabled(current == total); });
    m_refreshButton->setObjectName(QStringLiteral("kinetRefreshButton"));
    m_refreshButton->setDefaultAction(m_refreshAction);
    m_list->setObjectName(QStringLiteral("discoveredKinetList"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setItemDelegate(new DiscoveredKinetPowerSuppliesDelegate(m_list));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    auto* refreshRow = new QHBoxLayout;
    refreshRow->addStretch();
    refreshRow->addWidget(m_refreshButton);
    layout->addLayout(refreshRow);
    layout->addWidget(m_list, 1);

    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_listModel.get(), signal, this, &AddDiscoveredKinetOutputsPage::updateHeader);
    connect(m_listModel.get(), &QAbstractItemModel::modelReset, this, &AddDiscoveredKinetOutputsPage::updateHeader);
    m_list->setModel(m_listModel.get());
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AddDiscoveredKinetOutputsPage::updateSelection);
    retranslate();
}

AddDiscoveredKinetOutputsPage::~AddDiscoveredKinetOutputsPage()
{
    // The view goes before the model it shows.
    delete m_list;
}

void AddDiscoveredKinetOutputsPage::retranslate()
{
    setFinishButtonText(tr("Add"));
    m_refreshAction->setText(tr("Refresh"));
    updateHeader();
}

void AddDiscoveredKinetOutputsPage::onActivated()
{
    // A discovery stopped before its end reports no end: Refresh follows whether one runs.
    m_refreshAction->setEnabled(!m_services.discovery.isRunning());
}

void AddDiscoveredKinetOutputsPage::updateHeader()
{
    const int count = m_listModel->rowCount();
    m_header->setText(count < 1 ? tr("No KiNET power supplies discovered on network")
                                : tr("%n KiNET power supply(s) discovered.", nullptr, count));
}

void AddDiscoveredKinetOutputsPage::updateSelection()
{
    const bool has = m_list->selectionModel()->hasSelection();
    if (has == m_hasSelection)
        return;
    m_hasSelection = has;
    emit validityChanged();
}

bool AddDiscoveredKinetOutputsPage::addSelected()
{
    using Supplies = DiscoveredKinetPowerSupplies;
    Marks marks;
    std::map<std::uint32_t, CreateKinetPowerSuppliesCommand::Description> accepted;
    for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes()) {
        CreateKinetPowerSuppliesCommand::Description description;
        const QString name = index.data(KinetRoleToColumnMapper::NameTextRole).toString();
        description.modelName = index.data(Supplies::TypeNameRole).toString();
        if (description.modelName.isEmpty())
            description.modelName = name;
        description.userName = name;
        description.portCount = index.data(Supplies::HighestPortRole).toUInt();
        description.protocolVersion = std::uint8_t(index.data(Supplies::ProtocolVersionRole).toUInt());
        description.chromasic = index.data(Supplies::ChromasicRole).toBool();
        description.ipAddress = index.data(Supplies::AddressRole).toUInt();
        if (description.portCount == 0) {
            marks.noPorts = marks.rejected = true;
        } else if (UsageTracker::isKinetPowerSupplyAddressUsed(description.ipAddress)
                   || !accepted.try_emplace(description.ipAddress, description).second) {
            // The first selected supply at an address wins.
            marks.rejected = true;
        }
    }
    if (marks.rejected) {
        const QString title = marks.noPorts ? tr("Some of the power supplies report no ports.")
                                            : tr("Some of the power supply IP addresses are in use.");
        const QString text = marks.noPorts ? tr("Only power supplies with at least one port can be added.")
                                           : tr("Only power supplies with unique IP addresses will be added to the project.");
        const QVariant answer =
            showMessage(title, text, {HelperChoice{tr("Ok"), QString(), HelperChoiceKind::Navigation, true}});
        if (!answer.isValid() || !answer.toBool())
            return false;
    }
    if (accepted.empty())
        return false;
    auto command = std::make_unique<CreateKinetPowerSuppliesCommand>(accepted, m_services.commands, m_services.messages);
    return m_services.undo.push(command);
}
