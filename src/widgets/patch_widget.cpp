#include "widgets/patch_widget.h"

#include "appengine/services/application_identity.h"
#include "appengine/services/universe_name_cache.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "pellin_widgets/elided_label.h"
#include "plan/fixture_painter.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "text_utils/text_utils.h"
#include "widgets/patch/patch_address_field.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_usage_widget.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t Dmx = 1;
constexpr std::uint16_t ArtNet = 4;
constexpr std::uint16_t NodePort = 128;
constexpr std::uint16_t Dali = 512;

QWidget* spacer(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return widget;
}

QWidget* pane(QWidget* parent, QToolBar* toolBar, QWidget* content)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(content, 1);
    return widget;
}

} // namespace

PatchWidget::PatchWidget(const Parts& parts, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_parts(parts)
{
    setObjectName(QStringLiteral("patchWidget"));
    // The grid scrolls: the page never makes the panel below the plan, and so
    // the window's other panels, taller than the user left them.
    setMinimumSize(1, 1);
    m_discover = new QAction(this);
    m_discover->setObjectName(QStringLiteral("discoverFixturesAction"));
    m_discover->setVisible(false);
    m_discover->setIcon(Icons::loadIcon(QStringLiteral("discover_fixtures")));

    m_usage = new PatchUsageWidget(parts.usage, parts.view.model, this);
    m_universeLabel = new ElidedLabel(this);
    m_universeLabel->setObjectName(QStringLiteral("patchUniverseLabel"));
    m_universeLabel->setElideMode(Qt::ElideMiddle);
    m_universes = new PatchUniverseListView(parts.universes, parts.view.painter, parts.view.selection, this);
    m_view = new PatchView(parts.view, this);

    auto* leftToolBar = new QToolBar(this);
    leftToolBar->setObjectName(QStringLiteral("patchLeftToolBar"));
    leftToolBar->addWidget(spacer(leftToolBar));
    if (parts.configureOutputs)
        leftToolBar->addAction(parts.configureOutputs);
    m_rightToolBar = new QToolBar(this);
    m_rightToolBar->setObjectName(QStringLiteral("patchRightToolBar"));
    m_rightToolBar->addWidget(m_universeLabel);
    m_rightToolBar->addWidget(spacer(m_rightToolBar));
    m_rightToolBar->addWidget(m_usage);
    m_rightToolBar->addSeparator();
    if (parts.highlight)
        m_rightToolBar->addAction(parts.highlight);
    m_rightToolBar->addSeparator();
    m_rightToolBar->addAction(m_discover);
    m_rightToolBar->addAction(m_view->unpatchAction());
    // Disabled, the trash button takes no click: a click on it says why
    // (its tip's words) where it was made, instead of nothing.
    if (QWidget* trash = m_rightToolBar->widgetForAction(m_view->unpatchAction()))
        trash->installEventFilter(this);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    m_panes = {pane(splitter, leftToolBar, universesColumn()), pane(splitter, m_rightToolBar, m_view)};
    m_panes[0]->setObjectName(QStringLiteral("patchUniversesPane"));
    m_panes[1]->setObjectName(QStringLiteral("patchGridPane"));
    for (QWidget* half : m_panes)
        splitter->addWidget(half);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({int(Pellin::dpiScaled(120)), 0});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter, 1);

    connect(&parts.view.model, &PatchModel::universeChanged, this, &PatchWidget::onUniverseChanged);
    connect(&parts.names, &UniverseNameCache::universeNameChanged, this, [this](Archive::ObjectId id) {
        if (std::int32_t(id) == m_parts.view.model.universeId())
            updateLabel();
    });
    connect(m_discover, &QAction::triggered, this, &PatchWidget::discoverFixtures);
    connect(m_usage, &PatchUsageWidget::figuresChanged, this, [this] { fitHeader(); });
    m_rightToolBar->installEventFilter(this);
    applyReadingOrder(*leftToolBar);
    retranslate();
    onUniverseChanged(parts.view.model.universeId());
}

PatchWidget::~PatchWidget() = default;

