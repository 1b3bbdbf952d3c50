#pragma once

// The running edition: its number (written into project files), the default
// feature switches of new projects, the naming of a controller's rotary dial
// and digital inputs and outputs, and its web links. Chosen once at start-up,
// immutable afterwards. An empty link counts as absent.

#include "appengine/flavours/gpio_properties.h"
#include "appengine/flavours/rotary_dial_properties.h"

#include <QUrl>

#include <cstdint>
#include <memory>

class GuiFeatures;

class FlavourDefinition
{
public:
    virtual ~FlavourDefinition();

    virtual std::uint8_t edition() const = 0;
    // Sets the edition's default states; a feature the object lacks stays absent.
    virtual void applyFeatureDefaults(GuiFeatures& features) const = 0;

    // Members are destroyed in reverse: the links, then the GPIO object, then the dial.
    const std::unique_ptr<RotaryDialProperties> rotaryDial;
    // Null for an edition whose controllers have no digital inputs or outputs.
    const std::unique_ptr<GpioProperties> gpio;
    const QUrl onlineManual;
    const QUrl onlineSupport;
    const QUrl facebookPage;
    const QUrl instagramPage;
    const QUrl linkedInPage;
    const QUrl twitterPage;

protected:
    FlavourDefinition(std::unique_ptr<RotaryDialProperties> rotaryDial, std::unique_ptr<GpioProperties> gpio,
                      QUrl onlineManual, QUrl onlineSupport, QUrl facebookPage, QUrl instagramPage,
                      QUrl linkedInPage, QUrl twitterPage);
};
