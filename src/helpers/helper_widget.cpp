#include "helpers/helper_widget.h"

#include "appengine/services/undo_framework.h"
#include "helpers/field_mnemonics.h"
#include "helpers/helper_checkpoint_widget.h"
#include "helpers/helper_contract.h"
#include "helpers/helper_page.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/hide_helper_event.h"
#include "helpers/incomplete_reason_label.h"
#include "helpers/show_helper_event.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/layout/center_layout.h"
#include "pellin_widgets/layout/room_scroll_area.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "pellin_widgets/popover/popover_widget.h"
#include "pellin_widgets/window_utilities.h"
#include "style/future_variant.h"
#include "style/overlay_dialog_variant_promise.h"
#include "style/return_pressable_button.h"
#include "style/shared_painting.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_style.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const helperWidgetSource = "helpers/helper_widget";

// Clears the flag on every way out of a navigation.
class NavigationScope
{
public:
    explicit NavigationScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~NavigationScope() { m_flag = false; }
    NavigationScope(const NavigationScope&) = delete;
    NavigationScope& operator=(const NavigationScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

QWidget* HelperWidget::defaultParent = nullptr;

// ---- content card ----

HelperWidget::ContentWidget::ContentWidget(HelperWidget& helper) : QWidget(&helper), m_helper(helper)
{
    setObjectName(QStringLiteral("helperWidgetContent"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

QSize HelperWidget::ContentWidget::sizeHint() const
{
    const QSize hint = m_helper.contentSizeHint();
    const QSize wanted = hint.isValid() ? hint : QWidget::sizeHint();
    // The card never asks for more than the window has inside the helper's
    // margins (nor less than its minimum): the centring layout gives an
    // expanding card at least its hint, and a hint larger than the window
    // pushed the card's title, pages and buttons past the window's edges.
    const QLayout* layout = m_helper.layout();
    if (!layout || m_helper.size().isEmpty())
        return wanted;
    const QSize room = m_helper.size().shrunkBy(layout->contentsMargins());
    return wanted.boundedTo(room).expandedTo(minimumSizeHint());
}

void HelperWidget::ContentWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawScaledRoundedRect(painter, rect().adjusted(0, 0, -1, -1), QPen(palette().color(QPalette::AlternateBase)),
                          palette().window(), 6);
}

// ---- construction ----

HelperWidget::HelperWidget(QWidget* parent)
    : TranslatableWidget(parent ? parent->window() : defaultParent)
{
    setWindowFlags(Qt::SubWindow);
    // The window's control that had the keyboard last, before the pages
    // built below claim the focus (a menu over the window holds it then).
    if (QWidget* host = parentWidget())
        m_focusBefore = host->window()->focusWidget();
    buildWidgets();
    connect(this, &HelperWidget::validityChanged, this, &HelperWidget::updateNextFinishEnabled);
    // Where the keyboard stood before the focus first came into the helper
    // (its pages may claim the focus while it is being built).
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!m_focusBefore && old && now && old != this && !isAncestorOf(old) && (now == this || isAncestorOf(now)))
            m_focusBefore = old;
    });
    applyButtonPalettes();
    if (QWidget* host = parentWidget()) {
        host->installEventFilter(this);
        move(0, 0);
        resize(host->size());
    }
}

HelperWidget::HelperWidget(std::unique_ptr<HelperUndoManager> undoManager, QWidget* parent)
    : HelperWidget(parent)
{
    m_undoManager = std::move(undoManager);
    if (m_undoManager) {
        addAction(m_undoManager->undoFramework().undoAction());
        addAction(m_undoManager->undoFramework().redoAction());
    }
}

HelperWidget::~HelperWidget()
{
    // The focus moves while the widgets go: no longer this helper's to see.
    disconnect(m_focusWatch);
    // A helper hidden with the focus still on one of its fields (hiding
    // keeps it there, see focusNextPrevChild) lets it go while the field is
    // whole: its own leaving of the focus would run half destroyed.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    for (const QMetaObject::Connection& connection : m_pageConnections)
        disconnect(connection);
    m_pageConnections.clear();
    // No page is current while they go: deleting the shown one shows the
    // next, whose first polish retranslates the helper's buttons.
    m_history.clear();
    // Pages first: a page's undo manager sits above the helper's.
    for (auto& [id, page] : m_pages)
        delete page;
    m_pages.clear();
    m_pageIds.clear();
    m_undoManager.reset();
}

void HelperWidget::buildWidgets()
{
    m_content = new ContentWidget(*this);
    m_titleLabel = new QLabel(m_content);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSize(12);
    m_titleLabel->setFont(titleFont);
    // As large as its largest page asks, so the card keeps its size from
    // page to page; no smaller than the page shown, which scrolls (below)
    // only when the window is shorter than that page.
    auto* stack = new ShrinkWrappedStackedWidget(m_content);
    stack->setShrinkWrapped(Qt::Horizontal | Qt::Vertical);
    stack->setMinimumFromCurrentPage(true);
    m_stack = stack;
    auto makeButton = [this](const char* name) {
        auto* button = new QPushButton(m_content);
        button->setObjectName(QString::fromLatin1(name));
        // Not the dialog's own default-button logic: Return is the helper's
        // (keyPressEvent), which presses the focused button or finishes.
        button->setAutoDefault(false);
        return button;
    };
    m_cancel = makeButton("cancelButton");
    m_home = makeButton("homeButton");
    m_back = makeButton("backButton");
    m_next = makeButton("nextButton");
    m_finish = makeButton("finishButton");
    connect(m_cancel, &QPushButton::clicked, this, &HelperWidget::reject);
    connect(m_home, &QPushButton::clicked, this, &HelperWidget::goHome);
    connect(m_back, &QPushButton::clicked, this, &HelperWidget::goBack);
    connect(m_next, &QPushButton::clicked, this, &HelperWidget::next);
    connect(m_finish, &QPushButton::clicked, this, &HelperWidget::accept);
    m_incompleteReason = new IncompleteReasonLabel(m_content);
    m_incompleteReason->setObjectName(QStringLiteral("incompleteReason"));
    m_incompleteReason->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_incompleteReason->hide();
    QSizePolicy backPolicy = m_back->sizePolicy();
    backPolicy.setRetainSizeWhenHidden(true);
    m_back->setSizePolicy(backPolicy);

    m_checkpointWidget = new HelperCheckpointWidget(&m_checkpoints, m_content);
    // The list of steps and the page give way to a short window (a small
    // screen, a large scale factor) and scroll: the title and the buttons
    // stay in sight.
    m_checkpointArea = new RoomScrollArea(m_content);
    m_checkpointArea->setWidget(m_checkpointWidget);
    m_checkpointArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_checkpointArea->hide();
    m_pageArea = new RoomScrollArea(m_content);
    m_pageArea->setWidget(m_stack);
    connect(m_checkpointWidget, &HelperCheckpointWidget::checkpointClicked, this, &HelperWidget::goToCheckpoint);

    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* button : {m_cancel, m_home, m_back})
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    // The reason takes most of the free room: wrapped into a narrow column
    // it grew the row, which shrank the page above it, and what the page
    // centres (a carousel's arrows) moved under the mouse as it came and went.
    buttonRow->addWidget(m_incompleteReason, ReasonStretch);
    buttonRow->addWidget(m_next);
    buttonRow->addWidget(m_finish);
    auto* pageColumn = new QVBoxLayout;
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(m_pageArea, 1);
    pageColumn->addLayout(buttonRow);
    auto* mainRow = new QHBoxLayout;
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->addWidget(m_checkpointArea);
    mainRow->addLayout(pageColumn, 1);
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->addWidget(m_titleLabel);
    contentLayout->addLayout(mainRow, 1);

