#pragma once

// The most recently used colours, most recent first (three by default). One
// swatch can be the process-wide active one, which the colour dialog records
// into.

#include "model/core/rgb_data.h"

#include <QObject>

#include <list>

class ColourSwatch : public QObject
{
    Q_OBJECT

public:
    explicit ColourSwatch(QObject* parent = nullptr);
    ~ColourSwatch() override;

    static ColourSwatch* activeSwatch() { return s_activeSwatch; }

    int capacity() const { return m_capacity; }
    void setCapacity(int capacity);
    const std::list<RGBData>& colours() const { return m_colours; }
    // To the front; an equal entry further down moves; the oldest drops past
    // the capacity. Nothing for the colour already first.
    void addColour(const RGBData& colour);

    void makeActive();
    void deactivate();

signals:
    void swatchChanged();
    void activeSwatchChanged();

private:
    static ColourSwatch* s_activeSwatch;

    int m_capacity = 3;
    std::list<RGBData> m_colours;
};
