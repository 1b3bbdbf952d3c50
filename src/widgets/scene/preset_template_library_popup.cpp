/*
 * Builds the chooser's pop-up over the rows of its combo box, which three filter proxies split
 * into presets, scenes and media. The current page and the count of hidden presets are the shared
 * state: setPage() changes the page, applyPage() brings the segments and the stack into line, and
 * applyRules() derives the visible actions and the status line from both. Tag checks filter the
 * presets proxy, whose row changes update the count. A chosen row is mapped back to the combo's
 * model and emitted after the combo is asked to hide the pop-up.
 */
#include "widgets/scene/preset_template_library_popup.h"

#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_library_model.h"
#include "editors/vesko_preset_library_sort_filter_model.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "pellin_widgets/popup_choice_event.h"
#include "programming/presets/preset_tag_model.h"
#include "style/action_text.h"
#include "style/checked_item_delegate.h"
#include "style/icons.h"
#include "style/space_child_item_delegate.h"
#include "style/vesko_item_delegate.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_style.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ElementTypeRole = PresetTemplates::LibraryModel::ElementTypeRole;
// Element types that have a page of their own; a row with any other type, or none, is treated as a
// preset.
constexpr int StaticSceneType = 100;
constexpr int MediaType = 200;
constexpr int ScrollMargin = 30;

} // namespace

PresetTemplateLibraryPopup::PresetTemplateLibraryPopup(VeskoPresetLibrary* library, QComboBox* combo)
    : TranslatableWidget<QWidget, Ui::NoForm>(combo)
    , m_library(library)
    , m_combo(combo)
{
    setObjectName(QStringLiteral("presetTemplateLibraryPopup"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The order matters: the views need the proxies and the tool bar's actions, loadIcons() needs
    // the check delegate made with the views, and applyPage() needs both the segments and the page
    // stack.
    buildModels();
    buildActions();
    buildViews();
    applyRules();
    loadIcons();
    applyPage();
}

PresetTemplateLibraryPopup::~PresetTemplateLibraryPopup() = default;

// For the scenes and media lists. They get no tag model, so tag checks narrow the presets alone.
VeskoPresetLibrarySortFilterModel* PresetTemplateLibraryPopup::makeProxy(int kinds)
{
    auto* proxy = new VeskoPresetLibrarySortFilterModel(m_library, this);
    proxy->setKinds(kinds);
    proxy->setSourceModel(m_combo->model());
    return proxy;
}

void PresetTemplateLibraryPopup::buildModels()
{
    m_tagModel = new PresetTemplates::TagModel(this);
    // Read once, so the combo box must have its model before the pop-up is built; a model set on
    // it later is not picked up here.
    QAbstractItemModel* rows = m_combo->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &PresetTemplateLibraryPopup::updateTags);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &PresetTemplateLibraryPopup::updateTags);
    m_presetsProxy = new VeskoPresetLibrarySortFilterModel(m_library, this);
    m_presetsProxy->setKinds(VeskoPresetLibrarySortFilterModel::Effects);
    m_presetsProxy->setTagModel(m_tagModel);
    m_presetsProxy->setSourceModel(rows);
    // Checking a tag also inserts or removes proxy rows, so these connections keep the hidden
    // count right for filtering as well as for library changes.
    connect(m_presetsProxy, &QAbstractItemModel::rowsInserted, this, &PresetTemplateLibraryPopup::onPresetRowsChanged);
    connect(m_presetsProxy, &QAbstractItemModel::rowsRemoved, this, &PresetTemplateLibraryPopup::onPresetRowsChanged);
    m_scenesProxy = makeProxy(VeskoPresetLibrarySortFilterModel::StaticScenes);
    m_mediaProxy = makeProxy(VeskoPresetLibrarySortFilterModel::Media);
    // The Scenes and Media segments depend on whether these proxies have rows, so each change in
    // their row count is checked again.
    for (QAbstractItemModel* proxy : {static_cast<QAbstractItemModel*>(m_scenesProxy), static_cast<QAbstractItemModel*>(m_mediaProxy)}) {
        connect(proxy, &QAbstractItemModel::modelReset, this, &PresetTemplateLibraryPopup::updateSegments);
        connect(proxy, &QAbstractItemModel::rowsInserted, this, &PresetTemplateLibraryPopup::updateSegments);
        connect(proxy, &QAbstractItemModel::rowsRemoved, this, &PresetTemplateLibraryPopup::updateSegments);
    }
    updateTags();
}

