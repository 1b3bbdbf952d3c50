#include "plan/vesko_plan_item_provider.h"

VeskoPlanItemProvider::VeskoPlanItemProvider() = default;

VeskoPlanItemProvider::~VeskoPlanItemProvider() = default;

QGraphicsItem* VeskoPlanItemProvider::itemFor(std::uint32_t, std::uint32_t) const
{
    return nullptr;
}
