/*
 * Shows one universe's channels as a scrolling grid of cells and turns mouse, keyboard and drags
 * into selecting, patching and unpatching. Mouse input goes to the handler in `m_current`: the
 * selection handler at rest, a fixture painter while the painter's policy names a model or
 * fixtures, the drag handler while patch records are dragged over the grid. The renderer holds its
 * own painter and drag handler, which must change together with `m_current`. `channelAt` turns a
 * viewport point into a channel and `cellRect` a channel into a content rectangle, with the scroll
 * offset between them. A new column or channel count goes through `applyGeometryChange`, and input
 * handlers end in `updateViewport`, which also refits the hint's strip.
 */
#include "widgets/patch/patch_view.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/unpatch_fixtures_command.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/calendar_names.h"
#include "pellin_widgets/accessibility/virtual_items_accessible.h"
#include "pellin_widgets/auto_scroll_controller.h"
#include "pellin_widgets/window_utilities.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/item_under_mouse.h"
#include "style/action_text.h"
#include "style/fixture_mime_types.h"
#include "style/icons.h"
#include "style/patch_records_mime_data.h"
#include "text_utils/text_utils.h"
#include "widgets/patch/patch_replace_question.h"
#include "widgets/patch/patch_view_drag_handler.h"
#include "widgets/patch/patch_view_existing_fixture_painter.h"
#include "widgets/patch/patch_view_new_fixture_painter.h"
#include "widgets/patch/patch_view_renderer.h"
#include "widgets/patch/patch_view_selection_handler.h"

#include <QAccessible>
#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QUndoGroup>

#include <algorithm>
#include <limits>

namespace {

// The same tag must go to `start` and `stop` of the auto-scroll.
constexpr unsigned AutoScrollReason = 3;
constexpr double FontPointSize = 10.6;

} // namespace

// Returns true when the layout was worked out again, which tells the caller to run
// `applyGeometryChange`. A `totalHeight` of -1 forces that even for an unchanged value.
bool PatchView::Geometry::setColumns(int value)
{
    // At least one column, since `rows` and `cellRect` divide by it; a viewport narrower than a
    // cell would otherwise give 0.
    value = std::max(1, value);
    if (value == columns && totalHeight != -1)
        return false;
    columns = value;
    recompute();
    return true;
}

bool PatchView::Geometry::setChannelCount(int value)
{
    value = std::max(0, value);
    if (value == channelCount && totalHeight != -1)
        return false;
    channelCount = value;
    recompute();
    return true;
}

int PatchView::Geometry::rows() const
{
    // Rounds up for a part-filled last row: 512 channels in 10 columns make 521 / 10 = 52 rows,
    // and 0 channels make none.
    return (channelCount + columns - 1) / columns;
}

void PatchView::Geometry::recompute()
{
    totalWidth = cellWidth * columns;
    totalHeight = cellHeight * rows();
}

QRect PatchView::Geometry::cellRect(int channel) const
{
    // In content coordinates, so callers subtract the scroll offset before drawing. With 10
    // columns, channel 37 lies in column 7 of row 3.
    return QRect((channel % columns) * cellWidth, (channel / columns) * cellHeight, cellWidth, cellHeight);
}

PatchView::PatchView(const Services& services, QWidget* parent)
    : TranslatableWidget<QAbstractScrollArea, Ui::NoForm>(parent), m_services(services)
{
    setObjectName(QStringLiteral("patchView"));
    m_scroll.view = this;
    m_scroll.geometry = &m_geometry;
    m_scroll.autoScroll = new AutoScrollController(this, this);
    m_selectAll = new QAction(this);
    m_selectAll->setObjectName(QStringLiteral("patchSelectAllAction"));
    m_selectAll->setEnabled(false);
    m_unpatch = new QAction(this);
    m_unpatch->setObjectName(QStringLiteral("unpatchAction"));
    m_unpatch->setEnabled(false);

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::WheelFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    QFont font = this->font();
    font.setPointSizeF(FontPointSize);
    setFont(font);

    m_renderer = std::make_unique<Renderer>(*this);
    m_selection = std::make_unique<SelectionHandler>(*this);
    m_newPainter = std::make_unique<NewFixturePainter>(*this);
    m_existingPainter = std::make_unique<ExistingFixturePainter>(*this);
    m_dragHandler = std::make_unique<PatchRecordDragHandler>(*this);
    // Set before the steps below, as `hint` compares `m_current` with the selection handler.
    m_current = m_selection.get();

    m_unpatch->setIcon(Icons::loadIcon(QStringLiteral("delete")));
    m_renderer->setPalette(palette());
    // The renderer, both painters and the drag handler must exist by now, because a changed column
    // count runs `applyGeometryChange`, which uses them all.
    updateColumns();
    retranslate();

    connect(m_selectAll, &QAction::triggered, this, [this] {
        m_selection->setAllSelected(true);
        updateViewport();
    });
    connect(m_unpatch, &QAction::triggered, this, &PatchView::unpatchSelection);
    // Disabled, the button's tip says why and what to do, as a click on it
    // can say nothing.
    connect(m_unpatch, &QAction::enabledChanged, this, &PatchView::retranslate);
    connect(&m_services.painter, &FixturePainter::policyChanged, this, &PatchView::onPolicyChanged);
    // The selected keys name entries of the universe that is about to go, so they are dropped
    // while it is still the one shown.
    connect(&m_services.model, &PatchModel::universeAboutToChange, this, [this] { m_selection->clearKeys(); });
    connect(&m_services.model, &PatchModel::patchChanged, this, &PatchView::onPatchChanged);
    connect(&m_services.model, &PatchModel::universeChanged, this, &PatchView::onUniverseChanged);
    connect(&m_services.itemUnderMouse, &ItemUnderMouse::changed, this, &PatchView::updateViewport);
    // What a move did is said as its answer: any step after it (an undo, a
    // delete elsewhere) may have changed the patch it named.
    connect(&m_services.undo.group(), &QUndoGroup::indexChanged, this, &PatchView::dropDoneText);
    connect(m_scroll.autoScroll, &AutoScrollController::scrolled, this, [this](const QPoint& delta) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + delta.y());
    });
    // The model may already show a universe.
    onPatchChanged();
}

