/*
 * Builds a table with one row per DALI group for the selected interface and turns the user's
 * choices into undo commands. Data runs in a loop: a box's activated signal pushes a command, the
 * listener on the settings object queues a refresh, and the refresh writes the stored values back
 * into the boxes. Reading and writing share m_interface, the address number of the selected
 * universe; -1 stands for none, hides the right pane and blocks the pushes. Both panes must be
 * built before the constructor connects their signals or calls retranslate.
 */
#include "helpers/configure_integrations/configure_dali_integration_page.h"

#include "appengine/services/undo_framework.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "commands/set_dali_integration_intensity_master_command.h"
#include "commands/set_dali_integration_scene_recall_command.h"
#include "helpers/configure_integrations/column_header_layout.h"
#include "helpers/configure_integrations/dali_integration_space_model.h"
#include "helpers/configure_integrations/dali_universe_list_view.h"
#include "helpers/configure_integrations/space_or_tag_set_combo_box.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/universe.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/vesko_style.h"
#include "style/vesko_title_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

QLabel* headingLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(VeskoStyle::subtitleFont());
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ConfigureDaliIntegrationPage::ConfigureDaliIntegrationPage(HelperWidget& helper, UndoFramework& undo,
                                                           const Models& models)
    : HelperPage(std::make_unique<HelperUndoManager>(undo), helper)
    , m_undo(undo)
    , m_listener(std::make_unique<Archive::ObjectTransponder>(DaliIntegrationSettings::_getArrayId(),
                                                              DaliIntegrationSettings::SingleObjectId, 0))
{
    setObjectName(QStringLiteral("daliIntegrationPage"));
    // Comes before the panes, because buildRow hands this one model to all the intensity boxes.
    m_spaceModel = new DaliIntegrationSpaceModel(&models.spaces, this);
    m_title = new VeskoTitleLabel(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_left = buildLeftPane(models.universes);
    m_right = buildRightPane(models);
    m_splitter->addWidget(m_left);
    m_splitter->addWidget(m_right);
    // Extra width goes to the table; the interface list keeps its own width when the page grows.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({int(Pellin::dpiScaled(120)), 0});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_splitter, 1);

    connect(m_universes, &DaliUniverseListView::universeChanged, this,
            &ConfigureDaliIntegrationPage::onUniverseChanged);
    // A push, an undo or a redo moves the stack's index, and isComplete depends on that stack, so
    // the finish button has to be judged again.
    connect(&undoManager()->stack(), &QUndoStack::indexChanged, this, &HelperPage::validityChanged);
    // Notified inside the commit; the table is read once it is over.
    m_listener->callback = [this](const Archive::ObjectChangeSignal&) { queueRefresh(); };
    // Stays hidden until onUniverseChanged finds an interface to show.
    m_right->hide();
    retranslate();
}

// Defined here, where ObjectTransponder is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ConfigureDaliIntegrationPage::~ConfigureDaliIntegrationPage() = default;

QWidget* ConfigureDaliIntegrationPage::buildLeftPane(QAbstractItemModel& universes)
{
    auto* pane = new QWidget(m_splitter);
    pane->setObjectName(QStringLiteral("leftPane"));
    m_interfaceHeading = headingLabel(QStringLiteral("interfaceHeading"), pane);
    m_universes = new DaliUniverseListView(universes, pane);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_interfaceHeading);
    layout->addWidget(m_universes, 1);
    return pane;
}

