/*
 * Turns list gestures into painter calls without keeping an armed state of its own: each click
 * compares the entry's kind with the painter's.
 */
#include "widgets/scene/scene_library_view.h"

#include "plan/scene_painter.h"
#include "widgets/scene/scene_library_proxy_model.h"

namespace {

std::uint8_t kindOf(const QModelIndex& index)
{
    return std::uint8_t(index.data(SceneLibraryProxyModel::KindRole).toUInt());
}

} // namespace

SceneLibraryView::SceneLibraryView(ScenePainter& painter, QWidget* parent)
    : PainterLibraryView(parent), m_painter(painter)
{
    setObjectName(QStringLiteral("sceneLibraryView"));
    // The viewport is the target because an item view paints its rows there.
    connect(&m_painter, &ScenePainter::sceneTypeChanged, viewport(), qOverload<>(&QWidget::update));
}

void SceneLibraryView::itemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const std::uint8_t kind = kindOf(index);
    // With Dynamic armed, a click on Dynamic passes NoType, while a click on Static switches
    // straight over.
    m_painter.setSceneType(kind == m_painter.sceneType() ? ScenePainter::NoType : kind);
}

void SceneLibraryView::startDragOf(const QModelIndex& index)
{
    m_painter.startDrag(kindOf(index), this);
}
