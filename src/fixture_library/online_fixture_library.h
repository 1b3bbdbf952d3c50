#pragma once

// The edition's online fixture library service: the address it asks for newer
// fixture definitions and the folders they are compared with. It asks nothing
// until a fixture library panel needs it.

#include <QObject>
#include <QString>
#include <QUrl>

class QUrl;

class OnlineFixtureLibrary : public QObject
{
    Q_OBJECT

public:
    OnlineFixtureLibrary(const QUrl& serviceAddress, const QString& systemFolder, const QString& userFolder, const QString& downloadsFolder, QObject* parent = nullptr);
    ~OnlineFixtureLibrary() override;

    const QUrl& serviceAddress() const { return m_serviceAddress; }

private:
    QUrl m_serviceAddress;
    QString m_systemFolder;
    QString m_userFolder;
    QString m_downloadsFolder;
};
