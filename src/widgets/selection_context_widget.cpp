/*
 * Keeps the tabs and the context manager in step without the two signals chasing each other. A
 * context change runs followContext(), which finds the tab by pageOf() and raises m_following
 * while it switches; a tab change runs onTabChosen(), which records a user's choice only while
 * that flag is down and then sets a context that suits the tab. The choice lasts until
 * projectDeactivated(). The tab positions 0 to 3 are shared by the constructor, pageOf(),
 * onTabChosen() and retranslate() and must change together.
 */
#include "widgets/selection_context_widget.h"

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "style/action_text.h"
#include "style/vesko_tab_widget.h"
#include "widgets/home_widget.h"
#include "widgets/network_context_widget.h"
#include "widgets/patch_widget.h"

#include <QAbstractState>
#include <QAction>
#include <QKeySequence>
#include <QTabBar>
#include <QVBoxLayout>

SelectionContextWidget::SelectionContextWidget(VeskoContextManager& context, VeskoSelectionManager& selection,
                                               const Pages& pages, const Tools& tools, QWidget* parent)
    : TranslatableWidget(parent), m_context(context), m_selection(selection), m_pages(pages)
{
    setObjectName(QStringLiteral("selectionContext"));
    m_tabs = new VeskoTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("selectionContextTabWidget"));
    // Home and control get a default page that is stored in m_pages, so pages() hands it out.
    // Patch and network stay null there, and the methods that forward to them test for that.
    if (!m_pages.home)
        m_pages.home = new HomeWidget({});
    if (!m_pages.control)
        m_pages.control = new QWidget;
    // Without the patch page's services the tab holds an empty page.
    for (QWidget* page : {static_cast<QWidget*>(m_pages.home), static_cast<QWidget*>(m_pages.patch), m_pages.control,
                          static_cast<QWidget*>(m_pages.network)})
        m_tabs->addTab(page ? page : new QWidget, QString());

    // The tool bar takes its entries in the order of these calls, so moving a block moves its
    // buttons.
    m_tabs->addToolBarSeparator();
    for (QAction* action : tools.transport)
        if (action)
            m_tabs->addAction(action);
    m_tabs->addToolBarSeparator();
    if (tools.liveOutput)
        m_tabs->addAction(tools.liveOutput);
    if (tools.highlight)
        m_tabs->addAction(tools.highlight);
    if (tools.liveOutputStatus)
        m_tabs->addToolBarWidget(tools.liveOutputStatus);
    // Kept as a member because the separator comes and goes with the clock.
    m_simulationSeparator = m_tabs->addToolBarSeparator();
    // The action that carries the clock is kept, as the clock is shown and hidden through it; it
    // stays null when no clock was given.
    if (tools.clock)
        m_clock = m_tabs->addToolBarWidget(tools.clock);
    m_tabs->addToolBarStretch();
    if (tools.upload)
        m_tabs->addAction(tools.upload);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);

    const auto showClock = [this](bool shown) {
        m_simulationSeparator->setVisible(shown);
        if (m_clock)
            m_clock->setVisible(shown);
    };
    if (tools.simulation)
        connect(tools.simulation, &QAbstractState::activeChanged, this, showClock);
    // activeChanged tells only of changes, so the hidden state at the start is set by hand.
    showClock(false);
    // Connected after the pages are in, so that no change of the current tab while building counts
    // as the user's choice or sets a context.
    connect(m_tabs, &VeskoTabWidget::currentChanged, this, &SelectionContextWidget::onTabChosen);
    connect(&m_context, &VeskoContextManager::contextChanged, this, &SelectionContextWidget::followContext);
}

SelectionContextWidget::~SelectionContextWidget() = default;

QWidget* SelectionContextWidget::pageOf(VeskoContext context) const
{
    // Several contexts share a tab, so the way back from tab to context is not unique;
    // onTabChosen() settles it. A context not listed gives null, and followContext() then leaves
    // the tab alone.
    switch (context) {
    case VeskoContext::None: return m_tabs->widget(0);
    case VeskoContext::Fixtures:
    case VeskoContext::Groups: return m_tabs->widget(1);
    case VeskoContext::DevicesAndStations: return m_tabs->widget(3);
    case VeskoContext::Scenes:
    case VeskoContext::Spaces:
    case VeskoContext::MediaClips: return m_tabs->widget(2);
    }
    return nullptr;
}

