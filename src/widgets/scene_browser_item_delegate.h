#pragma once

// The cards of the scenes tile: the scene's playback state as a second band,
// and during a simulation a play button that starts the scene at once with
// its own fade time.

#include "style/card_action_event_handler.h"
#include "style/space_child_item_delegate.h"

#include <QIcon>
#include <QPersistentModelIndex>

#include <cstdint>
#include <functional>

class PlaybackEngine;
class QAbstractState;

class SceneBrowserItemDelegate : public SpaceChildItemDelegate, public CardActionEventHandler<>
{
    Q_OBJECT

public:
    using StartScene = std::function<void(std::uint32_t sceneId)>;

    // Follows the simulation mode when one is given; starts no scene until
    // told how (startOn for a playback engine).
    explicit SceneBrowserItemDelegate(QAbstractState* simulation, QObject* parent = nullptr);
    ~SceneBrowserItemDelegate() override;

    void loadIcons();
    bool simulating() const { return m_simulating; }
    // The seam of the play button.
    void setStartScene(StartScene start) { m_start = std::move(start); }
    // Starts the scene in its space on the engine, at the engine's time, with
    // the scene's own fade.
    static StartScene startOn(PlaybackEngine& engine);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Starts the scene of the row; a row-less index starts nothing.
    bool cardAction(const QModelIndex& index);

    bool actionPressed(int id) override;
    bool actionReleased(int id) override;
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;

private:
    QIcon m_playIcon;
    bool m_simulating = false;
    StartScene m_start;
    QPersistentModelIndex m_handled;
};
