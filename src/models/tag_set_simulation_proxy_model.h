#pragma once

// The enabled tag sets with the tags the running engine has active, for the
// tag simulation panel.

#include "pellin_core/id_set.h"

#include <QIdentityProxyModel>

class TagSetSimulationProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit TagSetSimulationProxyModel(QObject* parent = nullptr);
    ~TagSetSimulationProxyModel() override;

    // Every row changes: the active tags are shown on all of them.
    void setActiveTags(const Pellin::Bitvector& tags);
    const Pellin::Bitvector& activeTags() const { return m_activeTags; }

private:
    Pellin::Bitvector m_activeTags;
};