    m_layout = new CenterLayout(this);
    const int margin = static_cast<int>(Pellin::dpiScaled(50));
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->addWidget(m_content);
    m_layout->setHorizontalFraction(0.5);
    applyButtonMask({});
}

void HelperWidget::applyButtonPalettes()
{
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    if (!style)
        return;
    m_finish->setPalette(style->acceptButtonPalette());
    QPalette back = palette();
    back.setBrush(QPalette::Active, QPalette::Button, style->colour(VeskoStyle::Back));
    back.setBrush(QPalette::Active, QPalette::ButtonText, style->colour(VeskoStyle::BackText));
    m_back->setPalette(back);
}

// ---- pages and titles ----

bool HelperWidget::addPage(HelperPageId id, HelperPage* page)
{
    if (!page) {
        qCWarning(helperLog, "Helper page %u refused: no page", id);
        return false;
    }
    if (m_pageIds.count(page) || m_pages.count(id)) {
        qCWarning(helperLog, "Helper page %u refused: the page or its id is registered already", id);
        return false;
    }
    m_pages.emplace(id, page);
    m_pageIds.emplace(page, id);
    m_stack->addWidget(page);
    return true;
}

HelperPage* HelperWidget::page(HelperPageId id) const
{
    const auto found = m_pages.find(id);
    return found == m_pages.end() ? nullptr : found->second;
}

std::optional<HelperPageId> HelperWidget::pageId(const HelperPage* page) const
{
    const auto found = m_pageIds.find(page);
    return found == m_pageIds.end() ? std::nullopt : std::optional<HelperPageId>(found->second);
}

HelperWidget* HelperWidget::ofPage(const HelperPage& page)
{
    // HelperWidget is the one host, so the cast finds it whenever it lives.
    return dynamic_cast<HelperWidget*>(page.helper());
}

HelperPage* HelperWidget::getCurrentPage() const
{
    return m_history.isEmpty() ? nullptr : page(m_history.last().id);
}

void HelperWidget::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
    // A reader of the screen names the helper by its title, shown in the
    // window or as a page of it.
    setAccessibleName(title);
    if (m_toolWindow)
        setWindowTitle(title);
}

QString HelperWidget::title() const
{
    return m_titleLabel->text();
}

QWidget* HelperWidget::content() const
{
    return m_content;
}

void HelperWidget::setContentFraction(double fraction)
{
    m_layout->setHorizontalFraction(fraction);
}

void HelperWidget::setContentSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    m_content->setSizePolicy(horizontal, vertical);
}

QString HelperWidget::finishButtonText() const
{
    return tr("Finish");
}

QString HelperWidget::cancelButtonText() const
{
    return tr("Cancel");
}

void HelperWidget::retranslate()
{
    m_cancel->setText(cancelButtonText());
    m_home->setText(tr("Home"));
    if (getCurrentPage())
        updateButtonTexts();
}

// ---- checkpoints ----

void HelperWidget::setCheckpoints(const std::vector<HelperCheckpoint>& checkpoints)
{
    m_checkpoints.setCheckpoints(checkpoints);
    m_checkpointArea->setVisible(!checkpoints.empty());
    if (!checkpoints.empty())
        goToPage(pageId(checkpoints.front().page).value_or(0));
}

void HelperWidget::updateCheckpoints()
{
    if (m_checkpoints.count() == 0)
        return;
    QList<HelperPageHandle> pages;
    for (const HistoryEntry& entry : m_history)
        pages.append(page(entry.id));
    m_checkpoints.updateProgress(pages);
}

