#pragma once

// Which items of one kind the plan shows: the whole kind can be hidden, and
// single ids can be hidden on their own. Stores bound to a mask follow its
// changes at once.

#include "pellin_core/id_set.h"

#include <QObject>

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

signals:
    void maskChanged();

private:
    bool m_kindShown = true;
    Pellin::Bitvector m_hidden;
};
