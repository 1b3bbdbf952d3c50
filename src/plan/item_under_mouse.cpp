/*
 * Out-of-line parts of a holder whose kind and id both start at -1.
 */
#include "plan/item_under_mouse.h"

#include "archive/array_change.h"

ItemUnderMouse::ItemUnderMouse(QObject* parent)
    : QObject(parent)
{
}

ItemUnderMouse::~ItemUnderMouse() = default;

void ItemUnderMouse::onGroupArrayChanged(const Archive::ArrayChange<Group>&)
{
}