void PresetTemplateLibraryPopup::buildActions()
{
    m_back = new QAction(this);
    m_back->setObjectName(QStringLiteral("presetPopupBackAction"));
    m_filter = new QAction(this);
    m_filter->setObjectName(QStringLiteral("presetPopupFilterAction"));
    m_reset = new QAction(this);
    m_reset->setObjectName(QStringLiteral("presetPopupResetAction"));
    connect(m_back, &QAction::triggered, this, [this] { setPage(PresetsPage); });
    connect(m_filter, &QAction::triggered, this, [this] { setPage(FilterPage); });
    connect(m_reset, &QAction::triggered, m_tagModel, &PresetTemplates::TagModel::clearChecks);

    m_segments = new VeskoSegmentedControl(this);
    m_segments->setObjectName(QStringLiteral("presetPopupSegments"));
    m_segments->addSegment(QString(), PresetsPage);
    // The page comes from the segment's data, not its index: without a Scenes segment, Media sits
    // at index 1 while its page is 2.
    connect(m_segments, &SegmentedControl::currentIndexChanged, this,
            [this](int index) { setPage(m_segments->segmentData(index).toInt()); });
}

PresetTemplateLibraryPopup::ListView* PresetTemplateLibraryPopup::makeListView()
{
    auto* view = new ListView(this);
    view->setAttribute(Qt::WA_MouseTracking);
    view->setShrinkWrapDirections(ShrinkWrappedListView::WrapHeight);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both objects are watched because key presses reach the view, while mouse events reach its
    // viewport.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    return view;
}

void PresetTemplateLibraryPopup::buildViews()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("presetPopupToolBar"));
    // A widget in a tool bar is shown and hidden through its action, so the action is kept for
    // updateSegments().
    m_segmentAction = bar->addWidget(m_segments);
    bar->addAction(m_back);
    bar->addAction(m_filter);
    bar->addAction(m_reset);

    m_presetsView = makeListView();
    m_presetsView->setObjectName(QStringLiteral("presetPopupPresets"));
    m_scenesView = makeListView();
    m_scenesView->setObjectName(QStringLiteral("presetPopupScenes"));
    m_mediaView = makeListView();
    m_mediaView->setObjectName(QStringLiteral("presetPopupMedia"));
    for (ListView* view : {m_presetsView, m_mediaView}) {
        auto* cards = new VeskoItemDelegate(view);
        cards->cardTemplate.flags |= CardStyle::HasIcon;
        view->setItemDelegate(cards);
    }
    auto* scenes = new SpaceChildItemDelegate(m_scenesView);
    scenes->setDepthRole(VeskoPresetLibraryModel::SpaceDepthRole);
    scenes->setColourListRole(VeskoPresetLibraryModel::AncestorSpaceColoursRole);
    scenes->setColourRole(VeskoPresetLibraryModel::SpaceColourRole);
    m_scenesView->setItemDelegate(scenes);
    m_presetsView->setModel(m_presetsProxy);
    m_scenesView->setModel(m_scenesProxy);
    m_mediaView->setModel(m_mediaProxy);

    m_tagView = new ShrinkWrappedListView(this);
    m_tagView->setObjectName(QStringLiteral("presetPopupTags"));
    m_tagView->setAttribute(Qt::WA_MouseTracking);
    m_tagView->setShrinkWrapDirections(ShrinkWrappedListView::WrapHeight);
    m_tagView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_tagView->setFrameShape(QFrame::NoFrame);
    m_tagView->setSelectionMode(QAbstractItemView::NoSelection);
    m_checkDelegate = new CheckedItemDelegate(m_tagView);
    m_checkDelegate->cardTemplate.layout = CardStyle::Medium;
    m_tagView->setItemDelegate(m_checkDelegate);
    m_tagView->setModel(m_tagModel);

    // The views must be added in the order of the Page values, because applyPage() uses the page
    // number as the stack index: presets 0, scenes 1, media 2, tags 3.
    m_pages = new ShrinkWrappedStackedWidget(this);
    for (QWidget* view : {static_cast<QWidget*>(m_presetsView), static_cast<QWidget*>(m_scenesView),
                          static_cast<QWidget*>(m_mediaView), static_cast<QWidget*>(m_tagView)})
        m_pages->addWidget(view);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("presetPopupStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setContentsMargins(2, 2, 2, 2);
    m_status->setFont(VeskoStyle::subtitleFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(bar, 0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_status, 0);
    setFocusProxy(m_presetsView);
}

void PresetTemplateLibraryPopup::loadIcons()
{
    m_back->setIcon(Icons::loadIcon(QStringLiteral("finish")));
    m_filter->setIcon(Icons::loadIcon(QStringLiteral("filter")));
    m_reset->setIcon(Icons::loadIcon(QStringLiteral("reset")));
    m_checkDelegate->reloadIcons();
}

// Asking for the page already shown does nothing, so callers may repeat the request freely.
void PresetTemplateLibraryPopup::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    applyPage();
}