PatchView::~PatchView()
{
    // The handler it points to belongs to members that are destroyed after this body.
    m_current = nullptr;
}

QSize PatchView::sizeHint() const
{
    return QSize(4 * m_geometry.cellWidth, 4 * m_geometry.cellHeight);
}

QSize PatchView::minimumSizeHint() const
{
    return sizeHint();
}

void PatchView::retranslate()
{
    setActionText(m_selectAll, tr("Select all"), tr("Selected all of the patch"));
    setActionText(m_unpatch, tr("Unpatch"),
                  m_unpatch->isEnabled()
                      ? tr("Unpatch the selected fixtures")
                      : tr("Nothing to unpatch: no fixture is selected on the grid. Click a patched fixture there "
                           "(Shift or Ctrl for more), then this button or Delete unpatches it."));
}

void PatchView::updateViewport()
{
    // The strip comes before the repaint, since a new strip height changes the scroll range and
    // with it the offset the grid is painted at.
    followHint();
    viewport()->update();
}

void PatchView::followHint()
{
    const int strip = m_renderer->hintStripHeight(hint());
    if (strip == m_hintStrip)
        return;
    // Stored before the bars are updated: a changed range can scroll the view, which comes back
    // here through `scrollContentsBy` and `updateViewport` and must find the height already
    // settled.
    m_hintStrip = strip;
    updateScrollBars();
}

// Gives -1 for a point on no channel. With `clamped`, a point past the right or bottom edge counts
// as the nearest column or row, while one left of or above the content is still -1.
int PatchView::channelAt(const QPointF& viewportPos, bool clamped) const
{
    const QPoint p = viewportPos.toPoint() + m_scroll.scrollOffset;
    if (p.x() < 0 || p.y() < 0 || m_geometry.channelCount <= 0)
        return -1;
    const int columns = m_geometry.columns;
    if (!clamped) {
        // The hint's strip shows no row; below the viewport the rows go on.
        if (viewportPos.y() >= viewport()->height() - m_hintStrip && viewportPos.y() < viewport()->height())
            return -1;
        const int column = p.x() / m_geometry.cellWidth;
        if (column >= columns)
            return -1;
        // Computed in 64 bits, so a point far below the grid is compared with the count without
        // overflowing.
        const long long channel = column + (long long)columns * (p.y() / m_geometry.cellHeight);
        return channel < m_geometry.channelCount ? int(channel) : -1;
    }
    const int rows = m_geometry.rows();
    const int column = std::min(m_geometry.cellWidth * columns - 1, p.x()) / m_geometry.cellWidth;
    const int row = std::min(m_geometry.cellHeight * rows - 1, p.y()) / m_geometry.cellHeight;
    // The last row may be part-filled: with 512 channels in 10 columns, a point at its right end
    // gives 9 + 510 = 519, held to 511.
    return std::min(m_geometry.channelCount - 1, column + columns * row);
}

void PatchView::unpatchSelection()
{
    const PatchRecordContainer records = m_services.model.patchTableOfEntries(m_selection->selectedKeys());
    // Without records no command is pushed, so the undo list gets no step that does nothing.
    if (records.empty())
        return;
    auto command = std::make_unique<UnpatchFixturesCommand>(records, m_services.commands, m_services.patchCache);
    m_services.undo.push(command);
}

// Runs `patch` at once when no fixture is displaced or no dialogs are set; otherwise it runs
// later, from the event loop, and only if the user agrees. A caller can't count on the patch being
// done on return, and `patch` must own whatever it needs by then.
void PatchView::patchAfterAsking(const PatchRecordContainer& replaced, const PatchRecordContainer& patched,
                                 std::function<void()> patch)
{
    std::vector<std::uint32_t> fixtures = PatchReplaceQuestion::displacedFixtures(replaced, patched);
    if (fixtures.empty() || !m_services.dialogs) {
        patch();
        return;
    }
    // Not inside the drop: the platform's drag ends first, then the box opens.
    QTimer::singleShot(0, this, [this, fixtures = std::move(fixtures), patch = std::move(patch)] {
        if (PatchReplaceQuestion::ask(m_services.dialogs(), this, fixtures))
            patch();
    });
}

void PatchView::applySelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (m_selection->applySelectionChange(deselected, selected))
        updateViewport();
}

