/*
 * Shows suggestion rows as one horizontal strip of cards and turns clicks and menu choices into
 * callbacks. The rows reach the view through a sort model wrapped around the caller's model. A
 * click or a context menu reads what it needs from the row's roles, then hands an id to one of the
 * stored actions. The widget writes nothing to the model itself.
 */
#include "widgets/suggestions_widget.h"

#include "models/suggestion_sort_model.h"
#include "style/suggestion_item_delegate.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMenu>

namespace {

// The library's roles the menu reads.
constexpr int UuidRole = 257;
constexpr int IgnoredInAllProjectsRole = 260;
constexpr int IgnoredInProjectRole = 261;
constexpr int MarkedAsDoneRole = 262;
constexpr int WalkthroughRole = 263;

} // namespace

SuggestionsWidget::SuggestionsWidget(QAbstractItemModel* suggestions, Actions actions, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_actions(std::move(actions))
    , m_view(new QListView(this))
    , m_model(new SuggestionSortModel(suggestions, this))
    , m_delegate(new SuggestionItemDelegate(m_view))
{
    setObjectName(QStringLiteral("suggestionsWidget"));
    m_view->setObjectName(QStringLiteral("suggestionsView"));
    m_view->setFlow(QListView::LeftToRight);
    m_view->setFrameStyle(QFrame::NoFrame);
    m_view->setAttribute(Qt::WA_MouseTracking);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &SuggestionsWidget::onContextMenuRequested);
    connect(m_view, &QAbstractItemView::clicked, this, &SuggestionsWidget::onClicked);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
}

SuggestionsWidget::~SuggestionsWidget() = default;

QMenu* SuggestionsWidget::contextMenu() const
{
    return m_menu.data();
}

void SuggestionsWidget::retranslate()
{
    // The cards show no heading of their own: a reader hears what they are.
    m_view->setAccessibleName(tr("Suggestions"));
    m_delegate->retranslate();
}

void SuggestionsWidget::onClicked(const QModelIndex& index)
{
    // A row without a walkthrough yields a null id, so clicking its card does nothing.
    const QUuid walkthrough = index.data(WalkthroughRole).toUuid();
    if (walkthrough.isNull() || !m_actions.startWalkthrough)
        return;
    m_actions.startWalkthrough(walkthrough);
}

void SuggestionsWidget::onContextMenuRequested(const QPoint& position)
{
    const QModelIndex index = m_view->indexAt(position);
    if (!index.isValid())
        return;
    // The view is a scroll area, so the requested position is in viewport coordinates; both
    // indexAt and the global mapping must use them.
    showContextMenu(index, m_view->viewport()->mapToGlobal(position));
}

void SuggestionsWidget::showContextMenu(const QModelIndex& index, const QPoint& globalPosition)
{
    // The id is read now and captured by value, because the index may no longer be valid when an
    // action is toggled.
    const QUuid suggestion = index.data(UuidRole).toUuid();
    // At most one menu exists at a time. The pointer clears itself when a closed menu is deleted,
    // and deleting null is harmless.
    delete m_menu.data();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("suggestionMenu"));
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    const struct
    {
        QString text;
        int role;
        std::function<void(const QUuid&, bool)> call;
    } entries[] = {{tr("Ignore in all projects"), IgnoredInAllProjectsRole, m_actions.ignoreInAllProjects},
                   {tr("Ignore in this project"), IgnoredInProjectRole, m_actions.ignoreInProject},
                   {tr("Mark as done"), MarkedAsDoneRole, m_actions.markAsDone}};
    for (const auto& entry : entries) {
        QAction* action = m_menu->addAction(entry.text);
        action->setCheckable(true);
        // The check mark is set before the signal is connected, so showing the current state does
        // not call the action.
        action->setChecked(index.data(entry.role).toBool());
        // Copied because the entries array is gone by the time the user picks something: popup
        // returns at once.
        const auto call = entry.call;
        connect(action, &QAction::toggled, this, [call, suggestion](bool on) {
            if (call)
                call(suggestion, on);
        });
    }
    // Not modal: the menu answers through its actions and goes when closed.
    m_menu->popup(globalPosition);
}
