#include "widgets/painter_widget.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "commands/import_media_clip_command.h"
#include "model/core/gui_feature_ids.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/app/file_dialogs.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "pellin_widgets/painter_library_view.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/state_action.h"
#include "style/action_text.h"
#include "style/card_button.h"
#include "style/icons.h"
#include "style/line_widget.h"
#include "style/shared_painting.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/remote_device_library_widget.h"
#include "widgets/scene/scene_library_view.h"
#include "widgets/scene/scene_library_widget.h"
#include "widgets/station_library/station_library_view.h"
#include "widgets/station_library/station_library_widget.h"

#include <QAbstractItemView>
#include <QAbstractState>
#include <QApplication>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int CardKind = CardStyle::Medium;
constexpr int BackIconSize = 18;

QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

void addSpacer(QVBoxLayout* layout)
{
    layout->addItem(new QSpacerItem(0, 10, QSizePolicy::Preferred, QSizePolicy::Fixed));
}

} // namespace

PainterWidget::PainterWidget(const Services& services, const Parts& parts, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , GuiFeatureListener(services.features)
    , m_services(services)
    , m_dialogs(parts.dialogs)
    , m_settings(parts.settings)
{
    setObjectName(QStringLiteral("painterPanel"));
    m_fixtures = makeAction("fixturesAction");
    m_devices = makeAction("devicesAction");
    m_scenes = makeAction("scenesAction");
    m_groups = makeAction("groupsAction");
    m_media = makeAction("mediaAction");
    m_back = makeAction("backAction");
    connect(m_fixtures, &QAction::triggered, this, [this] { showPage(FixturesPage); });
    connect(m_devices, &QAction::triggered, this, [this] { showPage(DevicesPage); });
    connect(m_scenes, &QAction::triggered, this, [this] { showPage(ScenesPage); });
    connect(m_groups, &QAction::triggered, this, [this] { showPage(GroupsPage); });
    connect(m_back, &QAction::triggered, this, [this] { showPage(ButtonsPage); });
    connect(m_media, &QAction::triggered, this, &PainterWidget::importMedia);

    auto* stack = new ShrinkWrappedStackedWidget(this);
    m_pages = stack;
    m_pages->setObjectName(QStringLiteral("painterPages"));
    m_pages->addWidget(makeButtonsPage());
    m_pages->addWidget(makeFixturesPage(parts));
    m_pages->addWidget(makeDevicesPage(parts));
    m_pages->addWidget(makeScenesPage(parts));
    m_pages->addWidget(makeGroupsPage(parts));
    m_pages->setCurrentIndex(ButtonsPage);
    // Leaving or entering a page ends whatever painter mode runs.
    connect(m_pages, &QStackedWidget::currentChanged, this,
            [this] { m_services.modes.postEvent(new ExitPainterEvent()); });
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_pages);

    loadIcons();
    retranslate();
    connect(&services.contexts, &VeskoContextManager::contextChanged, this, &PainterWidget::onContextChanged);
    watchFeature(GuiFeatureIds::Stations, true);
    watchFeature(GuiFeatureIds::Media, true);
}

PainterWidget::~PainterWidget() = default;

