#pragma once

// The enabled tag sets with their tags for the tag simulation panel, passed
// through unchanged, with one role more: whether the running engine holds a
// tag active (ActiveRole). Tag-set rows are never active themselves. The
// source chain is attached once by the application engine; the generic
// setSourceModel leaves the model as it is.

#include "pellin_core/id_set.h"

#include <QIdentityProxyModel>

class TagSetSimulationProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // Qt::UserRole + 256: a bool.
    static constexpr int ActiveRole = Qt::UserRole + 256;

    explicit TagSetSimulationProxyModel(QObject* parent = nullptr);
    ~TagSetSimulationProxyModel() override;

    // Refused: the tag chain below is the engine's and stays.
    void setSourceModel(QAbstractItemModel* source) override;
    // Once, by the engine that built the chain.
    void attachSource(QAbstractItemModel* source);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // At project activation: the tags active now, without announcing them
    // (the tag model is reset with it).
    void loadActiveTags(const Pellin::Bitvector& tags);
    // At project deactivation: every tag inactive, the set keeps its size.
    void clearActiveTags();
    // The engine reports a change of the active tags: every tag of every tag
    // set is announced with ActiveRole alone.
    void updateActiveTags(const Pellin::Bitvector& tags);
    const Pellin::Bitvector& activeTags() const { return m_activeTags; }

private:
    Pellin::Bitvector m_activeTags;
};
