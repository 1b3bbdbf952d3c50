#pragma once

// The cloud providers the program can connect a project to: the built-in list,
// replaced by a newer one kept in the downloads folder.

#include <QObject>
#include <QString>

class QNetworkProxy;

class OnlineCloudProviderLibrary : public QObject
{
    Q_OBJECT

public:
    OnlineCloudProviderLibrary(const QString& downloadsFolder, QNetworkProxy* proxy, QObject* parent = nullptr);
    ~OnlineCloudProviderLibrary() override;

private:
    QString m_downloadsFolder;
};
