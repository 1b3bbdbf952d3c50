#pragma once

// The universe model with the display names of the universe name cache: the
// short description as the name, the full one as the tool tip. Any number of
// name changes within one pass of the event loop refresh the rows once.

#include <QIdentityProxyModel>
#include <QTimer>

class UniverseNameCache;

class VeskoUniverseProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit VeskoUniverseProxyModel(UniverseNameCache& names, QObject* parent = nullptr);
    ~VeskoUniverseProxyModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void refreshNames();

    UniverseNameCache& m_names;
    QTimer m_refresh;
};