QAction* PainterWidget::makeAction(const char* name)
{
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

CardButton* PainterWidget::addCard(QWidget* page, QAction* action, bool opensPage)
{
    auto* card = new CardButton(page);
    card->card.layout = CardKind;
    card->card.flags = CardStyle::HasIcon | (opensPage ? CardStyle::HasDisclosureArrow : 0);
    card->setDefaultAction(action);
    card->setObjectName(action->objectName() + QStringLiteral("Card"));
    page->layout()->addWidget(card);
    watchKeys(card);
    return card;
}

void PainterWidget::addBackCard(QWidget* page, QLayout* layout)
{
    auto* back = new CardButton(page);
    back->card.layout = CardKind;
    back->card.flags = CardStyle::HasIcon;
    back->setDefaultAction(m_back);
    back->setIconSize(QSize(BackIconSize, BackIconSize));
    back->setObjectName(QStringLiteral("backCard"));
    layout->addWidget(back);
    watchKeys(back);
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->setStretchFactor(back, 1);
}

QWidget* PainterWidget::makeButtonsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("painterButtonsPage"));
    QVBoxLayout* layout = pageLayout(page);
    addCard(page, m_scenes, true)->setObjectName(QStringLiteral("scenePainterButton"));
    addCard(page, m_media, false);
    addSpacer(layout);
    layout->addWidget(new LineWidget(Qt::Horizontal, page));
    addSpacer(layout);
    addCard(page, m_fixtures, true)->setObjectName(QStringLiteral("fixturePainterButton"));
    m_spaceCard = new CardButton(page);
    m_spaceCard->card.layout = CardKind;
    m_spaceCard->card.flags = CardStyle::HasIcon;
    m_spaceCard->setObjectName(QStringLiteral("spacePainterButton"));
    m_spaceCard->setVisible(false);
    layout->addWidget(m_spaceCard);
    watchKeys(m_spaceCard);
    addCard(page, m_groups, true);
    addSpacer(layout);
    layout->addWidget(new LineWidget(Qt::Horizontal, page));
    addSpacer(layout);
    addCard(page, m_devices, true);
    layout->addStretch(1);
    return page;
}

QWidget* PainterWidget::makeFixturesPage(const Parts& parts)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("painterFixturesPage"));
    QVBoxLayout* layout = pageLayout(page);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    addBackCard(page, row);
    if (parts.configureFixtureLibrary) {
        auto* configure = new QToolButton(page);
        configure->setObjectName(QStringLiteral("configureFixtureLibraryButton"));
        configure->setDefaultAction(parts.configureFixtureLibrary);
        const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize);
        configure->setIconSize(QSize(side, side));
        connect(configure, &QToolButton::clicked, this, [this] { Popover::closeAll(this); });
        row->addWidget(configure);
        watchKeys(configure);
    }
    layout->addLayout(row);
    if (parts.fixturePainter && parts.fixtureModels) {
        m_fixtureLibrary = new FixtureLibraryWidget(*parts.fixtureModels, *parts.fixturePainter, page);
        connect(m_fixtureLibrary->view(), &PainterLibraryView::chosen, this, [this] {
            Popover::closeAll(this);
            emit chosenForThePlan();
        });
        layout->addWidget(m_fixtureLibrary, 1);
    } else {
        // Without a painter the page only holds the list's place.
        auto* library = new QWidget(page);
        library->setObjectName(QStringLiteral("fixtureLibraryWidget"));
        layout->addWidget(library, 1);
    }
    return page;
}

QWidget* PainterWidget::makeDevicesPage(const Parts& parts)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("painterDevicesPage"));
    QVBoxLayout* layout = pageLayout(page);
    addBackCard(page, layout);
    layout->setStretchFactor(layout->itemAt(0)->widget(), 0);
    if (parts.stationPainter && parts.stationModels) {
        m_stationLibrary = new StationLibraryWidget(*parts.stationPainter, *parts.stationModels, page);
        connect(m_stationLibrary->view(), &PainterLibraryView::chosen, this, [this] {
            Popover::closeAll(this);
            emit chosenForThePlan();
        });
        layout->addWidget(m_stationLibrary);
    }
    m_remoteDevices =
        new RemoteDeviceLibraryWidget(m_services.undo, m_services.commands, parts.endStationPlacement, page);
    layout->addWidget(m_remoteDevices);
    layout->addStretch(1);
    return page;
}

