#pragma once

// An ordered list of colours the user collects. Lives in memory only: its
// owner loads and stores the colours. Unregisters itself from the palette
// model when destroyed.

#include "model/core/rgb_data.h"

#include <QList>
#include <QObject>

class ColourPalette : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ColourPalette() override;

    void addColour(const RGBData& colour);
    void removeAt(int index);
    // Every equal entry; emits once when any was removed.
    void removeColour(const RGBData& colour);
    // The entry at from is put at to, those between shift by one.
    void moveColour(int from, int to);
    bool contains(const RGBData& colour) const { return m_colours.contains(colour); }
    // The default RGBData outside the list.
    RGBData colourAt(int index) const;
    int count() const { return int(m_colours.size()); }
    const QList<RGBData>& colours() const { return m_colours; }
    // Always emits.
    void clear();

signals:
    void changed();

private:
    QList<RGBData> m_colours;
};