void PatchView::revealSelection()
{
    const std::uint32_t first = m_services.model.lowestStart(m_selection->selectedKeys());
    // 0xFFFFFFFF stands for no selected entry. It is tested before the cast, because as an int it
    // would usually be -1 and pass the upper bound.
    if (first == 0xFFFFFFFFu || int(first) >= m_geometry.channelCount)
        return;
    const QRect cell = m_geometry.cellRect(int(first));
    const QRect shown(m_scroll.scrollOffset, viewport()->size());
    // A cell already wholly in sight leaves the scroll position alone.
    if (shown.contains(cell))
        return;
    // The marked row at the top, as far as the scroll range goes.
    verticalScrollBar()->setValue(cell.top());
    // Centres the cell across: a left edge of 400, a viewport of 300 and a cell of 50 give 400 -
    // 125 = 275.
    horizontalScrollBar()->setValue(std::max(0, cell.left() - (viewport()->width() - cell.width()) / 2));
}

void PatchView::reset()
{
    m_selection->dropAnchor();
    m_unpatch->setEnabled(false);
}

// An empty answer means either that the painter raises no objection or that no painter is current,
// so the drag handlers ask it beside `isActive`.
QString PatchView::dropRefusal() const
{
    const AbstractPainter* painter = m_renderer->currentPainter();
    return painter ? refusalOf(*painter) : QString();
}

// Empty when the painter may patch here. The universe's kind is tested before its size, so
// fixtures of the wrong kind are told that and not a channel count.
QString PatchView::refusalOf(const AbstractPainter& painter) const
{
    if (!painter.isAllowed()) {
        // A DALI line takes DALI ballast types alone, and they go nowhere else.
        if (m_services.model.universeKind() == std::uint16_t(OutputProtocol::Dali))
            return tr("These fixtures cannot be patched to a DALI universe: it takes DALI fixture types only.");
        return tr("These fixtures cannot be patched to a universe of this kind.");
    }
    if (painter.fitsUniverse())
        return QString();
    const std::uint32_t needed = painter.channelsNeeded();
    if (needed == 0)
        return tr("These fixtures have no channels to patch.");
    // The translation takes its count as an int, so a larger need is held to the largest int.
    const int count = int(std::min<std::uint32_t>(needed, std::uint32_t(std::numeric_limits<int>::max())));
    // The advice to split the drop is added only for two or more existing fixtures, and only when
    // at least one of them fits.
    const QString refusal = tr("These fixtures need %n channel(s), more than the %1 of this universe.", nullptr, count)
                                .arg(m_services.model.channelCount());
    // A drop patches one universe: how to patch them all, a universe at a time.
    if (&painter != m_existingPainter.get() || m_existingPainter->fixtures().size() < 2)
        return refusal;
    const int fitting = int(std::min<std::size_t>(m_existingPainter->fittingCount(), 100000));
    if (fitting == 0)
        return refusal;
    return refusal + QLatin1Char(' ')
           + tr("Up to %n of them fit here: drop them in parts, a universe at a time.", nullptr, fitting);
}

QString PatchView::hint() const
{
    // A helper over the window sets the workspace aside: words about the
    // grid drawn round its card read as the helper's own.
    if (!isEnabled())
        return QString();
    // Words about a finished move come before the general help, but only while the selection
    // handler is current; during a painter's work or a drag they are held back.
    if (!m_doneText.isEmpty() && m_current == m_selection.get())
        return m_doneText;
    // The help is for an idle grid with channels. It then shows on an empty patch, or after a
    // click on a free channel.
    if (m_current != m_selection.get() || m_renderer->currentPainter() || m_renderer->dragHandler()
        || m_geometry.channelCount <= 0)
        return QString();
    if (!m_freeChannelClicked && !m_services.model.entries().empty())
        return QString();
    // A click only selects: patching is by dragging onto a channel, and a
    // group's fixtures go as the selection its card's double click makes;
    // the keys patch the selection at the cell cursor or a typed address.
    return tr("A click selects the fixture patched on a channel. To patch, drag fixture cards from the browser or "
              "fixture types from the library onto a channel. For a group's fixtures, double-click the group's card "
              "and drag its selected fixture cards here. From the keyboard, select the fixtures and press Return on "
              "a channel (the arrow keys move between channels), or type their address over the universes.");
}

// A change of the undo index clears these words through `dropDoneText`, so they have to be set
// after the step they tell of has been pushed.
void PatchView::sayDone(const QString& words)
{
    m_doneText = words;
    updateViewport();
}

void PatchView::dropDoneText()
{
    if (m_doneText.isEmpty())
        return;
    m_doneText.clear();
    updateViewport();
}

void PatchView::tellRefusedDrop(const QString& why)
{
    // An empty reason shows nothing, so callers can pass on a refusal without testing it first.
    if (why.isEmpty() || !m_services.dialogs)
        return;
    // Not inside the drop: the platform's drag ends first, then the box opens.
    QTimer::singleShot(0, this, [this, why] { m_services.dialogs().inform(tr("Not patched"), why, QString()); });
}

void PatchView::showContextMenu(const QPoint& globalPos)
{
    // A menu still open is removed first; its `destroyed` handler clears `m_menu` before the new
    // one is stored.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("patchViewMenu"));
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_menu, &QObject::destroyed, this, [this, menu = m_menu] {
        // The menu deletes itself on closing. The comparison keeps the end of an earlier menu from
        // clearing the pointer to a newer one.
        if (m_menu == menu)
            m_menu = nullptr;
    });
    m_menu->addAction(m_selectAll);
    m_menu->addSeparator();
    m_menu->addAction(m_unpatch);
    m_menu->popup(globalPos);
}

