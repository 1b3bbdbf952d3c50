#pragma once

// The tabbed panel below the plan: "Home", "Patch", "Control" and "Network",
// the four working areas, kept in step with the editing context both ways
// (choosing a tab sets the context, a context set elsewhere brings its tab
// forward; once the user chose a tab, a click that merely selects something,
// on the plan or in a list, leaves the chosen page in front). Beside the tabs a tool bar holds the simulation's transport, the
// live-output switch, the simulated clock (shown only while simulating) and,
// at its right-hand end, the upload action.

#include "pellin_core/id_set.h"
#include "pellin_widgets/translatable_widget.h"

#include <QList>
#include <QWidget>

#include <cstdint>

class HomeWidget;
class IdChangeSet;
class NetworkContextWidget;
class PatchWidget;
class QAbstractState;
class QAction;
class VeskoContextManager;
class VeskoSelectionManager;
class VeskoTabWidget;
enum class VeskoContext : std::uint8_t;

class SelectionContextWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The four pages, taken over; the control page may hold more than the
    // control panel.
    struct Pages
    {
        HomeWidget* home = nullptr;
        PatchWidget* patch = nullptr;
        QWidget* control = nullptr;
        NetworkContextWidget* network = nullptr;
    };
    // What the tool bar holds, left to right; null entries are left out.
    struct Tools
    {
        // "Play", "Pause", "Forward" and "Stop" of the simulation.
        QList<QAction*> transport;
        QAction* liveOutput = nullptr;
        // Highlighting the patch view's selected fixtures on the controller.
        QAction* highlight = nullptr;
        // Taken over; what live output does, in words, beside its buttons
        // (hidden while it has nothing to say).
        QWidget* liveOutputStatus = nullptr;
        // Taken over; shown only while the simulation runs.
        QWidget* clock = nullptr;
        QAction* upload = nullptr;
        // The simulation mode the clock follows.
        QAbstractState* simulation = nullptr;
    };

    SelectionContextWidget(VeskoContextManager& context, VeskoSelectionManager& selection, const Pages& pages,
                           const Tools& tools, QWidget* parent = nullptr);
    ~SelectionContextWidget() override;

    void retranslate() override;

    // The tab of the current context comes forward.
    void projectActivated();
    void projectDeactivated();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // Objects created by one edit, for the network page.
    void showCreatedObject(std::uint32_t arrayId, const Pellin::Bitvector& ids);

    VeskoTabWidget* tabWidget() const { return m_tabs; }
    QAction* simulationSeparator() const { return m_simulationSeparator; }
    QAction* clockAction() const { return m_clock; }
    const Pages& pages() const { return m_pages; }

private:
    QWidget* pageOf(VeskoContext context) const;
    void onTabChosen();
    void followContext(VeskoContext context);

    VeskoContextManager& m_context;
    VeskoSelectionManager& m_selection;
    Pages m_pages;
    VeskoTabWidget* m_tabs = nullptr;
    // The user chose the page in front by its tab.
    bool m_pageChosen = false;
    // The page comes forward for the context, not by the user's choice.
    bool m_following = false;
    QAction* m_simulationSeparator = nullptr;
    QAction* m_clock = nullptr;
};
