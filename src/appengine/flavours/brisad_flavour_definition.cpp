#include "appengine/flavours/brisad_flavour_definition.h"

#include "appengine/flavours/numbered_labels.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"

namespace {

class BrisadRotaryDialProperties : public Flavours::PrefixRotaryDial
{
public:
    BrisadRotaryDialProperties() : PrefixRotaryDial(QStringLiteral("Run"), QStringLiteral("PG")) {}
};

class BrisadGpioProperties : public Flavours::PrefixGpio
{
public:
    BrisadGpioProperties() : PrefixGpio(QStringLiteral("CCI "), QStringLiteral("CCO ")) {}
};

} // namespace

BrisadFlavourDefinition::BrisadFlavourDefinition()
    : FlavourDefinition(std::make_unique<BrisadRotaryDialProperties>(), std::make_unique<BrisadGpioProperties>(),
                        QUrl(), QUrl(), QUrl(), QUrl(), QUrl(), QUrl())
{
}

std::uint8_t BrisadFlavourDefinition::edition() const
{
    return 3;
}

void BrisadFlavourDefinition::applyFeatureDefaults(GuiFeatures& features) const
{
    features.setState(GuiFeatureIds::Dali, GuiFeatures::Disabled);
    features.setState(GuiFeatureIds::RemoteSite, GuiFeatures::Disabled);
    features.setState(GuiFeatureIds::Tags, GuiFeatures::Disabled);
    features.setState(GuiFeatureIds::Stations, GuiFeatures::Disabled);
    features.setState(GuiFeatureIds::DynamicScene, GuiFeatures::Enabled);
    features.setState(GuiFeatureIds::TimelineScene, GuiFeatures::Enabled);
}
