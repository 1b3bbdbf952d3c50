#pragma once

// What the patch view's handlers and renderer use of the view they work on:
// its grid, scroll state and services, the channel under a point, the
// selection handler, the unpatch action, the question before a patch
// unpatches others, the context menu, repainting, and the view as the widget
// that paints and starts drags. The measures, services, record flags and the
// mouse-handler family are declared here with it, so that the handlers know
// the view only through this and the view may include them without their
// including it.

#include "appengine/services/late_services.h"
#include "models/patch_model.h"
#include "pellin_core/gui/interface_scale.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class AutoScrollController;
class DialogService;
class FixturePainter;
class ItemUnderMouse;
class PatchCache;
class PatchRecordContainer;
class PatchView;
class QAbstractScrollArea;
class QAction;
class QMouseEvent;
class FixtureLibrary;
class UndoFramework;
class VeskoSelectionManager;
class VeskoStateMachine;

class PatchViewCanvas
{
public:
    // The grid's measures; setting a value recomputes the totals at once.
    struct Geometry
    {
        static constexpr int BaseSize = 44;

        int cellHeight = int(Pellin::dpiScaled(BaseSize));
        int cellWidth = (int(Pellin::dpiScaled(BaseSize)) * 4) / 3;
        int columns = 1;
        int channelCount = 512;
        int totalWidth = 0;
        int totalHeight = -1;

        // False when the value was unchanged. Columns never drop below one,
        // so that a viewport narrower than a cell cannot divide by zero.
        bool setColumns(int value);
        bool setChannelCount(int value);
        int rows() const;
        QRect cellRect(int channel) const;

    private:
        void recompute();
    };

    // What the view and its handlers share while scrolling.
    struct ScrollContext
    {
        PatchView* view = nullptr;
        Geometry* geometry = nullptr;
        AutoScrollController* autoScroll = nullptr;
        // Content coordinates of the viewport's top-left corner.
        QPoint scrollOffset;
    };

    // The services the view and its handlers use: the undo framework that
    // takes the patch edits with what its commands are handed, the
    // selection the view shows and changes, the modes a drag of new fixtures
    // leaves, and the fixture library, asked for once such a drag starts.
    struct Services
    {
        UndoFramework& undo;
        CommandServices commands;
        VeskoSelectionManager& selection;
        VeskoStateMachine& modes;
        LateService<FixtureLibrary> library;
        PatchModel& model;
        FixturePainter& painter;
        ItemUnderMouse& itemUnderMouse;
        const PatchCache& patchCache;
        // Where the view asks before a patch unpatches others (none: it does not ask).
        std::function<DialogService&()> dialogs;
    };

    enum RecordFlag : unsigned {
        Preview = 1,
        Selected = 2,
        Hovered = 4,
        Clashing = 8,
        FirstSegment = 16,
        LastSegment = 32,
        Dimmed = 64,
        Moving = 128,
        Dragged = 256,
        DropTarget = 512
    };

    // Receives the viewport's mouse events while it is the current handler.
    class AbstractMouseHandler
    {
    public:
        virtual ~AbstractMouseHandler() = default;
        virtual void mousePress(QMouseEvent* event) = 0;
        virtual void mouseMove(const QPoint& viewportPos, Qt::MouseButtons buttons) = 0;
        virtual void mouseRelease(QMouseEvent* event) = 0;
    };
    class SelectionHandler;
    class AbstractPainter;
    class NewFixturePainter;
    class ExistingFixturePainter;
    class PatchRecordDragHandler;
    class Renderer;

    virtual ~PatchViewCanvas() = default;

    virtual const Geometry& grid() const = 0;
    virtual const ScrollContext& scrollContext() const = 0;
    virtual const Services& services() const = 0;
    virtual SelectionHandler& selectionHandler() const = 0;
    virtual QAction* unpatchAction() const = 0;
    // The view as a widget: the source of its drags, the font and viewport
    // it paints with.
    virtual QAbstractScrollArea& widget() = 0;
    virtual const QAbstractScrollArea& widget() const = 0;

    virtual void updateViewport() = 0;
    // The channel under a viewport point, -1 for none. The clamped form keeps
    // points beyond the grid's right and bottom edges on its last column and
    // row (a stretched preview follows the pointer out of the grid).
    virtual int channelAt(const QPointF& viewportPos, bool clamped = false) const = 0;
    // Runs `patch` (which pushes the patch of `patched` over `replaced`) now
    // when it unpatches no other fixture; otherwise asks first, once the drop
    // or the release that made it has ended, and runs it only on Replace.
    virtual void patchAfterAsking(const PatchRecordContainer& replaced, const PatchRecordContainer& patched,
                                  std::function<void()> patch) = 0;
    // Why the grid, dimmed under a painter, takes no drop: a universe of a
    // kind the fixtures cannot be patched to, or fewer channels than they
    // need. Empty while the painter's preview fits, and without a painter.
    virtual QString dropRefusal() const = 0;
    // How to patch, over the grid's foot: on a universe with nothing patched,
    // and after a click on a free channel (which only clears the selection).
    // Empty while a painter or a drag runs.
    virtual QString hint() const = 0;
    virtual void showContextMenu(const QPoint& globalPos) = 0;
    // While a drag this view started runs, its drag events come from this
    // view even where the platform cannot name the drag's source.
    virtual void setOwnDragRunning(bool running) = 0;
    // What a drop just did (a patch moved, and where), said over the grid's
    // foot until the next press, key or universe shown.
    virtual void sayDone(const QString& words) = 0;
};