// The headings sit outside the scroll area, so they stay in view while the rows scroll. Headings
// and rows are therefore two separate layouts, and both use the stretches 0, 1, 1 so that their
// columns divide the width alike.
QWidget* ConfigureDaliIntegrationPage::buildRightPane(const Models& models)
{
    auto* pane = new QWidget(m_splitter);
    pane->setObjectName(QStringLiteral("rightPane"));
    auto* header = new QWidget(pane);
    m_headings = new ColumnHeaderLayout(header);
    m_headings->setContentsMargins(0, 0, 0, 0);
    m_groupHeading = headingLabel(QStringLiteral("groupHeading"), header);
    m_intensityHeading = headingLabel(QStringLiteral("intensityHeading"), header);
    m_recallHeading = headingLabel(QStringLiteral("sceneRecallHeading"), header);
    m_headings->addWidget(m_groupHeading, 0);
    m_headings->addWidget(m_intensityHeading, 1);
    m_headings->addWidget(m_recallHeading, 1);

    auto* scroll = new SemiScrollArea(Qt::Vertical, pane);
    scroll->setFrameStyle(0);
    scroll->setWidgetResizable(true);
    auto* tableWidget = new QWidget;
    m_table = new QGridLayout(tableWidget);
    m_table->setContentsMargins(0, 0, 0, 0);
    m_table->setColumnStretch(0, 0);
    m_table->setColumnStretch(1, 1);
    m_table->setColumnStretch(2, 1);
    // Needs m_table, which buildRow adds its widgets to.
    for (int group = 0; group < GroupCount; ++group)
        buildRow(group, models);
    // The empty row 16, after the rows 0 to 15, takes the spare height and keeps the others packed
    // at the top.
    m_table->setRowStretch(GroupCount, 1);
    scroll->setWidget(tableWidget);
    // The group numbers line up under their heading.
    connect(m_headings, &ColumnHeaderLayout::columnsChanged, this,
            [this] { m_table->setColumnMinimumWidth(0, m_headings->columnWidth(0)); });

    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    return pane;
}

// The group number serves as grid row, as index into the three arrays and as the value captured by
// the connections, so these must stay in step. The widgets are created without a parent; adding
// them to the grid gives them to the widget it lays out.
void ConfigureDaliIntegrationPage::buildRow(int group, const Models& models)
{
    const std::size_t at = std::size_t(group);
    auto* number = new QLabel(QString::number(group));
    number->setFont(VeskoStyle::titleFont());
    number->setAlignment(Qt::AlignCenter);
    auto* intensity = new QComboBox;
    intensity->setObjectName(QStringLiteral("intensity%1").arg(group));
    intensity->setModel(m_spaceModel);
    auto* recall = new SpaceOrTagSetComboBox(models.spaces, models.tagSets);
    recall->setObjectName(QStringLiteral("sceneRecall%1").arg(group));
    // Ignoring the boxes' width hints keeps a long name from widening its column, which would put
    // the table out of line with the headings.
    for (QComboBox* box : {intensity, static_cast<QComboBox*>(recall)})
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_table->addWidget(number, group, 0);
    m_table->addWidget(intensity, group, 1);
    m_table->addWidget(recall, group, 2);
    // QComboBox emits activated for a user's choice only, not for setCurrentIndex, so a refresh
    // does not push a command of its own.
    connect(intensity, &QComboBox::activated, this, [this, group](int row) { pushIntensity(group, row); });
    connect(recall, &SpaceOrTagSetComboBox::activated, this,
            [this, group](std::int32_t arrayId, std::int32_t objectId) { pushSceneRecall(group, arrayId, objectId); });
    m_groupLabels[at] = number;
    m_intensity[at] = intensity;
    m_recall[at] = recall;
}

void ConfigureDaliIntegrationPage::retranslate()
{
    m_title->setText(tr("Configure the DALI integration"));
    m_interfaceHeading->setText(tr("DALI interface"));
    m_groupHeading->setText(tr("DALI group"));
    m_intensityHeading->setText(tr("Intensity"));
    m_recallHeading->setText(tr("Scene recall"));
    // Each row's boxes stand under the columns' headings beside the group's
    // number: a reader moving to one hears all three.
    for (std::size_t group = 0; group < m_recall.size(); ++group) {
        if (m_intensity[group] && m_groupLabels[group])
            m_intensity[group]->setAccessibleName(tr("Intensity of DALI group %1").arg(m_groupLabels[group]->text()));
        if (m_recall[group] && m_groupLabels[group])
            m_recall[group]->setAccessibleName(tr("Scene recall of DALI group %1").arg(m_groupLabels[group]->text()));
    }
    setFinishButtonText(tr("Commit"));
}

