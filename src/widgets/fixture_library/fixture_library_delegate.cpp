#include "widgets/fixture_library/fixture_library_delegate.h"

#include "models/fixture_model_model.h"
#include "pellin_widgets/painter_library_view.h"
#include "plan/fixture_painter.h"

#include <QStyleOptionViewItem>

FixtureLibraryDelegate::FixtureLibraryDelegate(const FixturePainter& painter, QObject* parent)
    : AbstractVeskoItemDelegate(parent), m_painter(painter)
{
    cardTemplate.layout = CardStyle::Medium;
}

void FixtureLibraryDelegate::decorateCard(CardStyle& card, const QModelIndex&) const
{
    card.elideMode = Qt::ElideMiddle;
}

void FixtureLibraryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    AbstractVeskoItemDelegate::initStyleOption(option, index);
    // The row the keyboard stands on shows it; a row merely clicked does not.
    if (PainterLibraryView::showsKeyboardRow(*option, index))
        option->state |= QStyle::State_HasFocus | QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_HasFocus;
    const FixtureModelKey* armed = m_painter.fixtureModelKey();
    if (!armed)
        return;
    // A value of another type converts into an invalid key, which matches nothing.
    const QVariant value = index.data(FixtureModelModel::KeyRole);
    if (!value.canConvert<FixtureModelKey>())
        return;
    const FixtureModelKey key = value.value<FixtureModelKey>();
    if (key.isValid() && key == *armed)
        option->state |= QStyle::State_Selected;
}
