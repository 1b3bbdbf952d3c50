#include "fixture_library/online_fixture_library.h"

OnlineFixtureLibrary::OnlineFixtureLibrary(const QUrl& serviceAddress, const QString& systemFolder, const QString& userFolder, const QString& downloadsFolder, QObject* parent)
    : QObject(parent), m_serviceAddress(serviceAddress), m_systemFolder(systemFolder), m_userFolder(userFolder), m_downloadsFolder(downloadsFolder)
{
}

OnlineFixtureLibrary::~OnlineFixtureLibrary() = default;
