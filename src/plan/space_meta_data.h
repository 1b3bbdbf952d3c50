#pragma once

// The plan's per-space data (colours and drawing order), rebuilt from the
// project's spaces at activation.

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Space;
class SpaceMetaData : public QObject
{
    Q_OBJECT

public:
    explicit SpaceMetaData(QObject* parent = nullptr);
    ~SpaceMetaData() override;

    // Icons and colours follow the theme in use.
    void updateIcons();

    // Follow the open project's edits.
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

};
