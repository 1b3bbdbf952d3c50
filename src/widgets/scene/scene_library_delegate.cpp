/*
 * Draws each row in two steps: the base delegate fills the style option, then the state flags are
 * adjusted for the keyboard row and for the row whose kind the painter holds. That kind is read
 * anew at each call and not cached, so a repaint is enough to move the highlight.
 */
#include "widgets/scene/scene_library_delegate.h"

#include "pellin_widgets/painter_library_view.h"
#include "plan/scene_painter.h"
#include "widgets/scene/scene_library_proxy_model.h"

#include <QStyleOptionViewItem>

SceneLibraryDelegate::SceneLibraryDelegate(const ScenePainter& painter, QObject* parent)
    : AbstractVeskoItemDelegate(parent), m_painter(painter)
{
    cardTemplate.layout = CardStyle::Medium;
}

void SceneLibraryDelegate::decorateCard(CardStyle&, const QModelIndex&) const
{
}

void SceneLibraryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    AbstractVeskoItemDelegate::initStyleOption(option, index);
    // The row the keyboard stands on shows it; a row merely clicked does not.
    if (PainterLibraryView::showsKeyboardRow(*option, index))
        option->state |= QStyle::State_HasFocus | QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_HasFocus;
    // An entry without the role gives 0, because toUInt of an invalid variant is 0.
    const auto kind = std::uint8_t(index.data(SceneLibraryProxyModel::KindRole).toUInt());
    if (kind == m_painter.sceneType())
        option->state |= QStyle::State_Selected;
}