void HelperWidget::goToCheckpoint(HelperPageHandle target)
{
    const HelperPage* current = getCurrentPage();
    if (current && (current->flags & HelperPageFlag::LockCheckpoints))
        return;
    const auto state = m_checkpoints.stateOf(target);
    if (!state)
        return;
    const HelperPageId id = pageId(target).value_or(0);
    if (*state == HelperCheckpointState::Ahead)
        goToPage(id);
    else if (*state == HelperCheckpointState::Passed)
        goBackToPage(id);
}

// ---- showing a page ----

void HelperWidget::showCurrentPage()
{
    updateCheckpoints();
    HelperPage* current = getCurrentPage();
    if (!current)
        return;
    m_history.last().shown = true;
    current->activate();
    updateButtons(*current);
    emit pageChanged(m_history.last().id);
}

void HelperWidget::applyButtonMask(HelperNavigationMask mask)
{
    m_back->setVisible(mask.testFlag(HelperNavigation::Back));
    m_cancel->setVisible(mask.testFlag(HelperNavigation::Cancel));
    m_finish->setVisible(mask.testFlag(HelperNavigation::Finish));
    m_home->setVisible(mask.testFlag(HelperNavigation::Home));
    m_next->setVisible(mask.testFlag(HelperNavigation::Next));
}

int HelperWidget::backTargetIndex() const
{
    for (int i = static_cast<int>(m_history.size()) - 2; i >= 0; --i) {
        const HistoryEntry& entry = m_history[i];
        const HelperPage* candidate = page(entry.id);
        if (entry.shown && !(candidate && (candidate->flags & HelperPageFlag::SkipOnBack)))
            return i;
    }
    return -1;
}

HelperPage* HelperWidget::backTarget() const
{
    const int index = backTargetIndex();
    return index < 0 ? nullptr : page(m_history[index].id);
}

void HelperWidget::updateBackEnabled()
{
    if (m_history.isEmpty()) {
        m_back->setEnabled(false);
        return;
    }
    const HelperPage* current = getCurrentPage();
    m_back->setEnabled(backTargetIndex() >= 0 || (current && current->handlesBack()));
}

void HelperWidget::updateButtonTexts()
{
    const HelperPage* current = getCurrentPage();
    if (!current)
        return;
    m_back->setText(current->backButtonText().isEmpty() ? tr("Back") : current->backButtonText());
    m_next->setText(current->nextButtonText().isEmpty() ? tr("Next") : current->nextButtonText());
    m_finish->setText(current->finishButtonText().isEmpty() ? finishButtonText() : current->finishButtonText());
}

void HelperWidget::updateNextFinishEnabled()
{
    const HelperNavigationMask allowed = enabledButtons();
    const HelperPage* current = getCurrentPage();
    if (!current) {
        m_next->setEnabled(false);
        m_finish->setEnabled(false);
        m_incompleteReason->hide();
        updateBackTip(nullptr);
        return;
    }
    // A field holding a text it refused: nothing goes on from the page until
    // the user puts it right.
    const QWidget* refused = refusedFieldOf(*current);
    updateBackTip(refused);
    const bool complete = !refused && current->isComplete();
    // A disabled button says what it waits for, where the user looks for it.
    const HelperNavigationMask waiting =
        allowed & current->navigationButtons() & (HelperNavigation::Next | HelperNavigation::Finish);
    const bool waits = !complete && waiting;
    const QString reason =
        !waits ? QString() : refused ? RefusedText::reasonOf(*refused) : current->incompleteReason();
    m_incompleteReason->setText(reason);
    // Never taller than the buttons beside it (see the button row); a reason
    // longer than that is read whole in its tool tip.
    m_incompleteReason->setMaximumHeight(std::max(m_next->sizeHint().height(), m_finish->sizeHint().height()));
    m_incompleteReason->setToolTip(reason);
    m_incompleteReason->setVisible(!reason.isEmpty());
    if (allowed.testFlag(HelperNavigation::Next) && !complete) {
        m_next->setEnabled(!refused && current->handlesNext());
        m_finish->setEnabled(false);
        return;
    }
    m_next->setEnabled(allowed.testFlag(HelperNavigation::Next));
    m_finish->setEnabled(allowed.testFlag(HelperNavigation::Finish) && complete);
}

void HelperWidget::updateBackTip(const QWidget* refused)
{
    // Back stays where it is and refuses while a field holds a refused
    // text (goBack): its tip says so, and why, before the user presses it.
    const QString reason = refused ? RefusedText::reasonOf(*refused) : QString();
    m_back->setToolTip(reason.isEmpty() ? QString()
                                        : tr("Back waits for the field to be put right (Escape puts back what it "
                                             "held): %1")
                                              .arg(refusalSentence(reason)));
}

void HelperWidget::updateButtons(HelperPage& current)
{
    m_stack->setCurrentWidget(&current);
    applyButtonMask(current.navigationButtons());
    updateBackEnabled();
    updateButtonTexts();
    updateNextFinishEnabled();
    m_checkpointWidget->setEnabled(!(current.flags & HelperPageFlag::LockCheckpoints));
    connectPage(current);
    setTabOrder(current);
    assignFieldMnemonics(current);
    focusCurrentPage();
}

void HelperWidget::connectPage(HelperPage& current)
{
    for (const QMetaObject::Connection& connection : m_pageConnections)
        disconnect(connection);
    m_pageConnections.clear();
    m_pageConnections.push_back(
        connect(&current, &HelperPage::buttonMaskChanged, this, &HelperWidget::applyButtonMask));
    for (auto signal : {&HelperPage::backButtonTextChanged, &HelperPage::nextButtonTextChanged,
                        &HelperPage::finishButtonTextChanged})
        m_pageConnections.push_back(connect(&current, signal, this, &HelperWidget::updateButtonTexts));
    m_pageConnections.push_back(
        connect(&current, &HelperPage::validityChanged, this, &HelperWidget::updateNextFinishEnabled));
    m_pageConnections.push_back(connect(&current, &HelperPage::historyChanged, this, [this] {
        if (HelperPage* shown = getCurrentPage())
            applyButtonMask(shown->navigationButtons());
        updateBackEnabled();
        updateNextFinishEnabled();
    }));
}

