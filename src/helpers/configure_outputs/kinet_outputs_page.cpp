/*
 * Lists the project's KiNET power supplies as cards and handles adding, editing an address and
 * deleting. Selection changes flow into m_selectedIds, a bit set of object ids that enables the
 * Delete and Edit actions and names what deleteSelected() removes. Row changes in the model flow
 * into updateRows(), which keeps the header in step. A deletion asks first and then goes to the
 * undo framework as a command.
 */
#include "helpers/configure_outputs/kinet_outputs_page.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/delete_kinet_power_supplies_command.h"
#include "commands/unpatch_question.h"
#include "helpers/configure_outputs/configure_outputs_helper_services.h"
#include "helpers/configure_outputs/kinet_outputs_delegate.h"
#include "helpers/helper_widget.h"
#include "models/kinet_power_supply_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/object_view_widget.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

namespace {

// Size given to m_selectedIds, whose bits stand for object ids and not for rows of the list.
constexpr std::size_t KinetListSupplyCapacity = 80;

} // namespace

KinetOutputsPage::KinetOutputsPage(HelperWidget& helper, ConfigureOutputsHelperServices& services)
    : HelperPage(helper)
    , m_services(services)
    , m_header(new VeskoTitleLabel(this))
    , m_objectView(ObjectViewWidget::create(nullptr, this))
    , m_selectedIds(KinetListSupplyCapacity)
{
    setObjectName(QStringLiteral("kinetOutputsPage"));
    connect(m_objectView, &ObjectViewWidget::addNewItem, this, &KinetOutputsPage::addPowerSupply);
    // The indexes sent along are ignored: deletion works from m_selectedIds, which
    // updateSelection() keeps current.
    connect(m_objectView, &ObjectViewWidget::deleteItems, this, [this](const QModelIndexList&) { deleteSelected(); });
    m_objectView->action(ObjectViewWidget::AddAction)->setVisible(true);
    // Edit opens the selected supply's address for typing, as a double-click
    // on its card, F2 or a click on the card already selected do.
    QAction* edit = m_objectView->action(ObjectViewWidget::EditAction);
    edit->setVisible(true);
    edit->setToolTip(tr("Type the IP address of the selected power supply"));
    connect(m_objectView, &ObjectViewWidget::editItems, this, &KinetOutputsPage::editSelectedAddress);
    m_objectView->action(ObjectViewWidget::SettingsAction)->setVisible(true);
    m_objectView->setItemDelegate(new KinetOutputsDelegate(m_services.supplies, this));
    // A click on the card already selected opens its address for editing.
    m_objectView->view()->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked
                                          | QAbstractItemView::EditKeyPressed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_objectView, 1);

    KinetPowerSupplyModel& supplies = m_services.supplies;
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&supplies, signal, this, &KinetOutputsPage::updateRows);
    // Connected apart from the two above because modelReset has no row arguments, so its pointer
    // type does not fit in their list.
    connect(&supplies, &QAbstractItemModel::modelReset, this, &KinetOutputsPage::updateRows);
    m_objectView->setModel(&supplies);
    // The cards stand on the address column, the one the in-place editor changes.
    if (auto* list = qobject_cast<QListView*>(m_objectView->view()))
        list->setModelColumn(KinetPowerSupplyModel::IpAddressColumn);
    // Must come after setModel(): a Qt item view gets a new selection model with each model, and a
    // connection made earlier would stay on the old one.
    connect(m_objectView->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KinetOutputsPage::updateSelection);
    // No signal has fired yet, so both updates run once by hand to set the actions and the header.
    updateSelection();
    updateRows();
}

void KinetOutputsPage::retranslate()
{
    m_objectView->retranslate();
    // The header's wording depends on whether there are rows, so it is built again there rather
    // than set here.
    updateRows();
}