void SelectionContextWidget::followContext(VeskoContext context)
{
    // The context of what was selected is no choice of a page: the one the
    // user chose stays (a mode started, such as placing fixtures, still
    // brings its page forward).
    if (m_pageChosen && m_selection.isSettingContext())
        return;
    QWidget* page = pageOf(context);
    if (!page)
        return;
    // Switching the page runs onTabChosen() before setCurrentWidget() returns. The flag has to be
    // up for just that call, or the switch would count as the user's choice and later selections
    // would no longer bring their page forward.
    m_following = true;
    m_tabs->setCurrentWidget(page);
    m_following = false;
}

void SelectionContextWidget::projectActivated()
{
    // Applies the present context directly, without waiting for a contextChanged signal.
    followContext(m_context.context());
}

void SelectionContextWidget::onTabChosen()
{
    if (!m_following)
        m_pageChosen = true;
    const VeskoContext now = m_context.context();
    switch (m_tabs->indexOf(m_tabs->currentWidget())) {
    case 0: m_context.setContext(VeskoContext::None); break;
    case 1:
        // A context that already belongs to the tab is kept. When Groups brings this tab forward,
        // the handler runs too, and without the test it would turn Groups into Fixtures.
        if (now != VeskoContext::Fixtures && now != VeskoContext::Groups)
            m_context.setContext(VeskoContext::Fixtures);
        break;
    case 2:
        if (now != VeskoContext::Scenes && now != VeskoContext::Spaces && now != VeskoContext::MediaClips) {
            // Coming from another tab, the selection decides: spaces first, then media clips, else
            // scenes. With two spaces and one clip selected the context becomes Spaces.
            if (m_selection.selectedCount(VeskoSelectionManager::Spaces) > 0)
                m_context.setContext(VeskoContext::Spaces);
            else if (m_selection.selectedCount(VeskoSelectionManager::MediaClips) > 0)
                m_context.setContext(VeskoContext::MediaClips);
            else
                m_context.setContext(VeskoContext::Scenes);
        }
        break;
    case 3: m_context.setContext(VeskoContext::DevicesAndStations); break;
    default: break;
    }
}

void SelectionContextWidget::projectDeactivated()
{
    // The next project opens on the page of its context.
    m_pageChosen = false;
    if (m_pages.patch)
        m_pages.patch->projectDeactivated();
}

void SelectionContextWidget::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (m_pages.patch)
        m_pages.patch->onSelectionChanged(deselected, selected);
    if (m_pages.network)
        m_pages.network->onSelectionChanged(deselected, selected);
}

void SelectionContextWidget::showCreatedObject(std::uint32_t arrayId, const Pellin::Bitvector& ids)
{
    if (m_pages.network)
        m_pages.network->showCreatedObject(arrayId, ids);
}

void SelectionContextWidget::retranslate()
{
    const QString texts[] = {tr("Home"), tr("Patch"), tr("Control"), tr("Network")};
    const QString descriptions[] = {tr("Programming suggestions, walkthroughs and online help"),
                                    tr("Map fixtures on your canvas to physical fixtures"),
                                    tr("Tools to manage how your lighting is activated"),
                                    tr("Manage the lighting control hardware")};
    // The row of tabs is a list a reader names as a whole, beside its tabs.
    m_tabs->tabBar()->setAccessibleName(tr("Selection context"));
    // The index serves as tab position and as index into both arrays, so their entries must keep
    // the order in which the constructor adds the pages.
    for (int i = 0; i < 4; ++i) {
        m_tabs->setTabText(i, texts[i]);
        m_tabs->setTabToolTip(i, toolTipWithShortcut(texts[i], QKeySequence(), descriptions[i]));
    }
}