void HelperWidget::setTabOrder(HelperPage& current)
{
    QWidget* proxy = current.focusProxy();
    const Qt::FocusPolicy policy = current.focusPolicy();
    current.setFocusProxy(nullptr);
    current.setFocusPolicy(Qt::FocusPolicy(policy | Qt::TabFocus));
    QWidget::setTabOrder(m_cancel, m_home);
    QWidget::setTabOrder(m_home, m_back);
    QWidget::setTabOrder(m_back, &current);
    QWidget::setTabOrder(&current, m_next);
    QWidget::setTabOrder(m_next, m_finish);
    current.setFocusPolicy(policy);
    current.setFocusProxy(proxy);
}

void HelperWidget::focusCurrentPage()
{
    HelperPage* current = getCurrentPage();
    // A helper still being built, or hidden, gives the focus as it shows
    // (showEvent): given now it would go to a control nobody sees, and a
    // reader of the screen would be told of it.
    if (!current || !isVisible())
        return;
    // The page's own field when it names one that can take the focus now
    // (setFocus would give it to a hidden or empty one too, where it shows
    // nowhere), else the page's first control.
    QWidget* named = current;
    while (named->focusProxy())
        named = named->focusProxy();
    if (named != current && named->isVisibleTo(this) && named->isEnabled() && named->focusPolicy() != Qt::NoFocus) {
        named->setFocus(Qt::TabFocusReason);
        return;
    }
    if (named == current && current->focusPolicy() != Qt::NoFocus) {
        current->setFocus(Qt::TabFocusReason);
        return;
    }
    if (QWidget* first = firstTabFocusControl(current)) {
        first->setFocus(Qt::TabFocusReason);
        return;
    }
    for (QPushButton* button : {m_next, m_finish, m_cancel, m_home, m_back})
        if (button->isVisibleTo(this) && button->isEnabled()) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
}

// ---- navigation ----

bool HelperWidget::refuseWhileNavigating(const char* where) const
{
    if (!m_navigating)
        return false;
    qCWarning(helperLog, "%s refused: a navigation is under way", where);
    return true;
}

bool HelperWidget::canLeaveCurrentPage(HelperLeaveReason reason)
{
    HelperPage* current = getCurrentPage();
    if (!current)
        return true;
    if (!current->leave(reason))
        return false;
    for (const QMetaObject::Connection& connection : m_pageConnections)
        disconnect(connection);
    m_pageConnections.clear();
    return true;
}

HelperLeaveReason HelperWidget::backReason() const
{
    return m_closeReason.value_or(HelperLeaveReason::Back);
}

bool HelperWidget::goToPage(HelperPageId id)
{
    if (refuseWhileNavigating("goToPage"))
        return false;
    HelperPage* target = page(id);
    if (!target) {
        qCWarning(helperLog, "goToPage refused: no page is registered under id %u", id);
        return false;
    }
    const auto state = m_checkpoints.stateOf(target);
    if (state && *state != HelperCheckpointState::Ahead)
        return false;
    if (!m_history.isEmpty() && m_history.last().id == id)
        return false;
    NavigationScope scope(m_navigating);
    if (!canLeaveCurrentPage(HelperLeaveReason::Forward))
        return false;
    for (HelperPageHandle skipped : m_checkpoints.pagesBefore(target))
        m_history.append({pageId(skipped).value_or(0), false});
    m_history.append({id, false});
    showCurrentPage();
    return true;
}

bool HelperWidget::goToPages(const QList<HelperPageId>& ids)
{
    if (refuseWhileNavigating("goToPages") || ids.isEmpty())
        return false;
    QList<HelperPageId> kept;
    std::optional<HelperPageId> previous;
    if (!m_history.isEmpty())
        previous = m_history.last().id;
    for (HelperPageId id : ids) {
        if (!hasPage(id)) {
            qCWarning(helperLog, "goToPages refused: no page is registered under id %u", id);
            return false;
        }
        if (previous && *previous == id)
            continue;
        kept.append(id);
        previous = id;
    }
    if (kept.isEmpty())
        return false;
    NavigationScope scope(m_navigating);
    if (!canLeaveCurrentPage(HelperLeaveReason::Forward))
        return false;
    for (HelperPageId id : kept)
        m_history.append({id, false});
    showCurrentPage();
    return true;
}

bool HelperWidget::goBackToPage(HelperPageId id)
{
    if (refuseWhileNavigating("goBackToPage"))
        return false;
    int found = -1;
    for (int i = static_cast<int>(m_history.size()) - 1; i >= 0 && found < 0; --i)
        if (m_history[i].id == id)
            found = i;
    if (found < 0 || found == static_cast<int>(m_history.size()) - 1)
        return false;
    NavigationScope scope(m_navigating);
    if (!canLeaveCurrentPage(backReason()))
        return false;
    m_history.erase(m_history.begin() + found + 1, m_history.end());
    showCurrentPage();
    return true;
}

