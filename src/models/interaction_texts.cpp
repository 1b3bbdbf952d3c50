/*
 * Turns interaction keys, bindings and transforms into single lines of text. Keys are sorted by
 * the array of their provider: DALI interfaces and the controller have their own helpers, while
 * spaces and tag sets are named through TextUtils. bindingText() joins two propertyText() results,
 * and sourceText() uses the same controller helper with a shorter push button text. Transforms
 * take another path, a table keyed by the exact class of the definition. Names are looked up on
 * each call, so a renamed object shows its new name the next time a text is asked for.
 */
#include "models/interaction_texts.h"

#include "appengine/flavours/gpio_properties.h"
#include "appengine/services/application_identity.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/interfaces/interaction_property_registry.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"
#include "text_utils/text_utils.h"

#include <functional>
#include <typeindex>
#include <unordered_map>

namespace Interactions {

namespace {

namespace P = InteractionProperties;

// The instance number of a DALI key that means broadcast; other numbers are shown as groups.
constexpr std::uint32_t Broadcast = 192;
// Marks a scene or tag that is not set. A toggle shows it as "no change", an equality test as
// "Never".
constexpr std::uint32_t NoTarget = 0xFFFFFFFFu;

const QString& productName()
{
    return VeskoIdentity::controllerName;
}

QString unknownProperty()
{
    return tr("???", "Unknown property");
}

QString unknownProvider()
{
    return tr("???", "Unknown provider");
}

// The same five ids that daliPropertyText() words. A new DALI property has to be added in both
// places, or the provider and source texts will treat it as unknown while the property text names
// it, or the other way round.
bool isDaliProperty(const QUuid& id)
{
    return id == P::DaliDirectLevel || id == P::DaliLevelDown || id == P::DaliLevelOff || id == P::DaliLevelUp ||
           id == P::DaliScene;
}

// Instance 192 gives "from Broadcast" and instance 3 gives "in Group 3"; the number is not checked
// against a range of groups.
QString daliLocation(std::uint32_t index)
{
    return index == Broadcast ? tr("from Broadcast") : tr("in Group %1").arg(index);
}

// An interface hosted by a remote device is named by that device and its port; with any other host
// the controller's own name is shown. Buses count from zero and ports from one, so bus 0 reads as
// "Port 1". Both values go into one arg() call, so a "%2" inside a device name is not taken for a
// placeholder.
QString daliHostText(std::uint32_t interfaceId)
{
    const UsageTracker::ObjectRef host = UsageTracker::getDaliInterfaceHost(interfaceId);
    if (host.arrayId == ProjectArrays::RemoteDevice)
        return tr("%1 Port %2")
            .arg(TextUtils::remoteDeviceName(host.objectId), QString::number(UsageTracker::getDaliInterfaceHostBus(interfaceId) + 1));
    return productName();
}

// Names the property and its group or broadcast, but not the interface it belongs to; sourceText()
// is the one that names the host.
QString daliPropertyText(const InteractionPropertyKey& key)
{
    const QUuid& id = key.propertyId;
    const QString location = daliLocation(key.instanceNumber);
    if (id == P::DaliDirectLevel)
        return tr("DALI Direct Level %1").arg(location);
    if (id == P::DaliLevelDown)
        return tr("DALI Level Down %1").arg(location);
    if (id == P::DaliLevelOff)
        return tr("DALI Level Off %1").arg(location);
    if (id == P::DaliLevelUp)
        return tr("DALI Level Up %1").arg(location);
    if (id == P::DaliScene)
        return tr("DALI Scene %1").arg(location);
    return unknownProperty();
}

// The controller's own properties; the push button as `pushButton` gives it.
QString controllerPropertyText(const InteractionPropertyKey& key, const GpioProperties& gpio, const QString& pushButton)
{
    const QUuid& id = key.propertyId;
    if (id == P::Emergency)
        return tr("Emergency");
    if (id == P::SuppressSchedule)
        return tr("Suppress Schedule");
    // The callers differ here: propertyText() passes the product name followed by "Push Button",
    // sourceText() the product name alone.
    if (id == P::PushButton)
        return pushButton;
    // The instance number picks the input, and the label comes from the GPIO properties the caller
    // passes in, so the same key can read differently with other properties.
    if (id == P::DigitalInput || id == P::AnalogInput)
        return QStringLiteral("%1 %2").arg(productName(), gpio.inputLabel(key.instanceNumber));
    if (id == P::DigitalOutput)
        return QStringLiteral("%1 %2").arg(productName(), gpio.outputLabel(key.instanceNumber));
    return unknownProperty();
}

// Six significant digits hide the noise of binary fractions: 0.07 * 100 is slightly more than 7 as
// a double, but comes out as "7".
QString percent(double fraction)
{
    return QString::number(fraction * 100, 'g', 6);
}

QString sceneOrNoChange(std::uint32_t scene)
{
    return scene == NoTarget ? tr("no change") : TextUtils::sceneName(scene);
}

QString tagOrNoChange(std::uint32_t tag)
{
    return tag == NoTarget ? tr("no change") : TextUtils::tagName(tag);
}

using Describer = std::function<QString(const InteractionTransformDefinition&)>;

// Pairs the type key with a function that casts to that same type. The static_cast is valid only
// because transformText() looks up the exact dynamic type, so a definition reaches no function but
// the one written for its class.
template <class T>
std::pair<const std::type_index, Describer> describe(std::function<QString(const T&)> text)
{
    return {std::type_index(typeid(T)),
            [text](const InteractionTransformDefinition& definition) { return text(static_cast<const T&>(definition)); }};
}

// Built once, on the first call, and shared afterwards. The entries hold functions rather than
// finished texts, so tr() and the name lookups run each time a transform is described. A new
// transform class needs an entry here, otherwise its text is null.
const std::unordered_map<std::type_index, Describer>& describers()
{
    static const std::unordered_map<std::type_index, Describer> table{
        describe<FlipBoolTransformDefinition>([](const FlipBoolTransformDefinition& d) {
            switch (d.getTrigger()) {
            case FlipBoolTransformDefinition::OnInputOn:
                return tr("When the input turns on");
            case FlipBoolTransformDefinition::OnInputOff:
                return tr("When the input turns off");
            case FlipBoolTransformDefinition::OnAnyInput:
                return tr("When the input value changes");
            }
            // Reached for a trigger value that none of the cases lists; the text is then null.
            return QString();
        }),
        describe<FractionPairTransformDefinition>([](const FractionPairTransformDefinition& d) {
            // "no change" takes no percent sign after it.
            const auto level = [](double value) {
                // The marker value is compared exactly and before scaling, so it is not shown as a
                // percentage. Levels of 0 and 0.75 read "Toggle between 0% and 75%".
                return value == FractionPairTransformDefinition::NoChange ? tr("no change")
                                                                          : tr("%1%").arg(percent(value));
            };
            return tr("Toggle between %1 and %2").arg(level(d.getOffLevel()), level(d.getOnLevel()));
        }),
        describe<FractionRaiseLowerTransformDefinition>([](const FractionRaiseLowerTransformDefinition& d) {
            // The sign of the step picks the verb and the amount is shown without it: a step of
            // -0.25 gives x = -25 and reads "Lower the current level by 25%". A step of zero reads
            // "No change".
            const double x = d.getStep() * 100;
            if (x > 0)
                return tr("Raise the current level by %1%").arg(x, 0, 'g', -1);
            if (x < 0)
                return tr("Lower the current level by %1%").arg(-x, 0, 'g', -1);
            return tr("No change");
        }),
        describe<FractionThresholdTransformDefinition>([](const FractionThresholdTransformDefinition& d) {
            // A threshold of 0.5 reads as 50%, and the flag chooses between "above" and "below".
            const double x = d.getThreshold() * 100;
            return d.getOnWhenAbove() ? tr("When the input is above %1%").arg(x, 0, 'g', -1)
                                      : tr("When the input is below %1%").arg(x, 0, 'g', -1);
        }),
        describe<SceneAdvanceTransformDefinition>([](const SceneAdvanceTransformDefinition& d) {
            // Every mode other than Random is described as advancing to the next scene.
            return d.getAdvanceMode() == SceneAdvanceTransformDefinition::Random
                       ? tr("Randomly select a different scene")
                       : tr("Advance to the next scene");
        }),
        describe<SceneEqualityTransformDefinition>([](const SceneEqualityTransformDefinition& d) {
            // Without a scene there is nothing the input could match, hence "Never" instead of a
            // scene name lookup with the marker id.
            return d.getScene() == NoTarget ? tr("Never") : tr("Input matches %1").arg(TextUtils::sceneName(d.getScene()));
        }),
        describe<SceneLookupTransformDefinition>(
            [](const SceneLookupTransformDefinition&) { return tr("Map the scene to a numbered list"); }),
        describe<SceneNumberTransformDefinition>(
            [](const SceneNumberTransformDefinition&) { return tr("Assign a number to a scene"); }),
        describe<ScenePairTransformDefinition>([](const ScenePairTransformDefinition& d) {
            // Each side is resolved on its own, so one can read "no change" while the other names
            // a scene.
            return tr("Toggle between %1 and %2").arg(sceneOrNoChange(d.getOffScene()), sceneOrNoChange(d.getOnScene()));
        }),
        describe<TagAdvanceTransformDefinition>([](const TagAdvanceTransformDefinition& d) {
            return d.getAdvanceMode() == TagAdvanceTransformDefinition::Random ? tr("Randomly select a different tag")
                                                                               : tr("Advance to the next tag");
        }),
        describe<TagEqualityTransformDefinition>([](const TagEqualityTransformDefinition& d) {
            return d.getTag() == NoTarget ? tr("Never") : tr("Input matches %1").arg(TextUtils::tagName(d.getTag()));
        }),
        describe<TagFractionTransformDefinition>(
            [](const TagFractionTransformDefinition&) { return tr("Get a level for a tag"); }),
        describe<TagLookupTransformDefinition>(
            [](const TagLookupTransformDefinition&) { return tr("Map the tag to a numbered list"); }),
        describe<TagPairTransformDefinition>([](const TagPairTransformDefinition& d) {
            return tr("Toggle between %1 and %2").arg(tagOrNoChange(d.getOffTag()), tagOrNoChange(d.getOnTag()));
        }),
    };
    return table;
}

} // namespace

QString bindingText(std::int32_t bindingId, const GpioProperties& gpio)
{
    // Tested before the conversion to an object id, so a negative number does not reach the
    // lookup.
    if (bindingId < 0)
        return {};
    const auto binding = Archive::findObject<InteractionBinding>(Archive::ObjectId(bindingId));
    if (!binding)
        return {};
    // Each end by what it is and whose it is ("Kivorra Control Input 1",
    // "Intensity Master in Hall"), so that two bindings of one controller and
    // one space are told apart; an end not chosen yet reads as nothing.
    const auto endText = [&gpio](const InteractionPropertyKey& key) {
        return key.isNull() ? QString() : propertyText(key, gpio);
    };
    // The separator is added whatever the ends are: a binding with neither end chosen reads " - ",
    // which differs from the null text for a missing binding.
    return endText(binding->getSource()) + QStringLiteral(" - ") + endText(binding->getSink());
}

// The provider's array decides how the property id is read. For spaces and tag sets the property's
// registered name is joined with the owner's name; the DALI and controller helpers know their ids
// themselves. An array not listed gives the unknown property text.
QString propertyText(const InteractionPropertyKey& key, const GpioProperties& gpio)
{
    switch (key.providerArrayId) {
    case ProjectArrays::DaliInterface:
        return daliPropertyText(key);
    case ProjectArrays::Controller:
        return controllerPropertyText(key, gpio, QStringLiteral("%1 Push Button").arg(productName()));
    case ProjectArrays::Space:
        return tr("%1 in %2").arg(InteractionPropertyRegistry::nameOf(key.propertyId),
                                  TextUtils::spaceName(key.providerObjectId));
    case ProjectArrays::ProjectCondition:
        return tr("%1 in %2").arg(InteractionPropertyRegistry::nameOf(key.propertyId),
                                  TextUtils::tagSetName(key.providerObjectId).text);
    default:
        return unknownProperty();
    }
}

QString providerText(const InteractionPropertyKey& key, std::uint32_t providerArray, std::uint32_t providerId)
{
    switch (providerArray) {
    case ProjectArrays::DaliInterface:
        // The property is checked before the host is looked up, so a key with a foreign property
        // id does not get a host name.
        return isDaliProperty(key.propertyId) ? daliHostText(providerId) : unknownProvider();
    case ProjectArrays::Controller:
        return productName();
    case ProjectArrays::Space:
        return TextUtils::spaceName(providerId);
    case ProjectArrays::ProjectCondition:
        return TextUtils::tagSetName(providerId).text;
    default:
        return unknownProvider();
    }
}

// Says where a source is rather than what it does: spaces and tag sets appear by name alone,
// without the property name that propertyText() puts in front. A DALI source shows its host and
// then its group or broadcast.
QString sourceText(const InteractionPropertyKey& key, const GpioProperties& gpio)
{
    switch (key.providerArrayId) {
    case ProjectArrays::DaliInterface: {
        if (!isDaliProperty(key.propertyId))
            return unknownProperty();
        const QString host = daliHostText(key.providerObjectId);
        if (key.instanceNumber == Broadcast)
            return tr("%1 - Broadcast").arg(host);
        // Instance 5 ends in "DALI Group 5"; broadcast has been handled above, so 192 does not
        // appear as a group.
        return tr("%1 - DALI Group %2").arg(host, QString::number(key.instanceNumber));
    }
    case ProjectArrays::Controller:
        return controllerPropertyText(key, gpio, productName());
    case ProjectArrays::Space:
        return TextUtils::spaceName(key.providerObjectId);
    case ProjectArrays::ProjectCondition:
        return TextUtils::tagSetName(key.providerObjectId).text;
    default:
        return unknownProperty();
    }
}

// The pointer is tested first because typeid has to look at the object to find its dynamic type.
// The search compares that exact type and does not try base classes.
QString transformText(const std::shared_ptr<const InteractionTransformDefinition>& definition)
{
    if (!definition)
        return {};
    const auto& table = describers();
    const auto found = table.find(std::type_index(typeid(*definition)));
    return found == table.end() ? QString() : found->second(*definition);
}

QString problemText(std::uint32_t flags)
{
    return InteractionBinding::getProblemText(flags);
}

} // namespace Interactions
