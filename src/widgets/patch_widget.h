#pragma once

// The page of the "Patch" tab: the project's universes on the left and the
// channel grid of the chosen one on the right, with tool bars for the
// outputs' configuration, the universe's name, the controller's channel
// usage, patch highlighting, fixture discovery and unpatching. Choosing a
// universe selects it in the application, which makes the patch model, and
// so the grid, show it. Discovery runs the RDM or DALI discovery helper the
// application hands in, after making sure the project has a controller.
// From the keyboard the grid's cell cursor patches the selected fixtures,
// and so does an address typed in the tool bar's field.

#include "pellin_core/id_set.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/patch/patch_view.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QMouseEvent;

class ElidedLabel;
class IdChangeSet;
class PatchAddressField;
class PatchUniverseListView;
class PatchUsage;
class PatchUsageWidget;
class QAbstractItemModel;
class QAction;
class QToolBar;
class UniverseNameCache;

class PatchWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // What the page uses beyond the grid's services; each action or hook may
    // be null or empty.
    struct Parts
    {
        PatchView::Services view;
        UniverseNameCache& names;
        PatchUsage& usage;
        // The application's universe list (role 257 the universe id).
        QAbstractItemModel& universes;
        // Live output's "Highlight".
        QAction* highlight = nullptr;
        // "Configure outputs".
        QAction* configureOutputs = nullptr;
        // Runs the controller assignment helper with a first page of the
        // title and text given; returns when it closed.
        std::function<void(const QString& title, const QString& text)> assignController;
        // Run the discovery helpers modally for the universe.
        std::function<void(std::int32_t universeId)> discoverRdm;
        std::function<void(std::int32_t universeId)> discoverDali;
    };

    explicit PatchWidget(const Parts& parts, QWidget* parent = nullptr);
    ~PatchWidget() override;

    void retranslate() override;
    QSize sizeHint() const override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void projectDeactivated();

    // The output kinds with a discovery: DMX, Art-Net, node ports (RDM) and DALI.
    static bool isDiscoverable(std::uint16_t kind);
    void updateDiscoverAction(std::int32_t universeId);
    void discoverFixtures();
    void runDaliDiscovery(std::int32_t universeId);
    // True when the project's controller has a unit assigned (offering the
    // assignment helper first when it has none).
    bool ensureControllerAssigned();

    PatchView* view() const { return m_view; }
    PatchUniverseListView* universeList() const { return m_universes; }
    PatchUsageWidget* usageLabel() const { return m_usage; }
    ElidedLabel* universeLabel() const { return m_universeLabel; }
    QAction* discoverAction() const { return m_discover; }
    QToolBar* rightToolBar() const { return m_rightToolBar; }
    PatchAddressField* addressField() const { return m_address; }
    // The page's two panes in reading order, the universes' column with its
    // tool bar and the grid with its own, for the window's pane keys.
    std::vector<QWidget*> panes() const { return m_panes; }

    // The universe of the selected fixtures: the shown one when it holds any
    // of them, else that of the lowest patched one; -1 when none is patched.
    std::int32_t universeOfSelectedFixtures() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The grid's tool bar resized: its header fitted again. A click on the
    // disabled trash button: why it is disabled.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opened with fixtures selected elsewhere (the plan, the browser), the
    // page shows their universe, their channels marked and scrolled into
    // view, so that an address is read where it is patched. Only when it
    // opens: a fixture selected while the page shows may be on its way to
    // another universe by a drag, and the grid must stay where it is. A
    // universe the user came to while the page showed, with these very
    // fixtures selected, is their answer: the page opens on it again.
    void turnToSelectedFixtures();
    // The address field over the universe list.
    QWidget* universesColumn();
    void onUniverseChanged(std::int32_t universeId);
    void updateLabel();
    // The name of what is shown reads whole: where the tool bar has no room
    // for it beside the count on one line, the count goes on two.
    void fitHeader();
    void sayWhyTrashIsDisabled(QWidget& trash, const QMouseEvent& release);
    // What the grid's tool bar needs for the name and the count on one line.
    int oneLineHeaderWidth() const;
    void applyReadingOrder(const QToolBar& leftToolBar);
    std::uint16_t kindOf(std::int32_t universeId) const;

    Parts m_parts;
    PatchView* m_view = nullptr;
    PatchUniverseListView* m_universes = nullptr;
    PatchUsageWidget* m_usage = nullptr;
    ElidedLabel* m_universeLabel = nullptr;
    QAction* m_discover = nullptr;
    std::vector<QWidget*> m_panes;
    QToolBar* m_rightToolBar = nullptr;
    PatchAddressField* m_address = nullptr;
    // The fixtures selected when the shown universe last changed while the
    // page showed (the user's choice of universe for that selection).
    Pellin::Bitvector m_fixturesAtChoice;
};