void HelperWidget::goBack()
{
    HelperPage* current = getCurrentPage();
    if (current && current->handlesBack()) {
        const auto oldHistorySize = m_history.size();
        current->back();
        if (oldHistorySize != m_history.size() || getCurrentPage() != current)
            HelperContract::broken("oldHistorySize == pageHistory.size() && getCurrentPage() == currentPage",
                                   helperWidgetSource);
        return;
    }
    if (refuseWhileNavigating("goBack") || m_history.isEmpty())
        return;
    const int target = backTargetIndex();
    if (target < 0)
        return;
    // Left by Back, a field's refused text would be dropped without a word
    // and Finish on an earlier page would end the helper as if it were
    // taken: the field is put right (or Escape puts its value back) first.
    // Cancel still leaves.
    if (current && !m_closeReason && refusesToGoOn(*current)) {
        // The click is answered where it was made, in the button row, and
        // stays until the field is put right: the tip at the field passes.
        // Read whole, on as many lines as it needs: the row grows for an
        // answer the user asked for by the click, and gives the lines back
        // when the buttons' state is worked out again.
        m_incompleteReason->setText(m_back->toolTip());
        m_incompleteReason->setToolTip(m_back->toolTip());
        m_incompleteReason->setMaximumHeight(QWIDGETSIZE_MAX);
        m_incompleteReason->setVisible(!m_back->toolTip().isEmpty());
        return;
    }
    NavigationScope scope(m_navigating);
    if (!canLeaveCurrentPage(backReason()))
        return;
    if (current && current->backHandler())
        current->backHandler()();
    m_history.erase(m_history.begin() + target + 1, m_history.end());
    showCurrentPage();
}

void HelperWidget::next()
{
    HelperPage* current = getCurrentPage();
    if (!current || refusesToGoOn(*current))
        return;
    if (current->handlesNext()) {
        current->next();
        return;
    }
    if (!current->isComplete())
        return;
    if (current->nextHandler()) {
        current->nextHandler()();
        return;
    }
    defaultNext(m_history.last().id);
}

void HelperWidget::goHome()
{
    if (refuseWhileNavigating("goHome") || m_history.isEmpty())
        return;
    NavigationScope scope(m_navigating);
    if (!canLeaveCurrentPage(HelperLeaveReason::Home))
        return;
    m_history.erase(m_history.begin() + 1, m_history.end());
    showCurrentPage();
}

void HelperWidget::showFirstPage()
{
    if (m_history.isEmpty() && !m_pages.empty())
        goToPage(m_pages.begin()->first);
}

// ---- running and closing ----

int HelperWidget::exec()
{
    if (m_undoManager)
        m_undoManager->activate();
    if (!start())
        return 0;
    const QPointer<HelperWidget> self(this);
    m_running = true;
    const int result = QDialog::exec();
    if (!self)
        return result;
    m_running = false;
    emit runEnded();
    return result;
}

QRect HelperWidget::toolWindowPlacement(const QRect& available, const QSize& wanted, std::optional<QRect> remembered)
{
    if (remembered && remembered->isValid() && available.intersects(*remembered)) {
        const QSize size = remembered->size().boundedTo(available.size());
        QRect placed(remembered->topLeft(), size);
        placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - size.width() + 1));
        placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - size.height() + 1));
        return placed;
    }
    const QSize size(std::min(wanted.width(), available.width() / 2),
                     std::min(wanted.height(), available.height() * 3 / 5));
    return QRect(QPoint(available.right() - size.width() + 1, available.top()), size);
}

bool HelperWidget::showAsToolWindow(std::optional<QRect> remembered, std::function<void(const QRect&)> closed)
{
    m_toolWindow = true;
    m_toolWindowClosed = std::move(closed);
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own: the main window's size and close are no longer
    // its to follow, and the card fills it.
    if (QWidget* host = parentWidget())
        host->removeEventFilter(this);
    setWindowFlags(Qt::Tool);
    setWindowModality(Qt::NonModal);
    const int margin = static_cast<int>(Pellin::dpiScaled(8));
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->setHorizontalFraction(1.0);
    setWindowTitle(title());
    if (!start()) {
        deleteLater();
        return false;
    }
    const QSize wanted(static_cast<int>(Pellin::dpiScaled(ToolWindowWidth)),
                       static_cast<int>(Pellin::dpiScaled(ToolWindowHeight)));
    const QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = host && host->screen() ? host->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        setGeometry(toolWindowPlacement(screen->availableGeometry(), wanted, remembered));
    } else {
        resize(wanted);
    }
    show();
    return true;
}

void HelperWidget::accept()
{
    closeHelper(HelperLeaveReason::Finish);
}

void HelperWidget::reject()
{
    closeHelper(HelperLeaveReason::Cancel);
}

