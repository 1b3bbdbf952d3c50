/*
 * Shows one protocol's universes as cards and turns the tool bar's actions into undoable commands.
 * The shared universe model passes through a filter and sort model into the view; selection
 * changes rebuild a set of universe ids, which decides what is enabled and what a deletion covers.
 * Row changes refresh the header and the visibility of Delete. Changes to universes are not made
 * in the model here but pushed as commands on the undo stack of the services.
 */
#include "helpers/configure_outputs/universe_helper_page.h"

#include "appengine/services/undo_framework.h"
#include "commands/delete_universes_command.h"
#include "commands/set_universe_number_command.h"
#include "commands/unpatch_question.h"
#include "helpers/configure_outputs/configure_outputs_helper_services.h"
#include "helpers/configure_outputs/universe_item_delegate.h"
#include "helpers/helper_widget.h"
#include "model/output/universe.h"
#include "models/universe_filter_model.h"
#include "models/universe_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/action_text.h"
#include "style/object_view_widget.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

constexpr std::size_t ListUniverseCapacity = 80;

// The one test for what a protocol allows: it governs whether Add and Edit are visible, whether
// cards accept a new number, and whether Delete can enable. The edit and delete methods test it
// again themselves, so they do nothing for DMX however they are called.
bool createsAndDeletes(std::uint16_t protocol)
{
    return protocol == std::uint16_t(OutputProtocol::ArtNet) || protocol == std::uint16_t(OutputProtocol::Sacn);
}

} // namespace

// The services are kept by reference and must outlive the page. m_protocol is declared before
// m_objectView, so it is already set when create() receives this page, whose delete text depends
// on it.
UniverseHelperPage::UniverseHelperPage(HelperWidget& helper, ConfigureOutputsHelperServices& services,
                                       std::uint16_t protocol)
    : HelperPage(helper)
    , m_services(services)
    , m_protocol(protocol)
    , m_header(new VeskoTitleLabel(this))
    , m_objectView(ObjectViewWidget::create(this, this))
    , m_filterModel(new UniverseFilterModel(this))
    , m_selectedIds(ListUniverseCapacity)
{
    connect(m_objectView, &ObjectViewWidget::addNewItem, this, &UniverseHelperPage::addUniverses);
    connect(m_objectView, &ObjectViewWidget::deleteItems, this, [this](const QModelIndexList&) { deleteSelected(); });
    // Add is hidden outright for DMX, whereas the visibility of Delete follows the number of rows
    // and is set in updateRows().
    m_objectView->action(ObjectViewWidget::AddAction)->setVisible(createsAndDeletes(m_protocol));
    // Art-Net and sACN universes take another number on their card: Edit,
    // a double-click or F2 opens it; the fixtures patched there go with it.
    QAction* edit = m_objectView->action(ObjectViewWidget::EditAction);
    edit->setVisible(createsAndDeletes(m_protocol));
    connect(m_objectView, &ObjectViewWidget::editItems, this, &UniverseHelperPage::editSelectedNumber);
    m_objectView->action(ObjectViewWidget::SettingsAction)->setVisible(true);
    auto* delegate = new UniverseItemDelegate(this);
    // Without a setter the delegate opens no editor, so a double-click or F2 on a DMX card has no
    // effect even though the edit triggers below are set for every protocol.
    if (createsAndDeletes(m_protocol))
        delegate->setNumberSetter([this](std::uint32_t universeId, std::uint32_t number) {
            auto command = std::make_unique<SetUniverseNumberCommand>(universeId, number, m_services.commands,
                                                                      m_services.messages);
            m_services.undo.push(command);
        });
    m_objectView->setItemDelegate(delegate);
    m_objectView->view()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_objectView, 1);

    m_filterModel->setSourceModel(&m_services.universes);
    m_filterModel->setOutputTypeFilter(m_protocol);
    m_filterModel->setSortRole(UniverseModel::SortKeyRole);
    // Cards are placed again when their sort key changes, so a universe given another number moves
    // to its new position without a call from here.
    m_filterModel->setDynamicSortFilter(true);
    m_filterModel->sort(0, Qt::AscendingOrder);
    // Listening to the filter model rather than the shared one means that universes of other
    // protocols, which it leaves out, do not disturb this page.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_filterModel, signal, this, &UniverseHelperPage::updateRows);
    connect(m_filterModel, &QAbstractItemModel::modelReset, this, &UniverseHelperPage::updateRows);
    m_objectView->setModel(m_filterModel);
    // A Qt view gets its selection model together with its model, so this connection has to come
    // after setModel(). Setting another model later would call for connecting again.
    connect(m_objectView->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UniverseHelperPage::updateSelection);
    // No signal has fired yet for the initial state, so both updates are run once by hand to set
    // the actions and the header.
    updateSelection();
    updateRows();
}

UniverseHelperPage::~UniverseHelperPage() = default;

// Translated anew on each call, so the header follows a language change. Any value other than DMX
// or Art-Net reads as sACN.
QString UniverseHelperPage::protocolName() const
{
    switch (OutputProtocol(m_protocol)) {
    case OutputProtocol::Dmx:
        return tr("DMX");
    case OutputProtocol::ArtNet:
        return tr("Art-Net");
    default:
        return tr("sACN");
    }
}