// Null hands the mouse back to the selection handler, so `m_current` is not left empty.
void PatchView::makeCurrent(AbstractMouseHandler* handler)
{
    m_current = handler ? handler : m_selection.get();
}

void PatchView::updateColumns()
{
    const int width = viewport()->rect().right() - viewport()->rect().left() + 1;
    // Whole cells only: 1000 pixels with cells of 90 make 11 columns and leave 10 pixels over. A
    // resize that keeps the column count ends here and keeps the caches.
    if (!m_geometry.setColumns(width / m_geometry.cellWidth))
        return;
    applyGeometryChange();
}

// Brings everything that depends on the cells' places in line after a change of columns or
// channels: auto-scroll steps, scroll ranges, the painters' and the drag handler's sizes, and the
// renderer's caches. Whoever gets true from a Geometry setter has to call it, or these stay laid
// out for the old grid.
void PatchView::applyGeometryChange()
{
    const int band = int(Pellin::dpiScaled(16));
    m_scroll.autoScroll->setBands(band, band, band, band);
    m_scroll.autoScroll->setSteps(m_geometry.cellHeight, m_geometry.cellHeight);
    m_scroll.autoScroll->setInterval(100);
    updateScrollBars();
    const auto channels = std::size_t(m_geometry.channelCount);
    m_newPainter->resize(channels);
    m_existingPainter->resize(channels);
    m_dragHandler->resize(channels);
    // The pixel ratio is handed over before the background is dropped, so the next one is drawn
    // for the current screen.
    m_renderer->setDevicePixelRatio(devicePixelRatioF());
    m_renderer->invalidateBackground();
    m_renderer->clearCaches();
}

void PatchView::updateScrollBars()
{
    const QSize size = viewport()->size();
    horizontalScrollBar()->setSingleStep(m_geometry.cellWidth);
    horizontalScrollBar()->setPageStep(size.width());
    horizontalScrollBar()->setRange(0, std::max(0, m_geometry.totalWidth - size.width()));
    verticalScrollBar()->setSingleStep(m_geometry.cellHeight);
    // The hint's strip covers the bottom of the viewport, so only the rows above it count as room
    // and the last row can be scrolled clear of it. A grid of 1560 in a viewport of 600 with a
    // strip of 60 scrolls up to 1560 - 540 = 1020.
    const int rowsHeight = std::max(1, size.height() - m_hintStrip);
    verticalScrollBar()->setPageStep(rowsHeight);
    verticalScrollBar()->setRange(0, std::max(0, m_geometry.totalHeight - rowsHeight));
    // Read back from the bars, because `setRange` may have pulled their values into a shorter
    // range.
    m_scroll.scrollOffset = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PatchView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateColumns();
    // Set directly, without `followHint`: the bars must be updated after a resize even when
    // neither the strip nor the column count has changed.
    m_hintStrip = m_renderer->hintStripHeight(hint());
    updateScrollBars();
}

void PatchView::scrollContentsBy(int dx, int dy)
{
    // Qt passes old minus new value, hence the minus: a bar going from 100 to 130 gives dy -30 and
    // moves the offset down by 30.
    m_scroll.scrollOffset -= QPoint(dx, dy);
    // The grid has moved under a pointer that may be still, so a painter or the drag handler is
    // told the pointer's place again and its preview stays under it.
    if (m_current != m_selection.get()) {
        const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
        m_current->mouseMove(pos, QGuiApplication::mouseButtons());
    }
    updateViewport();
}

void PatchView::paintEvent(QPaintEvent*)
{
    {
        // The painter ends with this block, before the focus frame is drawn on the same viewport,
        // as a widget takes one active painter at a time.
        QPainter painter(viewport());
        m_renderer->paint(painter);
        paintCellCursor(painter);
    }
    drawViewportFocusFrame(*this);
}

