#pragma once

// The feedback of a moving head: a level, a colour, and a shutter that the
// intensity's or the strobe function's named ranges open and close, or that
// flashes once every few refresh ticks while a strobe runs.

#include "plan/feedback_element.h"

#include <QColor>

#include <cstdint>

class FeedbackMoverElement : public FeedbackElement
{
public:
    FeedbackMoverElement(std::uint32_t elementId, std::uint32_t functions, bool intensityScalesColour,
                         bool noMixedColour, Emitters emitters, Pellin::Bitvector* tickingSet);

    void update(const FeedbackValueSource& values) override;
    bool tick() override;
    bool isMover() const override { return true; }
    std::uint8_t intensity() const override { return m_shutterClosed ? 0 : m_level; }
    Temperature colourTemperature() const override { return {}; }
    QColor moverColour() const override { return m_colour; }

    bool isStrobing() const { return (m_effects & StrobeBit) != 0; }
    int strobeInterval() const { return m_strobeInterval; }
    bool isShutterClosed() const { return m_shutterClosed; }

    // Refresh ticks between flashes at a strobe value's whole percent: 20 at
    // 0 % down to 1 at 100 %.
    static int intervalOf(int percent) { return (100 - percent) * 19 / 100 + 1; }

private:
    static constexpr std::uint8_t StrobeBit = 0x02;

    void updateIntensity(const FeedbackValueSource& values);
    void updateStrobe(const FeedbackValueSource& values);
    void startStrobe(int interval);
    void stopStrobe();

    std::uint8_t m_level = 100;
    QColor m_colour = QColor(Qt::white);
    bool m_shutterClosed = false;
    bool m_strobingByIntensity = false;
    int m_strobeInterval = 1;
    int m_countdown = 0;
    std::uint8_t m_effects = 0;
    Pellin::Bitvector* m_tickingSet;
};
