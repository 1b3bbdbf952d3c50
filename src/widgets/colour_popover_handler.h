#pragma once

// A colour button that opens the shared colour picker below itself and
// reports every colour chosen there as 32-bit ARGB. The owner lays the
// button out; the handler only knows it while it exists. The picker's palette
// view shows the palette model the handler is given.

#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/popover/popover.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

class ColourPaletteModel;

class ColourPopoverHandler : public QObject
{
    Q_OBJECT

public:
    // The palette model outlives the handler.
    explicit ColourPopoverHandler(ColourPaletteModel& palettes, QObject* parent = nullptr);
    ~ColourPopoverHandler() override;

    // Null once the button was destroyed.
    ColourButton* button() const { return m_button.data(); }
    // The button must still exist.
    std::uint32_t colour() const;
    // Shows the colour on the button, and in the picker while it is open for
    // this button; emits nothing.
    void setColour(std::uint32_t argb);
    const Popover::Handle& popover() const { return m_popover; }

public slots:
    void showPopover();

signals:
    void colourChanged(std::uint32_t argb);

private:
    Qt::Edge m_edge = Qt::BottomEdge;
    bool m_showTemperature = false;
    bool m_showAlpha = false;
    QPointer<ColourButton> m_button;
    Popover::Handle m_popover;
    ColourPaletteModel& m_palettes;
};