void PatchView::paintCellCursor(QPainter& painter) const
{
    // The cursor is drawn only while the view has the focus, but it keeps its channel when the
    // focus goes.
    if (!m_cellCursor.isShown() || m_cellCursor.channel() >= m_geometry.channelCount || !hasFocus())
        return;
    const QRect cell = m_geometry.cellRect(m_cellCursor.channel()).translated(-m_scroll.scrollOffset);
    const double width = std::max(2.0, Pellin::dpiScaled(2));
    QPen pen(palette().color(QPalette::Highlight), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is drawn half on each side of its line, so the rectangle is drawn in by half its
    // width; a pen of 2 moves each side in by 1 and stays within the cell.
    painter.drawRect(QRectF(cell).adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

bool PatchView::event(QEvent* event)
{
    // The focus frame is drawn on the viewport, which the focus change
    // itself does not repaint.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        viewport()->update();
    if (event->type() == QEvent::FocusIn)
        showCellCursorOnKeyboardFocus(static_cast<QFocusEvent&>(*event).reason());
    // A window opened over the grid (a helper, a question).
    if (event->type() == QEvent::WindowDeactivate && m_freeChannelClicked)
        pointerGone();
    // A helper opened over the window (an upload's) is the next thing the
    // user does: the words of the move before it are not back after it.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_doneText.clear();
    // `hint` is empty for a disabled view, so the strip has to be measured again when that
    // changes.
    if (event->type() == QEvent::EnabledChange)
        updateViewport();
    // Accepting the override makes Qt send the key on as an ordinary press to `keyPressEvent`;
    // otherwise a shortcut of the window on Delete or Return would take it first.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
            || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return TranslatableWidget<QAbstractScrollArea, Ui::NoForm>::event(event);
}

bool PatchView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        showToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    case QEvent::Leave:
    // A key rests the pointer (the window's filter tells the viewport under
    // it the hover is over): the click's hint and the hover go as at a leave,
    // rather than stay over the grid under a pointer no one moves.
    case QEvent::HoverLeave:
        // The event still goes on to the base class below; only the tip request is answered here
        // in full.
        pointerGone();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PatchView::pointerGone()
{
    // Cleared before the repaint, as the hint a click on a free channel brought up depends on it.
    m_freeChannelClicked = false;
    clearPreviews();
    m_services.itemUnderMouse.clear();
    updateViewport();
}

void PatchView::showToolTip(const QHelpEvent& event)
{
    const int channel = channelAt(event.pos());
    const PatchModel::Patch* entry = channel < 0 ? nullptr : m_services.model.entryAtChannel(std::uint32_t(channel));
    if (!entry) {
        QToolTip::hideText();
        return;
    }
    // Outlines are cached under the first channel an entry has in a row. With 10 columns and an
    // entry starting at 15, pointing at 17 looks up max(15, 10) = 15, and pointing at 27 in the
    // next row looks up 20.
    const std::uint32_t rowStart = std::uint32_t(channel - channel % m_geometry.columns);
    const std::uint32_t first = std::max<std::uint32_t>(entry->startAddress, rowStart);
    const QPainterPath* outline = m_renderer->cachedOutline(first);
    if (!outline) {
        QToolTip::hideText();
        return;
    }
    QString type;
    if (const auto model = Archive::findObject<FixtureModel>(Archive::ObjectId(entry->fixtureModelId), 0))
        type = model->getSpec().name;
    // Channels count from 0 inside and from 1 for the user. When the fixture's model is not found,
    // the type is left empty.
    const QString text = tr("Address: %1").arg(entry->startAddress + 1) + QLatin1Char('\n')
                         + tr("Name: %1").arg(TextUtils::fixtureName(std::uint32_t(entry->fixtureId), true))
                         + QLatin1Char('\n') + tr("Type: %1").arg(type);
    // Given as the tip's area, so Qt hides the tip once the pointer leaves that outline's
    // rectangle.
    const QRect area = outline->boundingRect().toAlignedRect().translated(-m_scroll.scrollOffset);
    QToolTip::showText(event.globalPos(), text, viewport(), area);
}

void PatchView::clearPreviews()
{
    m_newPainter->clearPreview();
    m_existingPainter->clearPreview();
}

// Only starts the scrolling; a mouse release, a drag leaving and a drop stop it.
void PatchView::feedAutoScroll(const QPoint& viewportPos)
{
    if (m_scroll.autoScroll->isInScrollZone(viewportPos))
        m_scroll.autoScroll->start(AutoScrollReason);
}

void PatchView::mousePressEvent(QMouseEvent* event)
{
    m_doneText.clear();
    if (m_current == m_selection.get() && event->button() == Qt::LeftButton) {
        const int channel = channelAt(event->position());
        // Noted before the handler acts, for `hint` to read in the repaint below. A click on a
        // patched channel or outside the grid clears it.
        m_freeChannelClicked = channel >= 0 && !m_services.model.entryAtChannel(std::uint32_t(channel));
    }
    m_current->mousePress(event);
    updateViewport();
}

void PatchView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton)
        feedAutoScroll(pos);
    m_current->mouseMove(pos, event->buttons());
    updateViewport();
}

void PatchView::mouseReleaseEvent(QMouseEvent* event)
{
    m_scroll.autoScroll->stop(AutoScrollReason);
    m_current->mouseRelease(event);
    updateViewport();
}

void PatchView::keyPressEvent(QKeyEvent* event)
{
    m_doneText.clear();
    // Key events arrive accepted, so this one is ignored first and each branch that uses the key
    // accepts it. What is left over goes to the scroll area, which scrolls with the arrows while a
    // painter is current.
    event->ignore();
    const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        m_selection->setAllSelected(true);
        event->accept();
    } else if (event->key() == Qt::Key_Escape) {
        // Escape is taken only to cancel a stretch; at other times it is passed on.
        if (m_current == m_newPainter.get() && m_newPainter->state() == NewFixturePainter::Stretching) {
            m_newPainter->cancel();
            event->accept();
        }
    } else if (m_current == m_selection.get() && moveCellCursor(*event)) {
        event->accept();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plainKey
               && m_current == m_selection.get()) {
        // A held Return patches once.
        if (!event->isAutoRepeat())
            patchSelectionAtCellCursor();
        event->accept();
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Selected entries come first. The cell under the cursor is unpatched only when none is
        // selected.
        if (m_selection->selectedCount() == 0 && m_cellCursor.isShown())
            unpatchCellCursor();
        else
            unpatchSelection();
        event->accept();
    }
    if (event->isAccepted())
        updateViewport();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

// A page is the number of whole rows above the hint's strip, at least one: a height of 600 less a
// strip of 60 with cells of 50 gives 540 / 50 = 10 rows.
PatchCellCursor::Grid PatchView::cellGrid() const
{
    const int rowsHeight = std::max(1, viewport()->height() - m_hintStrip);
    return {m_geometry.columns, m_geometry.channelCount, std::max(1, rowsHeight / m_geometry.cellHeight)};
}

int PatchView::cellCursorStart() const
{
    // The first selected entry, else the first channel in sight.
    const std::uint32_t first = m_services.model.lowestStart(m_selection->selectedKeys());
    if (first != 0xFFFFFFFFu && int(first) < m_geometry.channelCount)
        return int(first);
    const int shown = channelAt(QPointF(0, 0));
    // An empty grid gives -1 for the corner, which becomes 0, so the result can be used as a
    // channel.
    return std::max(0, shown);
}

void PatchView::showCellCursorOnKeyboardFocus(Qt::FocusReason reason)
{
    // Reached by the keyboard, the grid shows at once the cell Return
    // patches at; a click chooses its own channel.
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                            || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    // A cursor that is already placed keeps its cell when the focus comes back.
    if (!byKeyboard || m_cellCursor.isShown() || m_geometry.channelCount <= 0)
        return;
    m_cellCursor.setChannel(cellCursorStart());
    revealCell(m_cellCursor.channel());
}

bool PatchView::moveCellCursor(const QKeyEvent& event)
{
    // True also when the cursor stays at the grid's edge, so the key is used up and the scroll
    // area does not scroll for it.
    if (!m_cellCursor.move(event, cellCursorStart(), cellGrid()))
        return false;
    revealCell(m_cellCursor.channel());
    // A reader of the screen hears the cell the cursor moved to.
    if (QAccessible::isActive())
        if (auto* heard = dynamic_cast<VirtualItemsAccessible*>(QAccessible::queryAccessibleInterface(this)))
            heard->focusMovedTo(m_cellCursor.channel());
    return true;
}

// Scrolls no further than needed, and not at all for a cell in full sight; the hint's strip does
// not count as sight.
void PatchView::revealCell(int channel)
{
    if (channel < 0 || channel >= m_geometry.channelCount)
        return;
    const QRect cell = m_geometry.cellRect(channel);
    const int rowsHeight = std::max(1, viewport()->height() - m_hintStrip);
    const QRect shown(m_scroll.scrollOffset, QSize(viewport()->width(), rowsHeight));
    if (cell.top() < shown.top())
        verticalScrollBar()->setValue(cell.top());
    else if (cell.bottom() > shown.bottom())
        verticalScrollBar()->setValue(cell.bottom() + 1 - rowsHeight);
    if (cell.left() < shown.left())
        horizontalScrollBar()->setValue(cell.left());
    else if (cell.right() > shown.right())
        horizontalScrollBar()->setValue(cell.right() + 1 - viewport()->width());
}

// Takes the address as the user counts it, from 1, and returns false after a refusal. `patched` is
// handed down to the painter that does the patching.
bool PatchView::patchSelectionAtAddress(int address, std::function<void()> patched)
{
    const int count = m_geometry.channelCount;
    if (m_services.model.universeId() < 0 || count <= 0) {
        tellRefusedDrop(tr("Choose a universe to patch to first."));
        return false;
    }
    if (address < 1 || address > count) {
        tellRefusedDrop(tr("Address %1 is not on this universe: its addresses are %2 to %3.")
                            .arg(Pellin::numberText(address), Pellin::numberText(1), Pellin::numberText(count)));
        return false;
    }
    // The cursor moves to the address before the patch is tried, so it stands there even if the
    // fixtures are then refused.
    m_cellCursor.setChannel(address - 1);
    return patchSelectionAtCellCursor(std::move(patched));
}

bool PatchView::patchSelectionAtCellCursor(std::function<void()> patched)
{
    if (!m_cellCursor.isShown())
        m_cellCursor.setChannel(cellCursorStart());
    revealCell(m_cellCursor.channel());
    std::vector<std::uint32_t> fixtures;
    const Pellin::Bitvector& selected = m_services.selection.selection(VeskoSelectionManager::Fixtures);
    // Walks the selection's set bits from the lowest, so the fixtures are handed over in ascending
    // id order.
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id))
        fixtures.push_back(std::uint32_t(id));
    if (fixtures.empty()) {
        tellRefusedDrop(tr("Select the fixtures to patch first, in the browser or on the plan, then press Return on "
                           "the channel they start at."));
        return false;
    }
    if (m_services.model.universeId() < 0 || m_geometry.channelCount <= 0)
        return false;
    updateViewport();
    return patchFixturesAt(fixtures, std::uint32_t(m_cellCursor.channel()), std::move(patched));
}

