#pragma once

// The universe model with the display names of the universe name cache.

#include <QIdentityProxyModel>

class UniverseNameCache;

class VeskoUniverseProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit VeskoUniverseProxyModel(UniverseNameCache& names, QObject* parent = nullptr);
    ~VeskoUniverseProxyModel() override;

private:
    UniverseNameCache& m_names;
};
