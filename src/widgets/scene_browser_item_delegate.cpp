#include "widgets/scene_browser_item_delegate.h"

#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "style/icons.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"

#include <QAbstractState>
#include <QApplication>
#include <QMouseEvent>

namespace {
constexpr int SceneCardIdRole = 257;
constexpr int SceneCardStateRole = 264;
constexpr int ScenePlayAction = 0;
// The scene's own fade time.
constexpr std::int32_t SceneOwnFade = 0x7fffffff;
} // namespace

SceneBrowserItemDelegate::SceneBrowserItemDelegate(QAbstractState* simulation, QObject* parent)
    : SpaceChildItemDelegate(parent)
{
    loadIcons();
    if (simulation) {
        m_simulating = simulation->active();
        connect(simulation, &QAbstractState::entered, this, [this] { m_simulating = true; });
        connect(simulation, &QAbstractState::exited, this, [this] { m_simulating = false; });
    }
}

SceneBrowserItemDelegate::~SceneBrowserItemDelegate() = default;

SceneBrowserItemDelegate::StartScene SceneBrowserItemDelegate::startOn(PlaybackEngine& engine)
{
    return [&engine](std::uint32_t sceneId) {
        PlaybackAPI::startSceneInSpace(engine, sceneId, SceneOwnFade, PlaybackAPI::getEngineTime(engine));
    };
}

void SceneBrowserItemDelegate::loadIcons()
{
    m_playIcon = Icons::loadIcon(QStringLiteral("media_play"), {{QIcon::Normal, QIcon::Off}});
}

void SceneBrowserItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    SpaceChildItemDelegate::decorateCard(card, index);
    const QVariant state = index.data(SceneCardStateRole);
    const int code = state.isValid() ? int(std::uint8_t(state.toUInt())) : 0;
    const auto* style = card.style ? card.style : qobject_cast<const VeskoStyle*>(QApplication::style());
    const QBrush band = stateBandBrush(style, code, card.devicePixelRatio);
    if (band != QBrush()) {
        card.rightBandBrush = band;
        card.flags |= CardStyle::HasRightBand;
    }
    if (m_simulating)
        card.actions.push_back(CardAction{ScenePlayAction, m_playIcon, QStyle::State_Enabled});
}

bool SceneBrowserItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        m_handled = index;
        const bool handled = handleEvent(static_cast<QMouseEvent*>(event), cardForIndex(option, index));
        m_handled = QPersistentModelIndex();
        if (handled)
            return true;
        break;
    }
    default: break;
    }
    return SpaceChildItemDelegate::editorEvent(event, model, option, index);
}

bool SceneBrowserItemDelegate::cardAction(const QModelIndex& index)
{
    // A view may hand an index without a row: that is no scene, not scene 0.
    if (!index.isValid())
        return true;
    const QVariant id = index.data(SceneCardIdRole);
    if (id.isValid() && m_start)
        m_start(id.toUInt());
    return true;
}

bool SceneBrowserItemDelegate::actionPressed(int)
{
    return cardAction(m_handled);
}

bool SceneBrowserItemDelegate::actionReleased(int)
{
    return true;
}

bool SceneBrowserItemDelegate::actionToolTip(const QPoint&, QWidget*, const QRect&, int)
{
    return false;
}
