#pragma once

// The enabled tag sets with the tags the running engine has active, for the
// tag simulation panel.

#include <QIdentityProxyModel>
#include <QList>

class TagSetSimulationProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit TagSetSimulationProxyModel(QObject* parent = nullptr);
    ~TagSetSimulationProxyModel() override;

    // Every row changes: the active tags are shown on all of them.
    void setActiveTags(const QList<int>& tags);
    const QList<int>& activeTags() const { return m_activeTags; }

private:
    QList<int> m_activeTags;
};