bool HelperWidget::closeHelper(HelperLeaveReason reason)
{
    const bool finishing = reason == HelperLeaveReason::Finish;
    if (m_navigating) {
        // A page finished or cancelled the helper from inside a navigation.
        // Ending the program here would lose the user's work: once the
        // navigation is over, the helper is cancelled and its edits reverted.
        HelperContract::broken(finishing ? "finish during navigation" : "cancel during navigation",
                               helperWidgetSource);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (HelperPage* current = getCurrentPage())
                    if (HelperUndoManager* pageManager = current->undoManager();
                        pageManager && pageManager->isCurrentStack())
                        pageManager->finish(HelperLeaveReason::Cancel);
                if (m_undoManager && m_undoManager->isCurrentStack())
                    m_undoManager->finish(HelperLeaveReason::Cancel);
                m_closed = true;
                QDialog::reject();
            },
            Qt::QueuedConnection);
        return false;
    }
    // Once closed, a Return or Escape still on its way (the focus stays in
    // the hidden helper until the window takes it back) would end it a
    // second time: a Cancel turned into a Finish, its edits kept.
    if (m_closed)
        return false;
    struct CloseReasonScope
    {
        std::optional<HelperLeaveReason>& reason;
        ~CloseReasonScope() { reason.reset(); }
    } scope{m_closeReason};
    m_closeReason = reason;
    if (!finishing)
        handOnTyping();
    HelperPage* current = getCurrentPage();
    if (current && finishing && refusesToGoOn(*current))
        return false;
    // What the page holds on no stack is asked about before its Cancel
    // (which may merely lead back to its list) drops it; once answered, the
    // page's and the helper's own questions of this close are not asked again.
    const bool agreedBefore = m_discardAgreed;
    const auto agreedScope = qScopeGuard([this, agreedBefore] { m_discardAgreed = agreedBefore; });
    if (current && !finishing && !m_discardAgreed && current->holdsUncommittedEdits()) {
        if (!confirmDiscardChanges())
            return false;
        m_discardAgreed = true;
    }
    if (current) {
        const std::function<bool()>& handler = finishing ? current->finishHandler() : current->cancelHandler();
        if (handler && !handler())
            return false;
    }
    if (!(finishing ? canFinish() : canCancel()))
        return false;
    {
        NavigationScope navigation(m_navigating);
        if (!canLeaveCurrentPage(reason))
            return false;
    }
    if (m_undoManager)
        m_undoManager->finish(reason);
    m_closed = true;
    if (finishing)
        QDialog::accept();
    else
        QDialog::reject();
    return true;
}

void HelperWidget::handOnTyping()
{
    // A field takes what was typed into it when it loses the focus, as it
    // does to a click on Cancel; Escape or a window's close leave it focused,
    // and the typing would go unseen by the question.
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A refused text is no value to hand on: it stays as typed.
    if (line && isAncestorOf(line) && line->isModified() && RefusedText::reasonOf(*line).isEmpty()
        && !(line->parentWidget() && !RefusedText::reasonOf(*line->parentWidget()).isEmpty())) {
        line->setModified(false);
        emit line->editingFinished();
    }
}

bool HelperWidget::canCancel()
{
    return !hasEdits() || confirmDiscardChanges();
}

bool HelperWidget::hasEdits() const
{
    const HelperPage* current = getCurrentPage();
    const HelperUndoManager* pageManager = current ? current->undoManager() : nullptr;
    return (m_undoManager && m_undoManager->canUndo()) || (pageManager && pageManager->canUndo())
           || (current && current->holdsUncommittedEdits());
}

QString HelperWidget::discardQuestionText() const
{
    return tr("This cannot be undone.");
}

bool HelperWidget::leaveWhole()
{
    if (m_closed || !isVisible())
        return m_closed;
    if (refuseWhileNavigating("leaving the helper"))
        return false;
    const bool agreedBefore = m_discardAgreed;
    const auto agreedScope = qScopeGuard([this, agreedBefore] { m_discardAgreed = agreedBefore; });
    // Asked once here; what the helper cannot see from here (a page's own
    // working copy) its page still asks about on the way out.
    if (hasEdits()) {
        if (!confirmDiscardChanges())
            return false;
        m_discardAgreed = true;
    }
    // Each Cancel either ends the helper or leads back a page or more; a
    // Cancel that changes nothing is a page that stays (a question it asks
    // of its own, a run it cannot stop).
    const qsizetype bound = m_history.size() + 1;
    for (qsizetype step = 0; step < bound && !m_closed; ++step) {
        const HelperPage* before = getCurrentPage();
        const qsizetype depth = m_history.size();
        closeHelper(HelperLeaveReason::Cancel);
        if (!m_closed && getCurrentPage() == before && m_history.size() == depth)
            break;
    }
    return m_closed;
}

bool HelperWidget::askBeforeQuitting(QObject& context, std::function<void()>& then)
{
    const HelperPage* current = m_closed || !isVisible() ? nullptr : getCurrentPage();
    const HelperPage::QuitQuestion question = current ? current->quitQuestion() : HelperPage::QuitQuestion();
    if (question.title.isEmpty())
        return false;
    // Asked again while the question shows (the quit's key pressed twice):
    // the one shown stands.
    if (m_quitQuestion)
        return true;
    VeskoMessageOverlayDialog* dialog =
        createMessageDialog(question.title, question.text,
                            {HelperChoice{question.stayText, QString(), HelperChoiceKind::Reject, false},
                             HelperChoice{question.leaveText, QString(), HelperChoiceKind::Destructive, true}});
    dialog->show();
    auto promise = std::make_shared<OverlayDialogVariantPromise>(dialog);
    FutureVariant* answer = promise->future();
    answer->setParent(this);
    m_quitQuestion = answer;
    connect(answer, &FutureVariant::variantReady, &context,
            [this, answer, then = std::move(then), context = QPointer<QObject>(&context)](const QVariant& leave) {
                answer->deleteLater();
                m_quitQuestion = nullptr;
                focusCurrentPage();
                if (leave.isValid() && leave.toBool() && context)
                    leaveWholeAndThen(*context, then);
            });
    return true;
}

bool HelperWidget::leaveWholeThen(QObject& context, std::function<void()> then)
{
    if (askBeforeQuitting(context, then))
        return false;
    return leaveWholeAndThen(context, std::move(then));
}

