/*
 * Shows two lists with check marks, tag sets over spaces, and passes a changed mark on as a
 * signal. The tag model runs through a chain of proxy models before its list sees it, while the
 * space model has a single proxy. Both checked models are built on the values of the shared view
 * state, which also keeps the divider position. The code here writes only that position to the
 * state; after visibility changes there, refreshChecks makes the lists read their marks again.
 */
#include "helpers/schedule/event_filter_widget.h"

#include "helpers/helper_page.h"
#include "helpers/schedule/calendar_view_state.h"
#include "models/checked_visible_spaces_model.h"
#include "models/checked_visible_tag_set_model.h"
#include "models/enabled_tag_set_filter_model.h"
#include "models/schedulable_tag_sets_filter_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"
#include "style/vesko_style.h"
#include "widgets/schedule_space_delegate.h"
#include "widgets/schedule_tag_set_delegate.h"

#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QVBoxLayout>

// The order of the steps matters: the lists take the models as they are built, restoring needs the
// splitter, and retranslate writes to labels that createLayout makes.
EventFilterWidget::EventFilterWidget(TagModel& tags, SpaceModel& spaces, EventColourCache& colours,
                                     CalendarViewState& state, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_state(state)
{
    setObjectName(QStringLiteral("eventFilter"));
    createModels(tags, spaces);
    createLayout(colours);
    restoreSplitterPosition();
    retranslate();
}

EventFilterWidget::~EventFilterWidget() = default;

void EventFilterWidget::createModels(TagModel& tags, SpaceModel& spaces)
{
    // Each proxy takes the one before it as its source, so a row dropped early never reaches the
    // check marks or the list. The widget is their parent and deletes them.
    auto* sorted = new TagSortFilterModel(this);
    sorted->setSourceModel(&tags);
    auto* enabled = new EnabledTagSetFilterModel(this);
    enabled->setSourceModel(sorted);
    auto* schedulable = new SchedulableTagSetsFilterModel(this);
    schedulable->setSourceModel(enabled);
    m_tagSetModel = new CheckedVisibleTagSetModel(m_state.values(), this);
    m_tagSetModel->setSourceModel(schedulable);
    // Signal connected to signal: the widget only re-emits the request and leaves acting on it to
    // its listener.
    connect(m_tagSetModel, &CheckedVisibleTagSetModel::checkedStateChanged, this,
            &EventFilterWidget::tagSetVisibilityChanged);
    m_spacesModel = new CheckedVisibleSpacesModel(m_state.values(), this);
    m_spacesModel->setSourceModel(&spaces);
    connect(m_spacesModel, &CheckedVisibleSpacesModel::checkedStateChanged, this,
            &EventFilterWidget::spaceVisibilityChanged);
}

// No row can be selected or opened in an editor, and mouse tracking delivers moves even while no
// button is held. The list starts without a parent; the layout it is added to gives it one.
QListView* EventFilterWidget::makeList(QAbstractItemModel* model)
{
    auto* list = new QListView;
    list->setContentsMargins(0, 0, 0, 0);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMouseTracking(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setModel(model);
    return list;
}

void EventFilterWidget::createLayout(EventColourCache& colours)
{
    const auto container = [](QLabel* label, QListView* list) {
        auto* widget = new QWidget;
        auto* column = new QVBoxLayout(widget);
        column->setContentsMargins(0, 0, 0, 0);
        column->addItem(HelperPage::createSpacer());
        column->addWidget(label);
        column->addWidget(list);
        return widget;
    };
    m_tagSetLabel = new QLabel;
    m_tagSetLabel->setFont(VeskoStyle::subtitleFont());
    m_tagSetList = makeList(m_tagSetModel);
    m_tagSetList->setObjectName(QStringLiteral("tagSetFilterList"));
    // A view does not take ownership of its delegate, so the list is also passed as the parent
    // that deletes it.
    m_tagSetList->setItemDelegate(new ScheduleTagSetDelegate(&colours, m_tagSetList));
    QWidget* tagSets = container(m_tagSetLabel, m_tagSetList);

    m_spaceLabel = new QLabel;
    m_spaceLabel->setFont(VeskoStyle::subtitleFont());
    m_spaceList = makeList(m_spacesModel);
    m_spaceList->setObjectName(QStringLiteral("spaceFilterList"));
    auto* spaceDelegate = new ScheduleSpaceDelegate(m_spaceList);
    spaceDelegate->colourRole = SpaceModel::ColourRole;
    m_spaceList->setItemDelegate(spaceDelegate);
    QWidget* spaces = container(m_spaceLabel, m_spaceList);

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("eventFilterSplitter"));
    m_splitter->addWidget(tagSets);
    m_splitter->addWidget(spaces);
    // Dragging the divider stops at a pane's minimum size, so neither list can be squeezed away to
    // nothing.
    m_splitter->setChildrenCollapsible(false);
    connect(m_splitter, &QSplitter::splitterMoved, this, &EventFilterWidget::saveSplitterPosition);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    // Without a set to choose, the spaces take the whole panel.
    tagSets->setVisible(m_tagSetModel->rowCount() > 0);
}

void EventFilterWidget::saveSplitterPosition()
{
    m_state.setSplitterState(m_splitter->saveState());
}

void EventFilterWidget::restoreSplitterPosition()
{
    // Empty bytes mean no position is stored, and the splitter then keeps its default sizes.
    const QByteArray& stored = m_state.values().getSplitterState();
    if (!stored.isEmpty())
        m_splitter->restoreState(stored);
}

void EventFilterWidget::refreshChecks()
{
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(m_tagSetModel),
                                      static_cast<QAbstractItemModel*>(m_spacesModel)}) {
        const int rows = model->rowCount();
        // The last row is rows - 1, so 5 rows announce 0 to 4; an empty model is skipped because
        // it has no valid index to name. Only the check role is announced, as nothing else
        // changed.
        if (rows > 0)
            emit model->dataChanged(model->index(0, 0), model->index(rows - 1, 0), {Qt::CheckStateRole});
    }
}

void EventFilterWidget::retranslate()
{
    m_tagSetLabel->setText(tr("Tag events"));
    m_spaceLabel->setText(tr("Scene events"));
}
