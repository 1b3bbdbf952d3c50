#include "appengine/flavours/flavour_definition.h"

FlavourDefinition::FlavourDefinition(std::unique_ptr<RotaryDialProperties> rotaryDial,
                                     std::unique_ptr<GpioProperties> gpio, QUrl onlineManual, QUrl onlineSupport,
                                     QUrl facebookPage, QUrl instagramPage, QUrl linkedInPage, QUrl twitterPage)
    : rotaryDial(std::move(rotaryDial))
    , gpio(std::move(gpio))
    , onlineManual(std::move(onlineManual))
    , onlineSupport(std::move(onlineSupport))
    , facebookPage(std::move(facebookPage))
    , instagramPage(std::move(instagramPage))
    , linkedInPage(std::move(linkedInPage))
    , twitterPage(std::move(twitterPage))
{
}

FlavourDefinition::~FlavourDefinition() = default;
