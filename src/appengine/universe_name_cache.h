#pragma once

// The display names of universes, made on first use and kept until the
// universes, their controller or the language change.

#include <QObject>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <class T>
class ArrayChange;
} // namespace Archive
class RemoteDevice;
class UniverseNameCache : public QObject
{
    Q_OBJECT

public:
    explicit UniverseNameCache(QObject* parent = nullptr);
    ~UniverseNameCache() override;

    // Texts follow the language in use.
    void retranslate();

    // Follow the open project's edits.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& changes);
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

signals:
    void universeNameChanged(int universeId);
};
