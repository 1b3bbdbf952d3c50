/*
 * Holds one process-wide map from a kind's QUuid to its value type and name function. The map is
 * built with the program's own kinds on first access, whether that is a registration or a lookup,
 * and both the built-in table and registerProperty enter kinds through insertProperty. The lookups
 * share the map and answer with a neutral value for an unknown kind.
 */
#include "model/interfaces/interaction_property_registry.h"

#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_value_type.h"
#include "pellin_core/diagnostics.h"

#include <map>

namespace {

// The name may be an empty function, which nameOf checks for before calling it.
struct RegistryEntry
{
    InteractionValueType valueType = InteractionValueType::Unknown;
    InteractionPropertyRegistry::NameFunction name;
};

using RegistryMap = std::map<QUuid, RegistryEntry>;

QUuid insertProperty(RegistryMap& map, const char* uuidText, InteractionValueType valueType,
                     InteractionPropertyRegistry::NameFunction name)
{
    // QUuid::fromString gives a null QUuid for text it cannot parse, which the next assertion
    // catches.
    const QUuid uuid = QUuid::fromString(QLatin1String(uuidText));
    PELLIN_ASSERT(!uuid.isNull());
    // try_emplace leaves an existing entry as it was and reports false, so a duplicate is noticed
    // and does not overwrite the first. The insertion stands outside the assertion and so does not
    // depend on how the macro treats its argument.
    const bool inserted = map.try_emplace(uuid, RegistryEntry{valueType, std::move(name)}).second;
    PELLIN_ASSERT(inserted);
    return uuid;
}

// The program's own kinds are part of the table from its first use, so no
// start-up order and no linker dropping an unreferenced initialiser can leave
// them out.
RegistryMap makeRegistry()
{
    // The name is a plain function pointer, to which the captureless lambdas below convert; the
    // text is translated only when it is called.
    struct BuiltIn
    {
        const char* uuidText;
        InteractionValueType valueType;
        QString (*name)();
        const QUuid* constant;
    };
    using T = InteractionValueType;
    namespace P = InteractionProperties;
    static const BuiltIn builtIns[] = {
        {"{87F9E8AF-93B0-47B1-832C-9E9DC1A1AB33}", T::Scene, [] { return Interactions::tr("Active Scene"); },
         &P::ActiveScene},
        {"{210A5523-430A-400D-B183-A18F491EA7E2}", T::Tag, [] { return Interactions::tr("Active Tag"); },
         &P::ActiveTag},
        {"{B22F4BB2-4F34-444A-A355-B95CF908BF65}", T::Level, [] { return Interactions::tr("Analog Input"); },
         &P::AnalogInput},
        {"{F00F4350-334B-4526-9983-17F662CB6BF0}", T::Level, [] { return Interactions::tr("DALI Direct Level"); },
         &P::DaliDirectLevel},
        {"{53456BFA-E1D5-4990-8F1D-08ED6DD63FD7}", T::OnOff, [] { return Interactions::tr("DALI Level Down"); },
         &P::DaliLevelDown},
        {"{EDF1E96E-6DED-40A3-99DC-66ECE3CA5B4A}", T::OnOff, [] { return Interactions::tr("DALI Level Off"); },
         &P::DaliLevelOff},
        {"{C9E4E4C4-9BE6-4314-A86C-16A719B72D37}", T::OnOff, [] { return Interactions::tr("DALI Level Up"); },
         &P::DaliLevelUp},
        {"{22BB1D1A-AA08-4F5A-A12F-EFD2D0E1859E}", T::Number, [] { return Interactions::tr("DALI Scene"); },
         &P::DaliScene},
        {"{E77B6098-2736-4B04-9778-A3169B5AF289}", T::OnOff, [] { return Interactions::tr("Digital Input"); },
         &P::DigitalInput},
        {"{05015E8D-1FD7-41E7-AEC1-679683048065}", T::OnOff, [] { return Interactions::tr("Digital Output"); },
         &P::DigitalOutput},
        {"{A7BA8027-CDDE-44F3-B691-17485261C51C}", T::OnOff, [] { return Interactions::tr("Emergency"); },
         &P::Emergency},
        {"{DE930A3E-1497-43E0-A374-964D0F61E6FF}", T::Level, [] { return Interactions::tr("Intensity Master"); },
         &P::IntensityMaster},
        {"{C70EB734-EFDE-419F-B09F-B3FF91021A7E}", T::OnOff, [] { return Interactions::tr("Push Button"); },
         &P::PushButton},
        {"{EA0BE6D1-45DD-41CB-9477-E4781BDF2CCF}", T::OnOff, [] { return Interactions::tr("Suppress Schedule"); },
         &P::SuppressSchedule},
    };
    RegistryMap map;
    for (const BuiltIn& entry : builtIns) {
        const QUuid uuid = insertProperty(map, entry.uuidText, entry.valueType, entry.name);
        // The text in the table and the published constant must name the same kind. If they
        // differed, lookups by the constant would miss the entry.
        PELLIN_ASSERT(uuid == *entry.constant);
    }
    return map;
}

RegistryMap& registry()
{
    // Initialised once, on the first call, even if several threads arrive together. makeRegistry
    // must not call registry() itself, as re-entering this initialisation is undefined; it
    // therefore fills a map of its own.
    static RegistryMap map = makeRegistry();
    return map;
}

} // namespace

QUuid InteractionPropertyRegistry::registerProperty(const char* uuidText, InteractionValueType valueType,
                                                    NameFunction name)
{
    return insertProperty(registry(), uuidText, valueType, std::move(name));
}

QString InteractionPropertyRegistry::nameOf(const QUuid& propertyId)
{
    const RegistryMap& map = registry();
    const auto it = map.find(propertyId);
    // Calling an empty std::function would throw, so a kind without a name function is answered
    // like an unknown one.
    if (it == map.end() || !it->second.name)
        return QString();
    return it->second.name();
}

InteractionValueType InteractionPropertyRegistry::valueTypeOf(const QUuid& propertyId)
{
    const RegistryMap& map = registry();
    const auto it = map.find(propertyId);
    return it == map.end() ? InteractionValueType::Unknown : it->second.valueType;
}

// Two unregistered kinds both give Unknown and therefore compare as the same type.
bool InteractionPropertyRegistry::sameValueType(const QUuid& first, const QUuid& second)
{
    return valueTypeOf(first) == valueTypeOf(second);
}
