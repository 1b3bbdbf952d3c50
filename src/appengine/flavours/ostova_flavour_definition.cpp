/*
 * Gives edition 4 its dial labels, web addresses and feature defaults. It passes null where an
 * edition with digital inputs and outputs passes its GPIO labels, and applyFeatureDefaults
 * disables DigitalAnalogIo to match. The two belong together: enabling the feature here calls for
 * a label object as well.
 */
#include "appengine/flavours/ostova_flavour_definition.h"

#include "appengine/flavours/numbered_labels.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"

namespace {

class OstovaRotaryDialProperties : public Flavours::PrefixRotaryDial
{
public:
    // The trailing space is part of the label: position 0 reads "PROG 1".
    OstovaRotaryDialProperties() : PrefixRotaryDial(QStringLiteral("RUN"), QStringLiteral("PROG ")) {}
};

} // namespace

OstovaFlavourDefinition::OstovaFlavourDefinition()
    : FlavourDefinition(std::make_unique<OstovaRotaryDialProperties>(), nullptr,
                        QUrl(QStringLiteral("https://www.trelmor.com/trelmor-site-storage/dunmarrow-create/Content/Home.htm")),
                        QUrl(QStringLiteral("https://www.trelmor.com/support/technical-support")),
                        QUrl(QStringLiteral("https://www.facebook.com/dunmarrowgroup")),
                        QUrl(QStringLiteral("https://www.instagram.com/trelmorlighting")),
                        QUrl(QStringLiteral("https://www.linkedin.com/company/trelmor")), QUrl())
{
}

std::uint8_t OstovaFlavourDefinition::edition() const
{
    return 4;
}

void OstovaFlavourDefinition::applyFeatureDefaults(GuiFeatures& features) const
{
    for (GuiFeature feature = GuiFeatureIds::Stations; feature <= GuiFeatureIds::Interactions; ++feature)
        features.setState(feature, GuiFeatures::Enabled);
    // These two come after the loop so that Disabled is the last state written, even where an id
    // lies inside the range just enabled.
    features.setState(GuiFeatureIds::Dali, GuiFeatures::Disabled);
    features.setState(GuiFeatureIds::DigitalAnalogIo, GuiFeatures::Disabled);
}