void PatchWidget::applyReadingOrder(const QToolBar& leftToolBar)
{
    // Tab in reading order, pane by pane: the universes' tool bar, the
    // address over the universe list and the list, then at their right the
    // grid's tool bar and the grid (the grid came before its tool bar, the
    // address after the grid). A control that takes no focus now (the list
    // while it lists nothing) would be left out of the order: each takes Tab
    // for the moment it is placed.
    std::vector<QWidget*> order;
    const auto addButtons = [&order](const QToolBar& bar) {
        for (QAction* action : bar.actions())
            if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
                button && button->focusPolicy() != Qt::NoFocus)
                order.push_back(button);
    };
    addButtons(leftToolBar);
    order.push_back(m_address);
    order.push_back(m_universes);
    addButtons(*m_rightToolBar);
    order.push_back(m_view);
    // The first after the page itself, where the page stands in the chain.
    order.insert(order.begin(), this);
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget* first = order[i - 1];
        QWidget* second = order[i];
        const Qt::FocusPolicy firstPolicy = first->focusPolicy();
        const Qt::FocusPolicy secondPolicy = second->focusPolicy();
        first->setFocusPolicy(Qt::FocusPolicy(firstPolicy | Qt::TabFocus));
        second->setFocusPolicy(Qt::FocusPolicy(secondPolicy | Qt::TabFocus));
        QWidget::setTabOrder(first, second);
        first->setFocusPolicy(firstPolicy);
        second->setFocusPolicy(secondPolicy);
    }
}

QWidget* PatchWidget::universesColumn()
{
    // Over the universe list: the universe chosen there, the address typed
    // here, in a row of its own so that the tool bar keeps its buttons.
    auto* column = new QWidget(this);
    m_address = new PatchAddressField(
        [this](int address, std::function<void()> patched) {
            return m_view->patchSelectionAtAddress(address, std::move(patched));
        },
        column);
    auto* layout = new QVBoxLayout(column);
    const int margin = int(Pellin::dpiScaled(4));
    layout->setContentsMargins(margin, 0, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(m_address);
    layout->addWidget(m_universes, 1);
    return column;
}

QSize PatchWidget::sizeHint() const
{
    // As tall as its tool bar: the panel's height stays the window's and the
    // user's choice, the grid scrolls within whatever it gets.
    const QSize hint = TranslatableWidget<QWidget, Ui::NoForm>::sizeHint();
    return QSize(hint.width(), m_rightToolBar->sizeHint().height());
}

void PatchWidget::retranslate()
{
    m_address->retranslate();
    // What a reader of the screen hears the two lists as.
    m_universes->setAccessibleName(tr("Universes"));
    updateLabel();
    updateDiscoverAction(m_parts.view.model.universeId());
}

void PatchWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_discover->setIcon(Icons::loadIcon(QStringLiteral("discover_fixtures")));
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
}

void PatchWidget::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    m_view->applySelectionChange(deselected, selected);
}

void PatchWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::showEvent(event);
    turnToSelectedFixtures();
}

std::int32_t PatchWidget::universeOfSelectedFixtures() const
{
    const Pellin::Bitvector& fixtures = m_parts.view.selection.selection(VeskoSelectionManager::Fixtures);
    const PatchRecordContainer& records = m_parts.view.patchCache.entries();
    const std::int32_t shown = m_parts.view.model.universeId();
    std::int32_t first = -1;
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos; id = fixtures.find_next(id)) {
        for (const PatchRecordContainer::Entry& record : records.entriesOfFixture(std::int32_t(id))) {
            if (record.universeId == shown)
                return shown;
            if (first < 0)
                first = record.universeId;
        }
    }
    return first;
}

void PatchWidget::turnToSelectedFixtures()
{
    if (!isVisible())
        return;
    const std::int32_t universe = universeOfSelectedFixtures();
    if (universe < 0)
        return;
    const Pellin::Bitvector& fixtures = m_parts.view.selection.selection(VeskoSelectionManager::Fixtures);
    // Chosen by the user after these fixtures were: the page stays on it.
    if (fixtures == m_fixturesAtChoice && m_parts.view.model.universeId() >= 0)
        return;
    if (universe == m_parts.view.model.universeId()) {
        m_view->revealSelection();
        return;
    }
    // Not inside the selection's own delivery: the universe follows once it is over.
    QTimer::singleShot(0, this, [this, universe] {
        if (universeOfSelectedFixtures() != universe)
            return;
        m_parts.view.selection.selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
        m_view->revealSelection();
    });
}

void PatchWidget::projectDeactivated()
{
    m_view->reset();
}

bool PatchWidget::isDiscoverable(std::uint16_t kind)
{
    return kind == Dmx || kind == ArtNet || kind == NodePort || kind == Dali;
}

std::uint16_t PatchWidget::kindOf(std::int32_t universeId) const
{
    // The shown universe outlives its project: a language change after the
    // project closed re-reads the discovery action's texts, and an error of
    // the missing project must not leave this widget's event handler.
    if (universeId < 0 || !Archive::isDatabaseOpen(0))
        return 0;
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId), 0);
    return universe ? std::uint16_t(universe->getProtocol()) : 0;
}