bool HelperWidget::leaveWholeAndThen(QObject& context, std::function<void()> then)
{
    if (!leaveWhole())
        return false;
    if (m_running)
        connect(this, &HelperWidget::runEnded, &context, std::move(then),
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    else
        QMetaObject::invokeMethod(&context, std::move(then), Qt::QueuedConnection);
    return true;
}

HelperWidget* HelperWidget::shownOver(const QWidget& window)
{
    const QObjectList& stacked = window.children();
    for (auto child = stacked.crbegin(); child != stacked.crend(); ++child)
        if (auto* helper = qobject_cast<HelperWidget*>(*child); helper && helper->isVisible() && !helper->isWindow())
            return helper;
    return nullptr;
}

// ---- messages ----

VeskoMessageOverlayDialog* HelperWidget::createMessageDialog(const QString& title, const QString& text,
                                                             const QList<HelperChoice>& choices)
{
    auto* dialog = new VeskoMessageOverlayDialog(window() ? window() : defaultParent);
    dialog->hide();
    dialog->setTitle(title);
    dialog->setText(text);
    QPushButton* rejectButton = nullptr;
    bool destructive = false;
    for (const HelperChoice& choice : choices) {
        QPushButton* button = dialog->addButton(choice.text, choice.buttonRole(), choice.value);
        if (choice.kind == HelperChoiceKind::Reject && !rejectButton)
            rejectButton = button;
        if (choice.kind == HelperChoiceKind::Destructive) {
            // Never the button a stray Return or Space presses.
            button->setAutoDefault(false);
            button->setDefault(false);
            destructive = true;
        }
    }
    // A question that can destroy something starts on its harmless answer.
    if (destructive && rejectButton)
        dialog->setFocusProxy(rejectButton);
    return dialog;
}

QVariant HelperWidget::showMessage(const QString& title, const QString& text, const QList<HelperChoice>& choices)
{
    std::unique_ptr<VeskoMessageOverlayDialog> dialog(createMessageDialog(title, text, choices));
    const QVariant result = dialog->exec();
    dialog.reset();
    focusCurrentPage();
    return result;
}

void HelperWidget::showNotice(const QString& title, const QString& text, const QString& buttonText)
{
    showMessage(title, text, {HelperChoice{buttonText, QString(), HelperChoiceKind::Accept, QVariant()}});
}

FutureVariant* HelperWidget::showMessageAsync(const QString& title, const QString& text, const QString& buttonText)
{
    VeskoMessageOverlayDialog* dialog =
        createMessageDialog(title, text, {HelperChoice{buttonText, QString(), HelperChoiceKind::Accept, QVariant()}});
    dialog->show();
    auto promise = std::make_shared<OverlayDialogVariantPromise>(dialog);
    return promise->future();
}

bool HelperWidget::confirmDiscardChanges()
{
    if (m_discardAgreed)
        return true;
    const QVariant answer = showMessage(tr("Discard all changes made?"), discardQuestionText(),
                                        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                                         HelperChoice{tr("Discard"), QString(), HelperChoiceKind::Destructive, true}});
    return answer.isValid() && answer.toBool();
}

// ---- events ----

QEvent::Type HelperWidget::closeRequestEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QWidget* HelperWidget::refusedFieldOf(const HelperPage& page)
{
    if (QWidget* field = RefusedText::refusedFieldIn(page))
        return field;
    // A pop-up is a child of the window, not of the page that opened it.
    const QWidget* window = page.window();
    if (!window)
        return nullptr;
    // The pop-up's class has no meta-object of its own: found among the
    // window's direct children by its type.
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto* popover = dynamic_cast<const PopoverWidget*>(child);
        const QWidget* reference = popover ? popover->referenceWidget() : nullptr;
        if (!popover || !popover->isVisible() || !reference || !(reference == &page || page.isAncestorOf(reference)))
            continue;
        if (QWidget* field = RefusedText::refusedFieldIn(*popover))
            return field;
    }
    return nullptr;
}

bool HelperWidget::refusesToGoOn(const HelperPage& current) const
{
    QWidget* refused = refusedFieldOf(current);
    if (refused)
        showRefusalTip(*refused, RefusedText::reasonOf(*refused));
    return refused != nullptr;
}

bool HelperWidget::event(QEvent* event)
{
    if (event->type() == RefusedText::changeEventType()) {
        updateNextFinishEnabled();
        return true;
    }
    if (event->type() == closeRequestEventType()) {
        // Left, the window's close goes on as it would without the helper.
        if (QWidget* host = parentWidget())
            leaveWholeThen(*host, [host = QPointer<QWidget>(host)] {
                if (host)
                    host->close();
            });
        else
            leaveWhole();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::HelpContents)) {
            HelperPage* current = getCurrentPage();
            if ((current && current->helpRequested()) || helpRequested()) {
                event->accept();
                return true;
            }
        }
    }
    return TranslatableWidget::event(event);
}

bool HelperWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Close && isVisible()) {
            // Closing the window leaves the helper first.
            event->ignore();
            QCoreApplication::postEvent(this, new QEvent(closeRequestEventType()));
            return true;
        }
        if (event->type() == QEvent::Resize) {
            resize(parentWidget()->size());
            // The card's hint follows the room (ContentWidget::sizeHint).
            m_content->updateGeometry();
        }
    }
    return TranslatableWidget::eventFilter(watched, event);
}

void HelperWidget::keyPressEvent(QKeyEvent* event)
{
    // Meant for the helper, not for the window it has just left.
    if (m_closed) {
        event->accept();
        return;
    }
    event->ignore();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The desktop's convention: Return presses the button that has the
        // focus (Next goes one page, Back one back), and finishes only where
        // no button has it. Finishing from a focused Next skipped every page
        // after it.
        if (QAbstractButton* focused = focusedButton())
            focused->click();
        else if (m_finish->isVisibleTo(this) && m_finish->isEnabled())
            accept();
        event->accept();
        break;
    case Qt::Key_Escape:
        if (m_cancel->isVisibleTo(this) && m_cancel->isEnabled())
            reject();
        else if (!m_cancel->isVisibleTo(this) && finishOnlyCloses() && m_finish->isVisibleTo(this) &&
                 m_finish->isEnabled())
            accept();
        event->accept();
        break;
    default:
        break;
    }
}