// The filter page has no card list and gives null, which makes activateCurrentItem() do nothing
// there.
PresetTemplateLibraryPopup::ListView* PresetTemplateLibraryPopup::pageView(int page) const
{
    switch (page) {
    case PresetsPage: return m_presetsView;
    case ScenesPage: return m_scenesView;
    case MediaPage: return m_mediaView;
    default: return nullptr;
    }
}

void PresetTemplateLibraryPopup::applyPage()
{
    // The filter page has no segment, so findData() finds none and the control keeps its last one.
    const int segment = m_segments->findData(m_page);
    if (segment >= 0) {
        // The page is already set; the blocked signal would only lead back into setPage().
        const QSignalBlocker blocker(m_segments);
        m_segments->setCurrentIndex(segment);
    }
    if (m_page >= PresetsPage && m_page <= FilterPage)
        m_pages->setCurrentIndex(m_page);
    applyRules();
}

// Must run after any change of the page or the hidden count, since nothing else updates these
// actions and the status line. Reset and the hidden count appear only on the presets page and only
// while something is hidden.
void PresetTemplateLibraryPopup::applyRules()
{
    const bool presets = m_page == PresetsPage;
    const bool filter = m_page == FilterPage;
    m_back->setVisible(filter);
    m_filter->setVisible(presets);
    m_reset->setVisible(presets && m_hiddenCount > 0);
    m_status->setVisible(filter || (presets && m_hiddenCount > 0));
    if (filter)
        m_status->setText(tr("%n result(s)", nullptr, m_presetsProxy->rowCount()));
    else if (presets)
        m_status->setText(tr("%n preset(s) hidden", nullptr, m_hiddenCount));
    else
        m_status->clear();
}

void PresetTemplateLibraryPopup::onPresetRowsChanged()
{
    // A preset that was filtered out may be back, so its selection is restored. Without a current
    // item this is skipped, as selectCurrentItem() would clear the selections.
    if (m_currentItem.isValid())
        selectCurrentItem();
    // With 40 built-in presets and 12 rows left, 28 are hidden. Without a library the result is
    // zero or less, which applyRules() treats as nothing hidden.
    const int builtIns = m_library ? m_library->getBuiltInCount() : 0;
    m_hiddenCount = builtIns - m_presetsProxy->rowCount();
    applyRules();
}