// Borrows the painter for existing fixtures: it is loaded, asked for a refusal, told to patch and
// emptied again, so no fixtures stay in it on any path. The steps must keep this order, since the
// refusal and the channels needed are those of the fixtures just loaded.
bool PatchView::patchFixturesAt(const std::vector<std::uint32_t>& fixtures, std::uint32_t channel,
                                std::function<void()> patched)
{
    m_existingPainter->setFixtures(fixtures, true);
    QString refusal = refusalOf(*m_existingPainter);
    const std::uint32_t needed = m_existingPainter->channelsNeeded();
    const std::uint32_t count = m_services.model.channelCount();
    // Added in 64 bits so the sum can't wrap. On 512 channels, 20 channels from channel 500
    // (address 501) would end at 520; the last address to start at is 512 - 20 + 1 = 493.
    if (refusal.isEmpty() && std::uint64_t(channel) + needed > count) {
        // Kept where it was typed: told, not moved back to fit.
        refusal = tr("From address %1 these fixtures would need channels up to %2, past the last channel of this "
                     "universe, %3. The last address they can start at is %4.")
                      .arg(channel + 1)
                      .arg(std::uint64_t(channel) + needed)
                      .arg(count)
                      .arg(count - needed + 1);
    }
    const bool wentOn = refusal.isEmpty() && m_existingPainter->patchAt(channel, std::move(patched));
    m_existingPainter->setFixtures({});
    // If the painter itself declines, `refusal` is still empty and no message is shown.
    if (!wentOn)
        tellRefusedDrop(refusal);
    return wentOn;
}

