#pragma once

// The universe model with the display names of the universe name cache: the
// short description as the name, the full one as the tool tip (escaped:
// device names are the user's text), and each universe's owner in role 267,
// by which lists group their rows. Any number of name changes within one
// pass of the event loop refresh the rows once.

#include <QIdentityProxyModel>
#include <QTimer>

class UniverseNameCache;
class VeskoUniverseOwner;

class VeskoUniverseProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // A `VeskoUniverseOwner`.
    static constexpr int OwnerRole = 267;

    explicit VeskoUniverseProxyModel(UniverseNameCache& names, QObject* parent = nullptr);
    ~VeskoUniverseProxyModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The owner of the universe at a universe-model index (output type in
    // role 261, owning object in role 264).
    static VeskoUniverseOwner ownerAt(const QModelIndex& sourceIndex);

private:
    void refreshNames();

    UniverseNameCache& m_names;
    QTimer m_refresh;
};