QWidget* PainterWidget::makeScenesPage(const Parts& parts)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("painterScenesPage"));
    QVBoxLayout* layout = pageLayout(page);
    addBackCard(page, layout);
    layout->setStretchFactor(layout->itemAt(0)->widget(), 0);
    if (parts.scenePainter) {
        m_sceneLibrary = new SceneLibraryWidget(*parts.scenePainter, m_services.features, page);
        connect(m_sceneLibrary->view(), &PainterLibraryView::chosen, this, [this] {
            Popover::closeAll(this);
            emit chosenForThePlan();
        });
        layout->addWidget(m_sceneLibrary, 1);
    } else {
        layout->addStretch(1);
    }
    return page;
}

QWidget* PainterWidget::makeGroupsPage(const Parts& parts)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("painterGroupsPage"));
    QVBoxLayout* layout = pageLayout(page);
    addBackCard(page, layout);
    layout->setStretchFactor(layout->itemAt(0)->widget(), 0);
    for (QAction* action : {parts.createEmptyGroup, parts.createGroupFromSelection}) {
        if (!action)
            continue;
        auto* card = new CardButton(page);
        card->card.layout = CardKind;
        card->setDefaultAction(action);
        layout->addWidget(card);
        watchKeys(card);
    }
    layout->addStretch(1);
    return page;
}

void PainterWidget::retranslate()
{
    setActionText(m_fixtures, tr("Fixtures"), tr("Add fixtures to the canvas or project"));
    setActionText(m_devices, tr("Devices"), tr("Add devices to the canvas"));
    setActionText(m_scenes, tr("Scenes"), tr("Add scenes to the canvas"));
    setActionText(m_groups, tr("Groups"), tr("Add groups to the project"));
    setActionText(m_media, tr("Media"), tr("Import media to use as a preset"));
    setActionText(m_back, tr("Back"), QString());
    if (m_spacePainterAction)
        setActionText(m_spacePainterAction, tr("Space"), tr("Define spaces on the canvas"));
    // A page's list shows its types as cards with no label beside them: a
    // reader hears what the list holds by its name.
    if (m_fixtureLibrary)
        m_fixtureLibrary->view()->setAccessibleName(tr("Fixture types"));
    if (m_stationLibrary)
        m_stationLibrary->view()->setAccessibleName(tr("Device types"));
    if (m_sceneLibrary)
        m_sceneLibrary->view()->setAccessibleName(tr("Scene types"));
    if (m_remoteDevices)
        m_remoteDevices->view()->setAccessibleName(tr("Remote units"));
}

void PainterWidget::loadIcons()
{
    m_fixtures->setIcon(Icons::loadIcon(QStringLiteral("fixtures")));
    m_devices->setIcon(Icons::loadIcon(QStringLiteral("stations")));
    m_scenes->setIcon(Icons::loadIcon(QStringLiteral("scenes")));
    m_groups->setIcon(Icons::loadIcon(QStringLiteral("groups")));
    m_media->setIcon(Icons::loadIcon(QStringLiteral("media")));
    if (m_spacePainterAction)
        m_spacePainterAction->setIcon(Icons::loadIcon(QStringLiteral("spaces")));
    // From the style's palette: when the theme changes, the new style is
    // announced while the widget's own palette can still be the old theme's,
    // whose text colour drew the arrow white on the light theme's white card.
    m_back->setIcon(Icons::arrowIcon(ArrowDirection::Left, BackIconSize, style()->standardPalette(),
                                     devicePixelRatioF()));
}

bool PainterWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        loadIcons();
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void PainterWidget::onWatchedFeaturesChanged()
{
    m_devices->setVisible(!isFeatureDisabled(GuiFeatureIds::Stations));
    m_media->setVisible(!isFeatureDisabled(GuiFeatureIds::Media));
    showPage(ButtonsPage);
}

void PainterWidget::onContextChanged(VeskoContext context)
{
    int page = ButtonsPage;
    switch (context) {
    case VeskoContext::Fixtures: page = FixturesPage; break;
    case VeskoContext::Groups: page = GroupsPage; break;
    case VeskoContext::DevicesAndStations: page = DevicesPage; break;
    case VeskoContext::Scenes: page = ScenesPage; break;
    default: break;
    }
    if (m_pages->currentIndex() != page)
        showPage(ButtonsPage);
}