// Needs a cursor that is shown: `keyPressEvent` asks that first, and the check below tests only
// the upper end.
void PatchView::unpatchCellCursor()
{
    Pellin::Bitvector channels(std::size_t(std::max(0, m_geometry.channelCount)));
    if (m_cellCursor.channel() >= int(channels.size()))
        return;
    channels.set(std::size_t(m_cellCursor.channel()));
    // The one marked channel selects the records, and a free cell gives none, so no step is pushed
    // for it.
    const PatchRecordContainer records = m_services.model.patchTableOfChannels(channels);
    if (records.empty())
        return;
    auto command = std::make_unique<UnpatchFixturesCommand>(records, m_services.commands, m_services.patchCache);
    m_services.undo.push(command);
}

void PatchView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    const auto* records = qobject_cast<const PatchRecordsMimeData*>(data);
    // The cast asks for the mime object itself, not just its format, so records dragged in from
    // another process do not start the handler.
    if (records && data->hasFormat(FixtureMimeTypes::PatchRecords)) {
        m_dragHandler->begin(*records);
        m_renderer->setDragHandler(m_dragHandler.get());
        m_current = m_dragHandler.get();
        event->accept();
    } else if (data->hasFormat(FixtureMimeTypes::FixtureType) || data->hasFormat(FixtureMimeTypes::FixtureSelection)
               || data->hasFormat(FixtureMimeTypes::FixtureId)) {
        // Fixtures and types are let in by format; whether this universe takes them is answered on
        // each move.
        event->accept();
    } else {
        event->ignore();
    }
}

void PatchView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    feedAutoScroll(pos);
    // The handler gets the position first, so `fits` and the refusals below are asked for the cell
    // now under the pointer.
    m_current->mouseMove(pos, Qt::NoButton);
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(FixtureMimeTypes::PatchRecords) && qobject_cast<const PatchRecordsMimeData*>(data)) {
        // Records are taken only from this view's own drag, known by its source or by `m_ownDrag`,
        // and only where they fit. The mode set here is what `dropEvent` later acts on.
        const bool ours = (event->source() == this || m_ownDrag) && m_current == m_dragHandler.get() && m_dragHandler->fits();
        // Alt-drag is often taken by the window manager on Linux: Control copies as well.
        const bool copy = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
        const auto mode = !ours ? PatchRecordDragHandler::None
                                : (copy ? PatchRecordDragHandler::Copy : PatchRecordDragHandler::Move);
        m_dragHandler->setMode(mode);
        if (mode == PatchRecordDragHandler::None) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        } else {
            event->setDropAction(mode == PatchRecordDragHandler::Copy ? Qt::CopyAction : Qt::MoveAction);
            event->accept();
        }
    } else if (data->hasFormat(FixtureMimeTypes::FixtureId) || data->hasFormat(FixtureMimeTypes::FixtureSelection)) {
        // A drop the universe cannot take still comes here, so that the
        // release can say why; the drop itself changes nothing.
        event->setAccepted(m_existingPainter->isActive() || !dropRefusal().isEmpty());
    } else if (data->hasFormat(FixtureMimeTypes::FixtureType)) {
        event->setAccepted(m_newPainter->isActive() || !dropRefusal().isEmpty());
    } else {
        event->ignore();
    }
    updateViewport();
}

void PatchView::setOwnDragRunning(bool running)
{
    m_ownDrag = running;
    // What the drag takes is held as it is now: the view may show another
    // universe before the drop.
    if (running)
        m_dragHandler->holdSource(m_selection->selectedKeys());
    else
        m_dragHandler->releaseSource();
}

// Ends a patch-record drag after a drop or a leave and gives the mouse back to the selection
// handler, or to the painter whose work the drag interrupted.
void PatchView::endDragHandling()
{
    m_dragHandler->reset();
    if (m_current == m_dragHandler.get()) {
        m_renderer->setDragHandler(nullptr);
        m_current = m_selection.get();
    }
    // A drag that entered while a painter ran hands back to it.
    if (m_renderer->currentPainter() && m_current == m_selection.get())
        m_current = m_renderer->currentPainter();
}

void PatchView::dragLeaveEvent(QDragLeaveEvent*)
{
    m_scroll.autoScroll->stop(AutoScrollReason);
    clearPreviews();
    updateViewport();
    if (m_current == m_dragHandler.get())
        endDragHandling();
}