// Does nothing when the segment is already in the wanted state. The index is capped at the segment
// count: Media asks for 2 but goes in at 1 when only Presets is there, and Scenes, inserted later
// at 1, still lands before it.
void PresetTemplateLibraryPopup::showSegment(int data, bool shown, int index)
{
    const int at = m_segments->findData(data);
    if (shown && at < 0)
        m_segments->insertSegment(std::min(index, m_segments->count()), QString(), data);
    else if (!shown && at >= 0)
        m_segments->removeSegment(at);
}

// setTimelineMode() only stores its flag, so this must be called afterwards for the Scenes segment
// to follow. Segments are inserted without text and get it below, which also serves a language
// change.
void PresetTemplateLibraryPopup::updateSegments()
{
    showSegment(ScenesPage, m_timelineMode && m_scenesProxy->rowCount() > 0, 1);
    showSegment(MediaPage, m_mediaProxy->rowCount() > 0, 2);
    const std::pair<int, QString> texts[] = {
        {PresetsPage, tr("Presets")}, {ScenesPage, tr("Scenes")}, {MediaPage, tr("Media")}};
    for (const auto& [data, text] : texts)
        if (const int at = m_segments->findData(data); at >= 0)
            m_segments->setSegmentText(at, text);
    // With Presets alone there is nothing to choose between, so the selector is hidden.
    m_segmentAction->setVisible(m_segments->count() > 1);
}

void PresetTemplateLibraryPopup::updateTags()
{
    m_tagModel->setTags(m_library ? m_library->allCategories() : QStringList());
}

// A row the proxy filters out maps to an invalid index; the list then shows no selection rather
// than a stale one.
void PresetTemplateLibraryPopup::selectIn(ListView* view, VeskoPresetLibrarySortFilterModel* proxy)
{
    const QModelIndex row = proxy->mapFromSource(m_currentItem);
    if (!row.isValid()) {
        view->clearSelection();
        return;
    }
    view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(row, QAbstractItemView::EnsureVisible);
}

// Clears the other two lists first, so that at most one page shows a selection. An invalid current
// item has type 0 and takes the last branch, where selectIn() clears the presets too.
void PresetTemplateLibraryPopup::selectCurrentItem()
{
    const int type = m_currentItem.data(ElementTypeRole).toInt();
    if (type == StaticSceneType) {
        m_presetsView->clearSelection();
        m_mediaView->clearSelection();
        selectIn(m_scenesView, m_scenesProxy);
    } else if (type == MediaType) {
        m_presetsView->clearSelection();
        m_scenesView->clearSelection();
        selectIn(m_mediaView, m_mediaProxy);
    } else {
        m_scenesView->clearSelection();
        m_mediaView->clearSelection();
        selectIn(m_presetsView, m_presetsProxy);
    }
}

void PresetTemplateLibraryPopup::showCurrentItemPage()
{
    const int type = m_currentItem.data(ElementTypeRole).toInt();
    setPage(type == StaticSceneType ? ScenesPage : type == MediaType ? MediaPage : PresetsPage);
}

void PresetTemplateLibraryPopup::activateCurrentItem()
{
    ListView* view = pageView(m_page);
    if (!view)
        return;
    const QModelIndex index = view->currentIndex();
    // Rows that are disabled or cannot be selected are not taken, and the pop-up stays open.
    const Qt::ItemFlags wanted = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || (index.flags() & wanted) != wanted)
        return;
    // The cast holds because pageView() returns only the three card lists, and each of them shows
    // a proxy.
    const auto* proxy = static_cast<const QAbstractProxyModel*>(view->model());
    // Mapped before the pop-up hides, since hiding changes the selections. Receivers get an index
    // of the combo's model, not of the proxy.
    const QModelIndex chosen = proxy->mapToSource(index);
    m_combo->hidePopup();
    emit itemSelected(chosen);
}

