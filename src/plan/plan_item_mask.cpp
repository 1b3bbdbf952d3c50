/*
 * Decides whether an id shows from three filters in turn: the kind, the scope and the single
 * hidden ids. Setters return early when nothing changes, so bound stores are not made to reapply
 * visibility for nothing.
 */
#include "plan/plan_item_mask.h"

PlanItemMask::PlanItemMask(QObject* parent) : QObject(parent) {}

PlanItemMask::~PlanItemMask() = default;

bool PlanItemMask::isItemVisible(int id) const
{
    if (!m_kindShown)
        return false;
    // A negative id cannot be in a scope, so it is hidden under one; without a scope it shows with
    // its kind.
    if (m_scope && (id < 0 || !Pellin::safeBitvectorTest(*m_scope, std::uint32_t(id))))
        return false;
    return id < 0 || !Pellin::safeBitvectorTest(m_hidden, std::uint32_t(id));
}

void PlanItemMask::setScope(std::optional<Pellin::Bitvector> scope)
{
    if (m_scope == scope)
        return;
    m_scope = std::move(scope);
    emit maskChanged();
}

void PlanItemMask::setKindShown(bool shown)
{
    if (m_kindShown == shown)
        return;
    m_kindShown = shown;
    emit maskChanged();
}

void PlanItemMask::setItemHidden(int id, bool hidden)
{
    // Ids are object ids of one array: never beyond the largest capacity.
    if (id < 0 || id >= 100000 || Pellin::safeBitvectorTest(m_hidden, std::uint32_t(id)) == hidden)
        return;
    // Hiding id 7 twice gets here once, so maskChanged fires once.
    if (hidden)
        Pellin::safeBitvectorSet(m_hidden, std::uint32_t(id), true);
    else
        Pellin::safeBitvectorReset(m_hidden, std::uint32_t(id));
    emit maskChanged();
}
