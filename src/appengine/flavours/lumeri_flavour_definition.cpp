/*
 * Gives edition 1 its dial and GPIO label prefixes, its web addresses and its feature defaults.
 * The constructor hands the base class two label objects and six URLs, the last one empty. Nothing
 * here changes afterwards; applyFeatureDefaults only writes into the feature set passed to it.
 */
#include "appengine/flavours/lumeri_flavour_definition.h"

#include "appengine/flavours/numbered_labels.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "pellin_core/software_version.h"

namespace {

class LumeriRotaryDialProperties : public Flavours::PrefixRotaryDial
{
public:
    // The program prefix ends without a space, unlike the GPIO prefixes below: position 0 reads
    // "PG1", input 0 reads "Input 1".
    LumeriRotaryDialProperties() : PrefixRotaryDial(QStringLiteral("RUN"), QStringLiteral("PG")) {}
};

class LumeriGpioProperties : public Flavours::PrefixGpio
{
public:
    LumeriGpioProperties() : PrefixGpio(QStringLiteral("Input "), QStringLiteral("Output ")) {}
};

// Built once, so it always names the running program's version.
QUrl onlineManualOfThisVersion()
{
    return QUrl(QStringLiteral("https://help.lumeri-controls.com/software_help/kivorra/")
                + SoftwareVersion::program().toString("M.m") + QStringLiteral("/Content/Home.htm"));
}

} // namespace

LumeriFlavourDefinition::LumeriFlavourDefinition()
    : FlavourDefinition(std::make_unique<LumeriRotaryDialProperties>(), std::make_unique<LumeriGpioProperties>(),
                        onlineManualOfThisVersion(),
                        QUrl(QStringLiteral("https://www.lumeri-controls.com/support/kivorra/")),
                        QUrl(QStringLiteral("https://www.facebook.com/lumericontrols")),
                        QUrl(QStringLiteral("https://www.instagram.com/lumericontrols")),
                        QUrl(QStringLiteral("https://www.linkedin.com/company/lumeri-controls")), QUrl())
{
}

std::uint8_t LumeriFlavourDefinition::edition() const
{
    return 1;
}

void LumeriFlavourDefinition::applyFeatureDefaults(GuiFeatures& features) const
{
    features.setState(GuiFeatureIds::Dali, GuiFeatures::Enabled);
    // The range is inclusive and walks the numeric ids, so a feature numbered between Stations and
    // Interactions is switched on here too.
    for (GuiFeature feature = GuiFeatureIds::Stations; feature <= GuiFeatureIds::Interactions; ++feature)
        features.setState(feature, GuiFeatures::Enabled);
}
