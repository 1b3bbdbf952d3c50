#pragma once

// The universe list of the patch view: every universe stays listed, but the
// ones the fixture painter's placement policy cannot patch to are disabled.
// Without a policy every universe is enabled. The patchable types are taken
// when the policy changes. A disabled universe's tool tip says why it is
// greyed and what the user can do instead.

#include <QIdentityProxyModel>

#include <cstdint>

class PatchableOutputTypes;

class VeskoUniversePatchModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit VeskoUniversePatchModel(PatchableOutputTypes& painter, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Why the universe cannot be patched to now; empty while it can.
    QString refusal(const QModelIndex& index) const;

    std::uint16_t patchableTypes() const { return m_mask; }

private:
    void onPolicyChanged();

    PatchableOutputTypes& m_painter;
    std::uint16_t m_mask = 0xFFFF;
};
