#pragma once

// Where a colour swatch gets its palette and its current colour: the swatch
// shows the palette's colours, makes a clicked one current, saves the current
// one and deletes stored ones, all through its provider, so that the same
// swatch serves the static-scene row (the selection's colour) and the colour
// picker (the picker's colour).

#include "model/core/rgb_data.h"

#include <QObject>

class ColourPalette;

class ColourSwatchDataProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ColourSwatchDataProvider() override;

    // The palette shown; not owned.
    virtual ColourPalette* palette() const = 0;
    // Makes a stored colour the current one.
    virtual void setColour(const RGBData& colour) = 0;
    // Whether the current colour may be saved.
    virtual bool canSaveColour() const = 0;
    // Saves the current colour into the palette (never twice) and tells
    // colourSavedToPalette, also when the palette held it already.
    virtual void saveColour() = 0;
    // Removes every stored copy of the colour.
    virtual void deleteColour(const RGBData& colour) = 0;

signals:
    // The current colour changed: whether it can be saved may have too.
    void colourChanged();
    void colourSavedToPalette(RGBData colour);
};