void UniverseHelperPage::retranslate()
{
    m_objectView->retranslate();
    updateHeader();
}

void UniverseHelperPage::onActivated()
{
    m_objectView->clearSelection();
    // Clearing a selection that is already empty emits no selectionChanged, so the id set and the
    // actions are brought into line explicitly.
    updateSelection();
}

void UniverseHelperPage::setAddActionText(QAction* action)
{
    setActionText(action, tr("Add"), tr("Add output"));
}

void UniverseHelperPage::setEditActionText(QAction* action)
{
    setActionText(action, tr("Edit"), tr("Change the number of the selected output"));
}

void UniverseHelperPage::editSelectedNumber()
{
    const QModelIndexList selected = m_objectView->selectedIndexes();
    if (selected.size() != 1 || !createsAndDeletes(m_protocol))
        return;
    QAbstractItemView* view = m_objectView->view();
    // Opening an editor does not move the view's current index. Setting it first lets keyboard
    // navigation go on from the edited card.
    view->setCurrentIndex(selected.front());
    view->edit(selected.front());
}

void UniverseHelperPage::setDeleteActionText(QAction* action)
{
    // The DMX list's delete stays in its place but never enables: its tip
    // says why, so that it is not taken for a button that fails.
    setActionText(action, tr("Delete"),
                  createsAndDeletes(m_protocol)
                      ? tr("Remove output")
                      : tr("DMX outputs are the controller's own ports: they cannot be deleted."));
}

void UniverseHelperPage::setSettingsActionText(QAction* action)
{
    setActionText(action, tr("Settings"), tr("Configure protocol"));
}

void UniverseHelperPage::updateSelection()
{
    // The set is rebuilt from the view's selection instead of being patched with the differences,
    // so no id of a deselected card can linger.
    m_selectedIds.reset();
    for (const QModelIndex& index : m_objectView->selectedIndexes())
        Pellin::safeBitvectorSet(m_selectedIds, index.data(ArchiveObjectModel::ObjectIdRole).toUInt(), false);
    m_objectView->action(ObjectViewWidget::DeleteAction)
        ->setEnabled(createsAndDeletes(m_protocol) && m_selectedIds.any());
    // Delete takes any number of cards, Edit exactly one: with two selected, Delete is enabled and
    // Edit is not.
    m_objectView->action(ObjectViewWidget::EditAction)
        ->setEnabled(createsAndDeletes(m_protocol) && m_selectedIds.count() == 1);
}

void UniverseHelperPage::updateRows()
{
    // The count is the filtered one. An empty list hides Delete, while a DMX list with rows shows
    // it disabled.
    m_objectView->action(ObjectViewWidget::DeleteAction)->setVisible(m_filterModel->rowCount() > 0);
    updateHeader();
}

void UniverseHelperPage::updateHeader()
{
    m_header->setText(m_filterModel->rowCount() == 0 ? tr("There are no %1 outputs").arg(protocolName())
                                                     : tr("%1 Outputs").arg(protocolName()));
    // The list has the header above it, not a label: a reader hears it by
    // what it holds, empty or not.
    m_objectView->view()->setAccessibleName(tr("%1 Outputs").arg(protocolName()));
}

void UniverseHelperPage::deleteSelected()
{
    const std::size_t count = m_selectedIds.count();
    if (count == 0 || !createsAndDeletes(m_protocol))
        return;
    const QString title = count == 1 ? tr("Delete an output") : tr("Delete outputs");
    // The fixtures patched there lose their patch with the outputs: named first.
    const QString patched = Commands::patchedFixturesText(m_services.patches, m_selectedIds);
    // "them" only for more than one fixture: the count of fixtures decides.
    const int fixtures = int(Commands::fixturesPatchedTo(m_services.patches, m_selectedIds).size());
    // One of three wordings is chosen: with patched fixtures, a single output by name, or several
    // by count. In the first, tr() fills in %n and leaves %1 for arg(): two outputs and three
    // fixtures ask about "the 2 outputs" and 3 fixtures.
    QString text;
    if (!patched.isEmpty())
        text = patched + QLatin1Char(' ')
               + (count == 1 ? tr("Delete the output and unpatch %n fixture(s)?", nullptr, fixtures)
                             : tr("Delete the %1 outputs and unpatch %n fixture(s)?", nullptr, fixtures).arg(count));
    else if (count == 1)
        text = tr("Do you want to delete %1?")
                   .arg(TextUtils::universeName(std::uint32_t(m_selectedIds.find_first()), false));
    else
        text = tr("Do you want to delete %1 outputs?").arg(count);
    const QVariant answer = showMessage(title, text,
                                        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                                         HelperChoice{tr("Delete"), QString(), HelperChoiceKind::Destructive, true}});
    // Cancel carries false and Delete true. An invalid answer, which is neither choice, also
    // counts as a refusal, so nothing is deleted without an explicit yes.
    if (!answer.isValid() || !answer.toBool())
        return;
    std::unique_ptr<DeleteUniversesCommand> command =
        std::make_unique<DeleteUniversesCommand>(m_selectedIds, m_services.commands);
    m_services.undo.push(command);
}