void PatchWidget::updateLabel()
{
    const std::int32_t id = m_parts.view.model.universeId();
    const QString universe = id < 0 ? QString() : m_parts.names.description(Archive::ObjectId(id));
    m_universeLabel->setText(universe);
    // A reader hears whose channels the grid shows, as the header says.
    m_view->setAccessibleName(universe.isEmpty() ? tr("Channels") : tr("Channels of %1").arg(universe));
    fitHeader();
}

bool PatchWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rightToolBar && event->type() == QEvent::Resize)
        fitHeader();
    if (event->type() == QEvent::MouseButtonRelease
        && watched == m_rightToolBar->widgetForAction(m_view->unpatchAction()))
        sayWhyTrashIsDisabled(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void PatchWidget::sayWhyTrashIsDisabled(QWidget& trash, const QMouseEvent& release)
{
    const QPoint at = release.position().toPoint();
    if (trash.isEnabled() || release.button() != Qt::LeftButton || !trash.rect().contains(at))
        return;
    // Shown on the release, which would close a tip shown on the press.
    QToolTip::showText(trash.mapToGlobal(at), m_view->unpatchAction()->toolTip(), &trash, trash.rect());
}

void PatchWidget::fitHeader()
{
    // Built before the label and the count exist: nothing to fit yet.
    if (!m_rightToolBar || !m_usage || !m_universeLabel)
        return;
    m_usage->setStacked(oneLineHeaderWidth() > m_rightToolBar->contentsRect().width());
}

int PatchWidget::oneLineHeaderWidth() const
{
    int width = 0;
    int items = 0;
    for (QAction* action : m_rightToolBar->actions()) {
        QWidget* widget = m_rightToolBar->widgetForAction(action);
        if (!action->isVisible() || !widget)
            continue;
        // The name asks for its whole width, the count for its one line.
        width += widget == m_usage ? m_usage->oneLineWidth() : widget->sizeHint().width();
        ++items;
    }
    const QStyle& style = *m_rightToolBar->style();
    const int spacing = style.pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, m_rightToolBar);
    const int margin = style.pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, m_rightToolBar)
                       + style.pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, m_rightToolBar);
    width += spacing * std::max(0, items - 1) + 2 * margin;
    if (m_rightToolBar->isMovable())
        width += style.pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, m_rightToolBar) + spacing;
    return width;
}

void PatchWidget::onUniverseChanged(std::int32_t universeId)
{
    if (isVisible())
        m_fixturesAtChoice = m_parts.view.selection.selection(VeskoSelectionManager::Fixtures);
    m_discover->setVisible(isDiscoverable(kindOf(universeId)));
    updateLabel();
    updateDiscoverAction(universeId);
    m_universes->showUniverse(universeId);
}

void PatchWidget::updateDiscoverAction(std::int32_t universeId)
{
    if (universeId < 0)
        return;
    const std::uint16_t kind = kindOf(universeId);
    if (kind == Dmx || kind == ArtNet || kind == NodePort)
        setActionText(m_discover, tr("Discover..."), tr("Discover fixtures using RDM"));
    else if (kind == Dali)
        setActionText(m_discover, tr("Discover..."), tr("Discover fixtures using DALI discovery"));
}

void PatchWidget::discoverFixtures()
{
    const std::int32_t id = m_parts.view.model.universeId();
    const std::uint16_t kind = kindOf(id);
    if (kind == Dmx || kind == ArtNet || kind == NodePort) {
        if (m_parts.discoverRdm && ensureControllerAssigned())
            m_parts.discoverRdm(id);
    } else if (kind == Dali) {
        runDaliDiscovery(id);
    }
}

void PatchWidget::runDaliDiscovery(std::int32_t universeId)
{
    if (!ensureControllerAssigned())
        return;
    // Highlighting sends levels to the bus the discovery is about to address.
    if (m_parts.highlight && m_parts.highlight->isChecked())
        m_parts.highlight->setChecked(false);
    if (m_parts.discoverDali)
        m_parts.discoverDali(universeId);
}

namespace {

// A project without controller 0 has nothing assigned.
bool hasAssignedUnit()
{
    const auto controller = Archive::findObject<Controller>(0, 0);
    return controller && !controller->getSerialNumber(0).isEmpty();
}

} // namespace

bool PatchWidget::ensureControllerAssigned()
{
    if (hasAssignedUnit())
        return true;
    if (!m_parts.assignController)
        return false;
    const QString name = VeskoIdentity::controllerName;
    m_parts.assignController(tr("There is no %1 assigned to the project").arg(name),
                             (TextUtils::takesAn(name) ? tr("Discovery requires an %1.") : tr("Discovery requires a %1."))
                                 .arg(name));
    return hasAssignedUnit();
}
