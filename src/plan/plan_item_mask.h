#pragma once

// Which items of one kind the plan shows: the whole kind can be hidden,
// single ids can be hidden on their own, and the kind can be limited to a
// scope of ids (the scene editor's fixtures). Stores bound to a mask follow
// its changes at once.

#include "pellin_core/id_set.h"

#include <QObject>

#include <optional>

class PlanItemMask : public QObject
{
    Q_OBJECT

public:
    explicit PlanItemMask(QObject* parent = nullptr);
    ~PlanItemMask() override;

    bool isItemVisible(int id) const;
    bool isKindShown() const { return m_kindShown; }
    void setKindShown(bool shown);
    void setItemHidden(int id, bool hidden);
    // Only the ids of the scope show; none clears the limit.
    void setScope(std::optional<Pellin::Bitvector> scope);
    bool isScoped() const { return m_scope.has_value(); }

signals:
    void maskChanged();

private:
    bool m_kindShown = true;
    Pellin::Bitvector m_hidden;
    std::optional<Pellin::Bitvector> m_scope;
};
