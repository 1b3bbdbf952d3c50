#pragma once

// The application's side of the cloud: the remote-site action and the
// connection of the open project to its site. Without a project nothing is
// connected.

#include <QObject>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class VeskoAppEngine;

class VeskoCloudFacade : public QObject
{
    Q_OBJECT

public:
    explicit VeskoCloudFacade(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~VeskoCloudFacade() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();
    bool isConnectedToSite() const { return false; }

    // Follow the open project's edits.
    void onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal);

signals:
    void connectedToSiteChanged(bool connected);

private:
    VeskoAppEngine& m_engine;
};