void KinetOutputsPage::onActivated()
{
    m_objectView->clearSelection();
    // Clearing a selection that is already empty emits no selectionChanged, so the ids and actions
    // are brought up to date here in either case.
    updateSelection();
}

void KinetOutputsPage::updateSelection()
{
    // Rebuilt from the whole selection each time, not from what changed; two indexes of the same
    // supply just set the same bit.
    m_selectedIds.reset();
    for (const QModelIndex& index : m_objectView->selectedIndexes())
        Pellin::safeBitvectorSet(m_selectedIds, index.data(ArchiveObjectModel::ObjectIdRole).toUInt(), false);
    m_objectView->action(ObjectViewWidget::DeleteAction)->setEnabled(m_selectedIds.any());
    // Only one address can be typed at a time, so Edit needs exactly one supply while Delete takes
    // one or more.
    m_objectView->action(ObjectViewWidget::EditAction)->setEnabled(m_selectedIds.count() == 1);
}

void KinetOutputsPage::editSelectedAddress()
{
    const QModelIndexList selected = m_objectView->selectedIndexes();
    if (selected.size() != 1)
        return;
    QAbstractItemView* view = m_objectView->view();
    // The selected index may stand on another column, but the delegate's editor belongs to the
    // address.
    const QModelIndex card = selected.front().siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn);
    view->setCurrentIndex(card);
    view->edit(card);
}

void KinetOutputsPage::updateRows()
{
    // With no supplies Delete is hidden, not just disabled, and the header says that there are
    // none.
    const bool any = m_services.supplies.rowCount() > 0;
    m_objectView->action(ObjectViewWidget::DeleteAction)->setVisible(any);
    const QString name = QStringLiteral("KiNET");
    m_header->setText(any ? tr("%1 Outputs").arg(name) : tr("There are no %1 outputs").arg(name));
}

void KinetOutputsPage::deleteSelected()
{
    const std::size_t count = m_selectedIds.count();
    if (count == 0)
        return;
    const QString title = count == 1 ? tr("Delete an output") : tr("Delete outputs");
    // The fixtures patched to the supplies' ports lose their patch with them: named first.
    const Pellin::Bitvector ports = UsageTracker::getUniversesOfKinetPowerSupplies(m_selectedIds);
    // Empty when no fixture is patched to these ports, which selects the plain questions further
    // down.
    const QString patched = Commands::patchedFixturesText(m_services.patches, ports);
    // "them" only for more than one fixture: the count of fixtures decides.
    const int fixtures = int(Commands::fixturesPatchedTo(m_services.patches, ports).size());
    // Two numbers meet in the longer question: tr() puts the fixture count in %n and arg() the
    // supply count in %1, so 3 supplies with 5 patched fixtures ask about "the 3 power supplies"
    // and 5 fixtures. With a count of 1, find_first() gives the one selected id to name.
    QString text;
    if (!patched.isEmpty())
        text = patched + QLatin1Char(' ')
               + (count == 1 ? tr("Delete the power supply and unpatch %n fixture(s)?", nullptr, fixtures)
                             : tr("Delete the %1 power supplies and unpatch %n fixture(s)?", nullptr, fixtures)
                                   .arg(count));
    else if (count == 1)
        text = tr("Do you want to delete %1?")
                   .arg(TextUtils::kinetPowerSupplyName(std::uint32_t(m_selectedIds.find_first()), false, true));
    else
        text = tr("Do you want to delete %1 power supplies?").arg(count);
    const QVariant answer = showMessage(title, text,
                                        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                                         HelperChoice{tr("Delete"), QString(), HelperChoiceKind::Destructive, true}});
    // A question that ends without a choice gives an invalid answer and counts as Cancel.
    if (!answer.isValid() || !answer.toBool())
        return;
    auto command = std::make_unique<DeleteKinetPowerSuppliesCommand>(m_selectedIds, m_services.commands);
    // The page removes no rows itself; the header follows when the model reports the change.
    m_services.undo.push(command);
}
