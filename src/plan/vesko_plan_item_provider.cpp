/*
 * Maps an item type to its kind bit: UserType + 3 gives 2, FixtureKind.
 */
#include "plan/vesko_plan_item_provider.h"

#include <QGraphicsItem>

int VeskoPlanItemProvider::kindOf(int itemType)
{
    static constexpr int bits[] = {1, 4, 2, 0, 8, 16};
    const int index = itemType - (QGraphicsItem::UserType + 1);
    return index >= 0 && index < 6 ? bits[index] : 0;
}