bool HelperWidget::focusNextPrevChild(bool next)
{
    // The helper's own ring over the window's focus chain: Qt's walk came
    // back to the control it left, or passed the "+" and bin of a page's
    // tool bar, after the last button (Finish kept the key on the output
    // pages), so the keyboard could not get round a page.
    // A control being hidden hands the focus on through here too (Qt's own
    // walk, as the helper may be going with it).
    QWidget* from = QApplication::focusWidget();
    // The helper hiding with the focus inside: Qt's walk would hand it on to
    // another of its controls, hidden too, and a reader of the screen would
    // be told of each. The focus stays where it was (keys still on their way
    // go nowhere) until the window takes it back (hideEvent).
    if (from && isAncestorOf(from) && !isVisible() && !m_toolWindow)
        return true;
    if (!from || !isAncestorOf(from) || !from->isVisible() || !isVisible())
        return TranslatableWidget::focusNextPrevChild(next);
    QWidget* target = nextInRing(*from, next);
    if (!target)
        return true; // the only control: it keeps the focus
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget* HelperWidget::nextInRing(QWidget& from, bool next) const
{
    // A widget with a focus proxy (a spin box's own text) is a part of a
    // control; the control appears in the chain by itself.
    const auto takesTab = [this](QWidget& widget) {
        return isAncestorOf(&widget) && (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy()
               && widget.isVisibleTo(this) && widget.isEnabled();
    };
    // The chain is a ring over the window's widgets; the bound only guards
    // against one that never comes back.
    QWidget* at = &from;
    for (int step = 0; step < RingWalkAtMost; ++step) {
        at = next ? at->nextInFocusChain() : at->previousInFocusChain();
        if (!at || at == &from)
            return nullptr;
        if (takesTab(*at))
            return at;
    }
    return nullptr;
}

QAbstractButton* HelperWidget::focusedButton() const
{
    // A push button or a tool button (a page's "+" or bin, reached by Tab),
    // a switch or a show-more row; a focused check box or radio button
    // leaves Return to the helper, as in the desktop's dialogs (a switch's
    // Return finished the helper).
    QAbstractButton* button = returnPressableButton(QApplication::focusWidget());
    if (!button || !isAncestorOf(button))
        return nullptr;
    return button;
}

void HelperWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A tool window has its own window to fill; over the main window the
    // helper veils the workspace it disables.
    if (m_toolWindow)
        painter.fillRect(rect(), palette().window());
    else
        painter.fillRect(rect(), QColor(0, 0, 0, 64));
}

void HelperWidget::showEvent(QShowEvent* event)
{
    m_closed = false;
    if (!m_toolWindow)
        QCoreApplication::postEvent(QCoreApplication::instance(), new ShowHelperEvent);
    TranslatableWidget::showEvent(event);
    raise();
    if (m_history.isEmpty())
        showFirstPage();
    else
        focusCurrentPage();
    // The first page was focused before the helper showed, when a tool
    // bar's buttons are not laid out and the focus fell to Finish or Next:
    // once they are, the page's own first control takes it, so that Return
    // pressed at once does not end the helper.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget* focus = QApplication::focusWidget();
            const bool onNavigation = !focus || focus == m_next || focus == m_finish || focus == m_cancel
                                      || focus == m_home || focus == m_back;
            if (onNavigation && getCurrentPage() && firstTabFocusControl(getCurrentPage()))
                focusCurrentPage();
        },
        Qt::QueuedConnection);
}

void HelperWidget::hideEvent(QHideEvent* event)
{
    // A tool window never disabled the workspace, nor took its focus.
    if (m_toolWindow) {
        if (m_toolWindowClosed && !event->spontaneous())
            m_toolWindowClosed(geometry());
        TranslatableWidget::hideEvent(event);
        return;
    }
    QCoreApplication::postEvent(QCoreApplication::instance(), new HideHelperEvent);
    // A sub-window of the main window: hidden, it would hand the focus to
    // the next control of the window's chain, often one that shows nothing.
    // Given back once the workspace the helper veiled takes input again
    // (the event just posted): a disabled control refuses the focus.
    const QWidget* focus = QApplication::focusWidget();
    if (!event->spontaneous() && m_focusBefore && (!focus || focus == this || isAncestorOf(focus))) {
        QMetaObject::invokeMethod(
            m_focusBefore,
            [target = m_focusBefore] {
                // Unless another helper shows and holds it meanwhile.
                for (const QWidget* now = QApplication::focusWidget(); now; now = now->parentWidget())
                    if (qobject_cast<const HelperWidget*>(now) && now->isVisible())
                        return;
                if (target && target->isVisible() && target->isEnabled())
                    target->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    m_focusBefore = nullptr;
    TranslatableWidget::hideEvent(event);
}

void HelperWidget::closeEvent(QCloseEvent* event)
{
    // The window's close leaves the helper whole; the dialog's own close
    // would only cancel the page shown, which may lead back to its list.
    // Once the helper has hidden itself the close goes on (a tool window
    // is deleted then); kept open, the close is refused.
    if (isVisible() && !m_closed)
        leaveWhole();
    event->setAccepted(!isVisible());
}

void HelperWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyButtonPalettes();
        styleChanged();
        for (auto& [id, page] : m_pages)
            page->styleChanged();
    }
    if (event->type() == QEvent::LanguageChange && isVisible()) {
        // The page's labels take their new texts from the same change, in
        // no set order with this one: their letters once all have them.
        QTimer::singleShot(0, this, [this] {
            if (HelperPage* shown = getCurrentPage(); shown && isVisible())
                assignFieldMnemonics(*shown);
        });
    }
    TranslatableWidget::changeEvent(event);
}