int PainterWidget::currentPage() const
{
    return m_pages->currentIndex();
}

void PainterWidget::showEvent(QShowEvent* event)
{
    m_pages->setCurrentIndex(ButtonsPage);
    QWidget::showEvent(event);
    // Opened from the plan or the tool bar: the keys go into the popover,
    // where Down moves between the cards instead of scrolling the plan.
    focusFirstEntry();
}

void PainterWidget::showPage(Page page)
{
    // The keys go on where the user looks: on the shown page's first entry,
    // unless the focus is somewhere else than this panel. Asked before the
    // change, which hides the focused card and sends the focus on.
    QWidget* focus = QApplication::focusWidget();
    const bool focusHere = !focus || focus == this || isAncestorOf(focus);
    m_pages->setCurrentIndex(page);
    if (isVisible() && focusHere)
        focusFirstEntry();
}

bool PainterWidget::goBack()
{
    const int left = currentPage();
    if (left == ButtonsPage)
        return false;
    showPage(ButtonsPage);
    const QAction* opener = left == FixturesPage  ? m_fixtures
                            : left == DevicesPage ? m_devices
                            : left == ScenesPage  ? m_scenes
                                                  : m_groups;
    if (CardButton* card = this->card(opener); card && isVisible())
        card->setFocus(Qt::OtherFocusReason);
    return true;
}

void PainterWidget::watchKeys(QWidget* entry)
{
    entry->installEventFilter(this);
}

QList<QWidget*> PainterWidget::entries() const
{
    QList<QWidget*> found;
    QWidget* page = m_pages->currentWidget();
    if (!page)
        return found;
    for (QWidget* widget = page->nextInFocusChain(); widget && widget != page; widget = widget->nextInFocusChain()) {
        if (!page->isAncestorOf(widget) || !widget->isVisibleTo(page) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // A list's own parts (its viewport, its scroll bars) are the list's.
        bool insideList = false;
        for (QWidget* up = widget->parentWidget(); up && up != page && !insideList; up = up->parentWidget())
            insideList = qobject_cast<QAbstractItemView*>(up) != nullptr;
        if (!insideList)
            found.append(widget);
    }
    return found;
}

void PainterWidget::focusFirstEntry()
{
    const QList<QWidget*> all = entries();
    if (all.isEmpty())
        return;
    // On a library's page the library comes first; its Back card is one Up away.
    for (QWidget* entry : all)
        if (auto* list = qobject_cast<PainterLibraryView*>(entry); list && list->model() &&
                                                                     list->model()->rowCount(list->rootIndex()) > 0) {
            list->setFocus(Qt::OtherFocusReason);
            list->enterAtRow(true);
            return;
        }
    all.first()->setFocus(Qt::OtherFocusReason);
}

void PainterWidget::moveFocus(bool down)
{
    const QList<QWidget*> all = entries();
    if (all.isEmpty())
        return;
    QWidget* focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < all.size() && at < 0; ++i)
        if (all[i] == focus || all[i]->isAncestorOf(focus))
            at = i;
    const qsizetype next = at < 0 ? 0 : at + (down ? 1 : -1);
    if (next < 0 || next >= all.size())
        return;
    QWidget* entry = all[next];
    entry->setFocus(down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (auto* list = qobject_cast<PainterLibraryView*>(entry))
        list->enterAtRow(down);
}

void PainterWidget::keyPressEvent(QKeyEvent* event)
{
    // No arrow key leaves the panel: behind the popover it would scroll the plan.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            moveFocus(event->key() == Qt::Key_Down);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        event->accept();
        return;
    default:
        TranslatableWidget<QWidget, Ui::NoForm>::keyPressEvent(event);
    }
}

