#include "plan/item_under_mouse.h"

ItemUnderMouse::ItemUnderMouse(QObject* parent)
    : QObject(parent)
{
}

ItemUnderMouse::~ItemUnderMouse() = default;
