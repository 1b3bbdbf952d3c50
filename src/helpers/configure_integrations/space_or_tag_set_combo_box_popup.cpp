/*
 * Lets the user pick a kind of target with a segmented control and then an object from the
 * matching list. The control calls setMode() and the combo box calls setCurrent(); both store
 * m_mode and let updateView() bring the control and the stacked pages in line with it. Events that
 * choose an item pass through eventFilter() to emitSelection(), which closes the chooser and
 * reports the current row. The tag set list is built only if tag sets exist at construction, so
 * m_tagSetsView can stay null.
 */
#include "helpers/configure_integrations/space_or_tag_set_combo_box_popup.h"

#include "archive/access.h"
#include "model/core/project_arrays.h"
#include "models/space_child_sort_model.h"
#include "models/space_model.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/popup_choice_event.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "style/space_child_item_delegate.h"
#include "style/tag_set_delegate.h"
#include "style/vesko_segmented_control.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace {

// The item data roles the ids are read from; 256 is Qt::UserRole. The models handed in must
// provide their ids under these numbers.
constexpr int tagSetIdRole = 256;
constexpr int spaceIdRole = 257;

} // namespace

SpaceOrTagSetComboBoxPopup::SpaceOrTagSetComboBoxPopup(QAbstractItemModel& spaces, QAbstractItemModel& tagSets,
                                                       QComboBox* comboBox)
    : TranslatableWidget<QWidget, Ui::NoForm>(comboBox)
    , m_comboBox(comboBox)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Only what paintEvent() draws is visible; the rest of the window stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    buildUi(spaces, tagSets);
    retranslate();
}

void SpaceOrTagSetComboBoxPopup::buildUi(QAbstractItemModel& spaces, QAbstractItemModel& tagSets)
{
    // Counted once: it decides for the chooser's whole life whether there is a tag set segment and
    // list.
    const std::uint32_t tagSetCount = Archive::getArrayObjectCount(ProjectArrays::ProjectCondition, 0);
    m_segments = new VeskoSegmentedControl(this);
    m_segments->setObjectName(QStringLiteral("targetKind"));
    // The data is the mode: 0 for "Ignore", 1 for spaces, 2 for tag sets. The texts are set later
    // by retranslate(), which finds each segment by this data.
    m_segments->addSegment(QString(), 0);
    m_segments->addSegment(QString(), 1);
    if (tagSetCount != 0)
        m_segments->addSegment(QString(), 2);
    // The slot reaches m_stack through updateView(), and m_stack is created further down, so
    // nothing before that may change the current segment.
    connect(m_segments, &VeskoSegmentedControl::currentIndexChanged, this,
            [this](int index) { setMode(m_segments->segmentData(index).toInt()); });
    m_emptyPage = new QWidget(this);

    m_spacesView = createListView();
    m_spacesView->setObjectName(QStringLiteral("spacesView"));
    auto* spaceDelegate = new SpaceChildItemDelegate(m_spacesView);
    spaceDelegate->setDepthRole(SpaceModel::DepthRole);
    spaceDelegate->setColourListRole(SpaceModel::AncestorColoursRole);
    spaceDelegate->setColourRole(SpaceModel::ColourRole);
    m_spacesView->setItemDelegate(spaceDelegate);
    m_spacesView->setMouseTracking(true);
    m_spacesProxy = new SpaceChildSortModel(this);
    m_spacesProxy->setFirstSortRole(SpaceModel::SpaceOrderRole);
    m_spacesProxy->setThirdSortRole(SpaceModel::UserNumberRole);
    m_spacesProxy->setDynamicSortFilter(true);
    m_spacesProxy->setSourceModel(&spaces);
    // The dynamic sorting needs this call: until a column has been sorted once, the proxy keeps
    // the source's order.
    m_spacesProxy->sort(0, Qt::AscendingOrder);
    m_spacesView->setModel(m_spacesProxy);
    // Both are watched because key events go to the view while mouse events go to its viewport.
    m_spacesView->installEventFilter(this);
    m_spacesView->viewport()->installEventFilter(this);

    if (tagSetCount != 0) {
        m_tagModel = &tagSets;
        m_tagSetsView = createListView();
        m_tagSetsView->setObjectName(QStringLiteral("tagSetsView"));
        auto* tagDelegate = new TagSetDelegate(m_tagSetsView);
        tagDelegate->tagSetIdRole = tagSetIdRole;
        m_tagSetsView->setItemDelegate(tagDelegate);
        m_tagSetsView->setModel(&tagSets);
        m_tagSetsView->installEventFilter(this);
        m_tagSetsView->viewport()->installEventFilter(this);
    }

    m_stack = new ShrinkWrappedStackedWidget(this);
    m_stack->addWidget(m_emptyPage);
    m_stack->addWidget(m_spacesView);
    if (m_tagSetsView)
        m_stack->addWidget(m_tagSetsView);
    m_stack->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_segments, 0);
    layout->addWidget(m_stack, 1);
}

