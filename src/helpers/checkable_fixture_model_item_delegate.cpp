#include "helpers/checkable_fixture_model_item_delegate.h"

CheckableFixtureModelItemDelegate::CheckableFixtureModelItemDelegate(QObject* parent) : CheckedItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
}