void PatchView::dropEvent(QDropEvent* event)
{
    m_scroll.autoScroll->stop(AutoScrollReason);
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(FixtureMimeTypes::PatchRecords) && qobject_cast<const PatchRecordsMimeData*>(data)) {
        // Read before `endDragHandling`, which resets the handler. A drop while another handler is
        // current counts as None and changes nothing.
        const auto mode = m_current == m_dragHandler.get() ? m_dragHandler->mode() : PatchRecordDragHandler::None;
        if (mode == PatchRecordDragHandler::Copy)
            m_dragHandler->copyPatch();
        else if (mode == PatchRecordDragHandler::Move)
            m_dragHandler->movePatch();
        if (mode == PatchRecordDragHandler::None)
            event->ignore();
        else
            event->acceptProposedAction();
        endDragHandling();
    } else if (data->hasFormat(FixtureMimeTypes::FixtureId) || data->hasFormat(FixtureMimeTypes::FixtureSelection)) {
        if (m_existingPainter->isActive()) {
            // An active painter that is not Ready patches nothing and says nothing; only its
            // preview is cleared.
            if (m_existingPainter->state() == ExistingFixturePainter::Ready) {
                m_existingPainter->patchFixtures();
                m_existingPainter->setIdle();
                event->acceptProposedAction();
            }
            m_existingPainter->clearPreview();
        } else {
            // The dimmed grid said why while the drag was over it; once
            // dropped, the words stay until the user has read them.
            tellRefusedDrop(dropRefusal());
            event->ignore();
        }
    } else if (data->hasFormat(FixtureMimeTypes::FixtureType)) {
        if (m_newPainter->isActive()) {
            const auto state = m_newPainter->state();
            if (state == NewFixturePainter::Following || state == NewFixturePainter::Stretching) {
                m_newPainter->createFixtures();
                event->acceptProposedAction();
            }
            m_newPainter->clearPreview();
        } else {
            tellRefusedDrop(dropRefusal());
            event->ignore();
        }
        // Called whether the drop created fixtures or was refused.
        m_newPainter->settle();
    } else {
        event->ignore();
    }
    updateViewport();
}

void PatchView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        m_renderer->setPalette(palette());
        m_renderer->invalidateBackground();
    } else if (event->type() == QEvent::StyleChange) {
        m_unpatch->setIcon(Icons::loadIcon(QStringLiteral("delete")));
        // The grid keeps its own point size, so it is set again after a style change, as in the
        // constructor.
        QFont font = this->font();
        font.setPointSizeF(FontPointSize);
        setFont(font);
    }
    QAbstractScrollArea::changeEvent(event);
}

// Chooses the handler from the painter's policy: a model key for new fixtures, then fixture ids
// for existing ones, else plain selecting. Each branch empties the painters it does not use and
// changes `m_current` and the renderer together, so what is drawn and what takes the mouse stay
// the same.
void PatchView::onPolicyChanged()
{
    FixturePainter& painter = m_services.painter;
    if (const FixtureModelKey* key = painter.fixtureModelKey()) {
        m_newPainter->setModelKey(*key);
        m_existingPainter->setFixtures({});
        m_current = m_newPainter.get();
        m_renderer->setCurrentPainter(m_newPainter.get());
    } else if (const std::vector<std::uint32_t>* fixtures = painter.fixtureIds()) {
        m_newPainter->setModelKey(FixtureModelKey());
        m_existingPainter->setFixtures(*fixtures);
        m_current = m_existingPainter.get();
        m_renderer->setCurrentPainter(m_existingPainter.get());
    } else {
        m_newPainter->setModelKey(FixtureModelKey());
        m_existingPainter->setFixtures({});
        m_current = m_selection.get();
        m_renderer->setCurrentPainter(nullptr);
    }
    // A patch-record drag in progress keeps its handler.
    if (m_renderer->dragHandler())
        m_current = m_dragHandler.get();
    updateViewport();
}

// Ends a patch-record drag first, since it was begun on the earlier patch. The channel count is
// brought up to date next, because the cursor and the painter are then checked against the new
// grid.
void PatchView::onPatchChanged()
{
    if (m_current == m_dragHandler.get() || m_renderer->dragHandler()) {
        m_dragHandler->reset();
        m_renderer->setDragHandler(nullptr);
        m_current = m_renderer->currentPainter() ? static_cast<AbstractMouseHandler*>(m_renderer->currentPainter())
                                                 : static_cast<AbstractMouseHandler*>(m_selection.get());
    }
    if (m_geometry.setChannelCount(int(m_services.model.channelCount())))
        applyGeometryChange();
    m_cellCursor.keepWithin(m_geometry.channelCount);
    m_newPainter->reevaluate();
    // The selected keys belong to the earlier entries, so they go with the anchor and the Unpatch
    // button is disabled to match.
    m_selection->clearKeys();
    m_selection->dropAnchor();
    m_freeChannelClicked = false;
    m_unpatch->setEnabled(false);
    // Needed even when the channel count is unchanged: `applyGeometryChange` did not run then, and
    // the cached outlines show the old entries.
    m_renderer->clearCaches();
    m_selectAll->setEnabled(!m_services.model.entries().empty());
    updateViewport();
}

void PatchView::onUniverseChanged()
{
    m_doneText.clear();
    m_existingPainter->reevaluate();
    // The keys were cleared before the universe changed, so the fixtures selected in the
    // application are marked again on the new grid.
    m_selection->setFixturesSelected(m_services.selection.selection(VeskoSelectionManager::Fixtures), true);
    updateViewport();
}
