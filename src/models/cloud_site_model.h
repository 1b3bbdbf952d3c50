#pragma once

// The sites of the signed-in cloud account, in natural name order (case
// folded), one check box each: the checked site is the cloud connection's
// current site, and checking another makes it current. Every change of the
// current site is announced once with its id (empty when none).

#include "cloud/cloud_site.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

class CloudSiteModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int SiteIdRole = 257;

    explicit CloudSiteModel(QObject* parent = nullptr);
    ~CloudSiteModel() override;

    // Replaces the sites in one reset; the current site stays as it was.
    void setSites(const std::vector<Cloud::Site>& sites);
    void setCurrentSite(const QString& siteId);
    const QString& currentSite() const { return m_current; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentSiteChanged(const QString& siteId);

private:
    void refreshCheckStates();

    std::vector<Cloud::Site> m_sites;
    QString m_current;
};