bool PainterWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A button moves the focus itself on the arrows, to the next widget of
    // the window (which would leave the popover) or to the nearest button in
    // the arrow's direction, wherever in the window; the cards answer Up and
    // Down here, in the page's order, and take no Left or Right.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (plain)
                moveFocus(key->key() == Qt::Key_Down);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: return true;
        default: break;
        }
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

CardButton* PainterWidget::card(const QAction* action) const
{
    const QList<CardButton*> cards = m_pages->currentWidget()->findChildren<CardButton*>();
    for (CardButton* card : cards)
        if (card->defaultAction() == action)
            return card;
    return nullptr;
}

QAction* PainterWidget::action(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void PainterWidget::onProjectShown()
{
    if (m_stationLibrary)
        m_stationLibrary->scrollToTop();
    if (m_fixtureLibrary)
        m_fixtureLibrary->scrollToTop();
}

void PainterWidget::setSpacePainterState(QAbstractState* spacePainter)
{
    delete m_spacePainterAction;
    m_spacePainterAction = nullptr;
    m_spaceCard->setVisible(spacePainter != nullptr);
    if (!spacePainter)
        return;
    m_spacePainterAction = new StateAction(spacePainter, this);
    m_spacePainterAction->setObjectName(QStringLiteral("spacePainterAction"));
    m_spacePainterAction->setEventTypes(VeskoStateChangeEvent<ActivateSpacePainterName>::type(),
                                        VeskoStateChangeEvent<DeactivateSpacePainterName>::type());
    // Spaces are the context of what is drawn, before the mode starts.
    connect(m_spacePainterAction, &StateAction::aboutToPostEvent, this,
            [this] { m_services.contexts.setContext(VeskoContext::Spaces); });
    setActionText(m_spacePainterAction, tr("Space"), tr("Define spaces on the canvas"));
    m_spacePainterAction->setIcon(Icons::loadIcon(QStringLiteral("spaces")));
    m_spaceCard->setDefaultAction(m_spacePainterAction);
}

QToolButton* PainterWidget::spacePainterButton() const
{
    return m_spaceCard;
}

QListView* PainterWidget::stationModelList() const
{
    return m_stationLibrary ? m_stationLibrary->view() : nullptr;
}

const QStringList& PainterWidget::mediaPatterns()
{
    static const QStringList patterns{
        QStringLiteral("*.asf"),  QStringLiteral("*.avi"),   QStringLiteral("*.divx"),  QStringLiteral("*.dv"),
        QStringLiteral("*.f4v"),  QStringLiteral("*.flv"),   QStringLiteral("*.m2v"),   QStringLiteral("*.m4v"),
        QStringLiteral("*.mov"),  QStringLiteral("*.mp2"),   QStringLiteral("*.mp4"),   QStringLiteral("*.mpe"),
        QStringLiteral("*.mpeg2"), QStringLiteral("*.mpeg4"), QStringLiteral("*.mpg"), QStringLiteral("*.wmv"),
        QStringLiteral("*.jpg"),  QStringLiteral("*.jpeg")};
    return patterns;
}

void PainterWidget::importMedia()
{
    Popover::closeAll(this);
    if (!m_dialogs)
        return;
    const QString filter =
        tr("Media files") + QStringLiteral(" (") + mediaPatterns().join(QLatin1Char(' ')) + QStringLiteral(")");
    RememberedLocation location;
    location.settings = m_settings;
    location.settingsKey = QString::fromLatin1(LastMediaKey);
    location.fallbackLocation = QStandardPaths::MoviesLocation;
    const QStringList paths =
        FileDialogs::chooseFilesToOpen(*m_dialogs, this, location, QString(), tr("Import Media"), filter);
    if (paths.isEmpty())
        return;
    auto command = std::make_unique<ImportMediaClipCommand>(paths, m_services.commands);
    m_services.undo.push(command);
}