ShrinkWrappedListView* SpaceOrTagSetComboBoxPopup::createListView()
{
    auto* view = new ShrinkWrappedListView(this);
    view->setShrinkWrapDirections(ShrinkWrappedListView::WrapHeight);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return view;
}

void SpaceOrTagSetComboBoxPopup::setCurrent(std::int32_t arrayId, std::int32_t objectId)
{
    // An array that is neither of the two counts as "Ignore".
    const int wanted = arrayId == ProjectArrays::ProjectCondition ? 2 : arrayId == ProjectArrays::Space ? 1 : 0;
    // m_hasMode is false at first, so the first call always updates the view, even for mode 0.
    if (!(m_hasMode && m_mode == wanted)) {
        m_mode = wanted;
        m_hasMode = true;
        updateView();
        if (wanted == 0)
            emitSelection();
    }
    // Runs also when the mode is unchanged, since the object may be another one or the user may
    // have moved the selection.
    selectObject(arrayId, objectId);
}

void SpaceOrTagSetComboBoxPopup::setMode(int mode)
{
    if (m_hasMode && m_mode == mode)
        return;
    m_mode = mode;
    m_hasMode = true;
    updateView();
    // "Ignore" has no list to pick from, so choosing it is already the whole choice and closes the
    // chooser. The other modes only switch the page.
    if (mode == 0)
        emitSelection();
}

void SpaceOrTagSetComboBoxPopup::retranslate()
{
    const char* texts[] = {QT_TR_NOOP("Ignore"), QT_TR_NOOP("Spaces"), QT_TR_NOOP("Tag Sets")};
    for (int data = 0; data < 3; ++data) {
        const int index = m_segments->findData(data);
        // Without tag sets there is no segment for data 2, and its text is skipped.
        if (index >= 0)
            m_segments->setSegmentText(index, tr(texts[data]));
    }
}

void SpaceOrTagSetComboBoxPopup::updateView()
{
    {
        const QSignalBlocker blocker(m_segments);
        // Signals are blocked because the change would call setMode() again.
        m_segments->setCurrentIndex(m_hasMode ? m_segments->findData(m_mode) : -1);
    }
    // The empty page also stands in for mode 2 when there is no tag set list.
    QWidget* page = m_emptyPage;
    if (m_hasMode && m_mode == 1)
        page = m_spacesView;
    else if (m_hasMode && m_mode == 2 && m_tagSetsView)
        page = m_tagSetsView;
    m_stack->setCurrentWidget(page);
    // "Ignore" hides the stack, which leaves only the segmented control in the layout.
    m_stack->setVisible(m_hasMode && (m_mode == 1 || m_mode == 2));
}