// Starts on the first universe. With a single one the list is hidden, as there is nothing to
// choose, but its row is still selected so that the table has an interface.
void ConfigureDaliIntegrationPage::onActivated()
{
    QAbstractItemModel* list = m_universes->model();
    const int rows = list->rowCount();
    m_left->setVisible(rows >= 2);
    if (rows == 0) {
        m_universes->selectionModel()->clearSelection();
        // Called directly, since clearing a selection that is already empty signals nothing, and
        // m_interface must still be reset.
        onUniverseChanged(-1);
        return;
    }
    m_universes->selectionModel()->select(list->index(0, 0), QItemSelectionModel::ClearAndSelect);
}

// Undoing all the edits makes the page incomplete again.
bool ConfigureDaliIntegrationPage::isComplete() const
{
    return undoManager()->canUndo();
}

// Finish needs at least one edit; Cancel asks only when there is one to lose. Other reasons pass,
// with the edits left as they are.
bool ConfigureDaliIntegrationPage::canLeave(HelperLeaveReason reason)
{
    const bool edited = undoManager()->canUndo();
    switch (reason) {
    case HelperLeaveReason::Finish:
        return edited;
    case HelperLeaveReason::Cancel:
        return !edited || confirmDiscardChanges();
    default:
        return true;
    }
}

void ConfigureDaliIntegrationPage::onUniverseChanged(std::int32_t universeId)
{
    // Reset first, so that a negative id or a universe that is not found ends as -1. The settings
    // go by address number, not by object id: a universe with object id 7 and address number 2
    // gives 2.
    m_interface = -1;
    if (universeId >= 0)
        if (const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId)))
            m_interface = std::int32_t(universe->getAddress().getNumber());
    m_right->setVisible(m_interface != -1);
    refresh();
}

// Several notifications before the event loop runs again lead to a single refresh. The page is the
// context of the queued call, so Qt drops the call if the page is destroyed first.
void ConfigureDaliIntegrationPage::queueRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so that a change reported from here on queues another
            // one.
            m_refreshQueued = false;
            refresh();
            emit validityChanged();
        },
        Qt::QueuedConnection);
}

void ConfigureDaliIntegrationPage::refresh()
{
    // May find nothing; each row then falls back to -1 for the master and to the pair -1, -1 for
    // the scene recall.
    const auto settings = Archive::findObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    const std::uint32_t interface = std::uint32_t(m_interface);
    for (int group = 0; group < GroupCount; ++group) {
        const std::uint8_t g = std::uint8_t(group);
        const std::int32_t master = settings ? settings->intensityMaster(interface, g) : -1;
        QComboBox& intensity = *m_intensity[std::size_t(group)];
        // Finds the box's row by space id, taking the first hit. The id is compared as unsigned:
        // 12 stays 12, while -1 becomes 4294967295. Without a match the box is set to index -1 and
        // shows no selection.
        const QModelIndexList found =
            m_spaceModel->match(m_spaceModel->index(0, 0), DaliIntegrationSpaceModel::IdRole,
                                QVariant::fromValue(std::uint32_t(master)), 1, Qt::MatchExactly);
        intensity.setCurrentIndex(found.isEmpty() ? -1 : found.front().row());
        const auto target = settings ? settings->sceneRecallTarget(interface, g) : std::pair{-1, -1};
        m_recall[std::size_t(group)]->setCurrent(target.first, target.second);
    }
}

// The box is not touched here; it follows the settings when the listener reports the change.
void ConfigureDaliIntegrationPage::pushIntensity(int group, int row)
{
    if (m_interface == -1)
        return;
    const QVariant value = m_spaceModel->index(row, 0).data(DaliIntegrationSpaceModel::IdRole);
    // A row without an id is passed on as 0, not as -1.
    auto command = std::make_unique<SetDaliIntegrationIntensityMasterCommand>(
        m_interface, std::uint32_t(group), std::int32_t(value.isValid() ? value.toUInt() : 0u));
    m_undo.push(command);
}

// Both ids are passed on unchanged; refresh reads the target back as the same pair.
void ConfigureDaliIntegrationPage::pushSceneRecall(int group, std::int32_t arrayId, std::int32_t objectId)
{
    if (m_interface == -1)
        return;
    auto command =
        std::make_unique<SetDaliIntegrationSceneRecallCommand>(m_interface, std::uint32_t(group), arrayId, objectId);
    m_undo.push(command);
}
