#include "appengine/flavours/choose_flavour.h"

#include "appengine/services/application_identity.h"
#include "appengine/flavours/brisad_flavour_definition.h"
#include "appengine/flavours/lumeri_flavour_definition.h"
#include "appengine/flavours/ostova_flavour_definition.h"

std::unique_ptr<FlavourDefinition> chooseFlavour(bool developerMode, const QString& flavourName)
{
    if (developerMode) {
        if (flavourName == QLatin1String("brisad"))
            return std::make_unique<BrisadFlavourDefinition>();
        if (flavourName == QLatin1String("ostova"))
            return std::make_unique<OstovaFlavourDefinition>();
    }
    return std::make_unique<LumeriFlavourDefinition>();
}

QString productNameForEdition(std::uint8_t edition)
{
    if (edition < 1 || edition > VeskoIdentity::editionProductNames.size())
        return QStringLiteral("unknown");
    return *VeskoIdentity::editionProductNames[edition - 1];
}

QString productNameOf(const FlavourDefinition& flavour)
{
    return productNameForEdition(flavour.edition());
}