void SpaceOrTagSetComboBoxPopup::selectObject(std::int32_t arrayId, std::int32_t objectId)
{
    ShrinkWrappedListView* view = nullptr;
    QModelIndex index;
    if (arrayId == ProjectArrays::ProjectCondition) {
        // The other list is cleared, so that no more than one of them shows a selection.
        m_spacesView->selectionModel()->clearSelection();
        if (!m_tagSetsView)
            return;
        view = m_tagSetsView;
        // Goes through the rows one by one and stops at the first that carries the id.
        for (int row = 0; row < m_tagModel->rowCount() && !index.isValid(); ++row) {
            const QModelIndex candidate = m_tagModel->index(row, 0);
            if (candidate.data(tagSetIdRole).toInt() == objectId)
                index = candidate;
        }
    } else if (arrayId == ProjectArrays::Space) {
        if (m_tagSetsView)
            m_tagSetsView->selectionModel()->clearSelection();
        view = m_spacesView;
        // Looked up in the proxy, as the view shows the proxy: an index of the source model would
        // not be valid for it.
        index = ArchiveObjectModel::indexOfObject(m_spacesProxy, Archive::ObjectId(objectId));
    } else {
        m_spacesView->selectionModel()->clearSelection();
        if (m_tagSetsView)
            m_tagSetsView->selectionModel()->clearSelection();
        return;
    }
    // An object that is not in the list leaves nothing selected.
    if (!index.isValid()) {
        view->selectionModel()->clearSelection();
        return;
    }
    // Makes the row current as well as selected; emitSelection() reads the current index, not the
    // selection.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void SpaceOrTagSetComboBoxPopup::emitSelection()
{
    // Comes before the checks, so the chooser closes also when nothing is reported below.
    m_comboBox->hidePopup();
    ShrinkWrappedListView* view = nullptr;
    std::int32_t arrayId = -1;
    int role = 0;
    if (m_hasMode && m_mode == 2) {
        view = m_tagSetsView;
        arrayId = ProjectArrays::ProjectCondition;
        role = tagSetIdRole;
    } else if (m_hasMode && m_mode == 1) {
        view = m_spacesView;
        arrayId = ProjectArrays::Space;
        role = spaceIdRole;
    }
    // Mode 2 without a tag set list: there is nothing to choose, and reporting -1 would wrongly
    // mean "Ignore".
    if (!view && arrayId != -1)
        return;
    if (!view) {
        emit itemSelected(-1, -1);
        return;
    }
    // A list without a current item chooses nothing: its invalid index
    // would read as id 0, the project space.
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return;
    emit itemSelected(arrayId, std::int32_t(current.data(role).toUInt()));
}

bool SpaceOrTagSetComboBoxPopup::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && layout()) {
        // The height follows the content when a list or page changes, up to the maximum set by the
        // combo box: a wish for 620 pixels with a maximum of 400 gives 400. The width stays.
        resize(width(), std::min(maximumHeight(), layout()->sizeHint().height()));
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A popup window also receives presses outside itself, with positions that lie beyond its
        // rectangle.
        if (!rect().contains(press->position().toPoint())) {
            // The click only closes the chooser; nothing under it sees it.
            setAttribute(Qt::WA_NoMouseReplay);
            m_comboBox->hidePopup();
        }
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

bool SpaceOrTagSetComboBoxPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (PopupChoice::choosesCurrentItem(event)) {
        emitSelection();
        // The event is consumed, so the list does not handle it a second time.
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void SpaceOrTagSetComboBoxPopup::paintEvent(QPaintEvent*)
{
    QStyleOptionFrame option;
    option.initFrom(this);
    option.frameShape = QFrame::Box;
    option.rect = rect();
    // The frame is drawn with the highlight colour in place of AlternateBase. Only the option's
    // copy of the palette is changed, and in all three groups, so the result does not depend on
    // whether the window is active or enabled.
    const QBrush highlight = option.palette.brush(QPalette::Highlight);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        option.palette.setBrush(group, QPalette::AlternateBase, highlight);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}