bool PresetTemplateLibraryPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the event, so the list does not handle the same key or release
    // again.
    if (PopupChoice::choosesCurrentItem(event)) {
        activateCurrentItem();
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

bool PresetTemplateLibraryPopup::event(QEvent* event)
{
    // The height follows the contents when the page or its rows change, while the width stays.
    // With a maximum height of 400, a hint of 600 gives 400.
    if (event->type() == QEvent::LayoutRequest && layout()) {
        resize(width(), std::min(maximumHeight(), layout()->sizeHint().height()));
    } else if (event->type() == QEvent::MouseButtonPress) {
        // An open pop-up also receives presses made outside it, with positions beyond its own
        // rectangle.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!rect().contains(press->position().toPoint())) {
            // The press only closes the pop-up; what lies under it never sees it.
            setAttribute(Qt::WA_NoMouseReplay);
            m_combo->hidePopup();
        }
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void PresetTemplateLibraryPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.frameShape = QFrame::Box;
    option.rect = rect();
    // Changes only the option's copy of the palette; the widget and its children keep theirs.
    option.palette.setBrush(QPalette::AlternateBase, option.palette.brush(QPalette::Highlight));
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}

void PresetTemplateLibraryPopup::hideEvent(QHideEvent* event)
{
    // The filter page is left; the others stay for the next opening, which
    // chooses the page of the current template anyway.
    if (m_page == FilterPage)
        setPage(PresetsPage);
    // Forgotten on every hide, so the item must be set again before the next opening can select it
    // or choose its page.
    m_currentItem = QPersistentModelIndex();
    for (ListView* view : {m_presetsView, m_scenesView, m_mediaView})
        view->clearSelection();
    TranslatableWidget<QWidget, Ui::NoForm>::hideEvent(event);
}

void PresetTemplateLibraryPopup::changeEvent(QEvent* event)
{
    // Icons are loaded once into the actions and the check delegate, so a new style needs them
    // loaded again.
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
}

void PresetTemplateLibraryPopup::retranslate()
{
    setActionText(m_back, tr("Back"), tr("Return to preset selection"));
    setActionText(m_filter, tr("Filter..."), tr("Filter presets by effect style"));
    setActionText(m_reset, tr("Reset"), tr("Clear all filters"));
    // Sets the segment texts in the new language; the applyRules() call at the end does the same
    // for the status line.
    updateSegments();
    m_tagModel->clearChecks();
    updateTags();
    applyRules();
}

void PresetTemplateLibraryPopup::ListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (hint != EnsureVisible) {
        QListView::scrollTo(index, hint);
        return;
    }
    // Only rows directly under the list's root and in its shown column have a place to scroll to.
    if (index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    QRect area = visualRect(index);
    if (!area.isValid())
        return;
    // The margin is added to the row before the test, so a row that is visible but within 30
    // pixels of an edge still scrolls.
    area.adjust(0, -ScrollMargin, 0, ScrollMargin);
    const QRect shown(0, 0, viewport()->width() - 1, viewport()->height() - 1);
    if (shown.contains(area)) {
        viewport()->update(area);
        return;
    }
    // The bar counts pixels, as makeListView() sets per-pixel scrolling. With spacing 4, a row at
    // top 10 gives an area from -20, so the bar goes back by 24. Downwards, in a viewport 300 high
    // (shown bottom 298), an area from 250 to 350 moves it on by min(246, 56) = 56. The minimum
    // keeps an area taller than the view from being pushed past the top edge.
    QScrollBar* bar = verticalScrollBar();
    if (area.top() < shown.top())
        bar->setValue(bar->value() + (area.top() - spacing()));
    else if (area.bottom() > shown.bottom())
        bar->setValue(bar->value()
                      + std::min(area.top() - spacing(), spacing() + area.bottom() - shown.bottom() + shown.top()));
}
