#pragma once

// The home page's strip of suggestion cards, open ones first. Clicking a
// card whose suggestion has a walkthrough starts it; a card's context menu
// ignores the suggestion here or everywhere, or marks it as done.

#include "pellin_widgets/translatable_widget.h"

#include <QPointer>
#include <QUuid>

#include <functional>

class QAbstractItemModel;
class QListView;
class QMenu;
class SuggestionItemDelegate;
class SuggestionSortModel;

class SuggestionsWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // What the cards ask of the suggestion library and the walkthroughs.
    struct Actions
    {
        std::function<void(const QUuid& walkthrough)> startWalkthrough;
        std::function<void(const QUuid& suggestion, bool on)> ignoreInAllProjects;
        std::function<void(const QUuid& suggestion, bool on)> ignoreInProject;
        std::function<void(const QUuid& suggestion, bool on)> markAsDone;
    };

    // suggestions: the library's rows (roles 257 to 263).
    SuggestionsWidget(QAbstractItemModel* suggestions, Actions actions, QWidget* parent = nullptr);
    ~SuggestionsWidget() override;

    void retranslate() override;

    QListView* view() const { return m_view; }
    // The open context menu, if any; it deletes itself when closed.
    QMenu* contextMenu() const;
    // Opens the context menu of a card at a global position.
    void showContextMenu(const QModelIndex& index, const QPoint& globalPosition);

private:
    void onClicked(const QModelIndex& index);
    void onContextMenuRequested(const QPoint& position);

    Actions m_actions;
    QListView* m_view;
    SuggestionSortModel* m_model;
    SuggestionItemDelegate* m_delegate;
    QPointer<QMenu> m_menu;
};
