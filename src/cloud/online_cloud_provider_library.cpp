#include "cloud/online_cloud_provider_library.h"

OnlineCloudProviderLibrary::OnlineCloudProviderLibrary(const QString& downloadsFolder, QNetworkProxy* proxy, QObject* parent)
    : QObject(parent), m_downloadsFolder(downloadsFolder)
{
}

OnlineCloudProviderLibrary::~OnlineCloudProviderLibrary() = default;
