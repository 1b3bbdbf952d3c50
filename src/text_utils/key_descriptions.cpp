/*
 * Builds one display text from a key by switching on its first byte and reading the remaining
 * bytes as ids, indexes or patch points for that kind. Numbers in a member key are put together
 * most significant byte first, while the group fader key takes its group id least significant byte
 * first. Archive lookups here go through one helper that turns failure into a null pointer, which
 * the callers answer with an empty text. The uniqueness test runs the same key naming over a
 * group's members, so a change to a text also changes which members count as unique.
 */
#include "text_utils/key_descriptions.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/enum_names.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/output/controller.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture_container.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

namespace TextUtils {

namespace {

// Controller id that controllerAudioName answers with a fixed text instead of asking for a display
// name.
constexpr std::uint32_t SimulationController = 40;
// Controllers are named with their model's name left out.
constexpr int NoModelForm = 6;

// The context must stay "QObject": translations are looked up by context and source text together,
// so another context would miss the existing entries.
QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Bytes 1-2 and 3-4: most significant first.
std::uint16_t word(const FixOrGroupKey::Bytes& bytes, std::size_t first)
{
    // Bytes 0x01, 0x2C give 0x012C, which is 300.
    return static_cast<std::uint16_t>(bytes[first] << 8 | bytes[first + 1]);
}

// Bytes 3-5: a pixture entry's index, most significant first.
std::uint32_t entryIndex(const FixOrGroupKey::Bytes& bytes)
{
    // Widening before the shifts keeps the whole sum in 32 unsigned bits; bytes 0, 1, 2 give 258.
    return static_cast<std::uint32_t>(bytes[3]) << 16 | static_cast<std::uint32_t>(bytes[4]) << 8 | bytes[5];
}

// Null means either that database 0 is closed or that the archive threw for this id; callers can't
// tell the two apart and must test before dereferencing.
template <typename T>
Archive::ConstObjectPtr<T> lookUp(std::uint32_t id)
{
    if (!Archive::isDatabaseOpen(0))
        return {};
    try {
        return Archive::findObject<T>(id);
    } catch (const Archive::archive_exception&) {
        return {}; // an id beyond the array names nothing
    }
}

// Goes from fixture to model in two lookups; a failure in either gives a null pointer.
Archive::ConstObjectPtr<FixtureModel> fixtureModelOf(std::uint32_t fixtureId)
{
    const auto fixture = lookUp<Fixture>(fixtureId);
    return fixture ? lookUp<FixtureModel>(fixture->getModelId()) : Archive::ConstObjectPtr<FixtureModel>();
}

// The model element name of a fixture element, alone.
QString elementName(std::uint32_t elementId)
{
    const auto element = lookUp<FixtureElement>(elementId);
    if (!element)
        return {};
    const auto model = fixtureModelOf(element->getFixtureId());
    // The element's index comes from the element and the list from the model, so the range has to
    // be checked before the subscript below.
    if (!model || element->getElementIndex() >= model->getElements().size())
        return {};
    return model->getElements()[element->getElementIndex()].name;
}

QString fixturePatchPointName(std::uint32_t fixtureId, std::uint8_t patchPoint)
{
    const auto model = fixtureModelOf(fixtureId);
    return model ? model->getPatchGroupName(patchPoint) : QString();
}

// The entry of a used index of the container, or none.
const Pixture* pixtureEntry(const Archive::ConstObjectPtr<PixtureContainer>& container, std::uint32_t index)
{
    // The result points into the container, so it must not be used longer than the container is
    // held.
    return container && container->isUsed(index) ? &container->at(index) : nullptr;
}

QString pixtureEntryKeyName(std::uint16_t containerId, std::uint32_t index)
{
    // The entry is only tested for presence here; its pointer isn't kept beyond this condition.
    if (!pixtureEntry(lookUp<PixtureContainer>(containerId), index))
        return {};
    // The container id takes the low 8 bits, capped at 255 so that it can't run into the index
    // above it. Container 2 with index 5 packs to 2 + 5 * 256 = 1282.
    const std::uint32_t packed = std::min<std::uint32_t>(containerId, 255) | index << 8;
    return pixtureEntryName(packed, true);
}

QString pixturePatchPointName(std::uint16_t containerId, std::uint32_t index, std::uint8_t patchPoint)
{
    // Held in a local because `entry` points into it and is read further down.
    const auto container = lookUp<PixtureContainer>(containerId);
    const Pixture* entry = pixtureEntry(container, index);
    if (!entry)
        return {};
    const auto model = lookUp<FixtureModel>(entry->modelId);
    return model ? model->getPatchGroupName(patchPoint) : QString();
}

QString controllerAudioName(std::uint16_t controllerId)
{
    if (controllerId == SimulationController)
        return tr("Simulation audio");
    return tr("%1 audio").arg(Controller::getDisplayName(controllerId, true, NoModelForm));
}

// Bytes 1-2 hold the fixture id and bytes 3-4 the element id. Without the fixture, bytes 1-2 are
// ignored and elementName finds the model through the element's own fixture id.
QString elementKeyName(const FixOrGroupKey::Bytes& bytes, bool withFixture)
{
    if (withFixture)
        return fixtureElementName(word(bytes, 1), word(bytes, 3), true);
    return elementName(word(bytes, 3));
}

} // namespace

// `defaulted` is passed on only for some kinds and is otherwise left as it was, so a caller that
// reads it should set it first.
QString fixOrGroupKeyName(const FixOrGroupKey& key, bool withFixture, bool nameOnly, bool* defaulted)
{
    const FixOrGroupKey::Bytes& bytes = key.bytes();
    const std::uint16_t id = word(bytes, 1);
    // Kinds 10 and 21 pass a fixed true instead, so `nameOnly` has no effect on them.
    const bool numbered = !nameOnly;
    switch (bytes[0]) {
    case 1:
    case 7:
        return fixtureName(id, numbered);
    case 2:
        return elementKeyName(bytes, withFixture);
    case 3:
        return groupName(id, numbered, defaulted);
    case 4:
        return Tarnel::getPixelMatrixName(id, defaulted);
    case 5:
        return tr("Scenes");
    case 6:
        return daliInterfaceName(id, defaulted);
    case 8:
        return daliGroupName(id, bytes[3], numbered, defaulted);
    case 9:
    case 20:
        return fixturePatchPointName(id, bytes[3]);
    case 10:
        return Controller::getDisplayName(id, true, NoModelForm, defaulted);
    case 11:
        return pixtureEntryKeyName(id, entryIndex(bytes));
    case 12:
        return compositionName(id, numbered, defaulted);
    case 13:
        return Tarnel::getContentTargetName(static_cast<ContentTargetType>(bytes[3]));
    case 14:
        return contentTargetIndexName(bytes[4]);
    case 15:
        return tr("Adjustments");
    case 16:
        return adjustmentName(id, numbered, defaulted);
    case 17:
        return tr("All Fixtures");
    case 18:
        // The three-byte index fills bytes 3-5, which puts the patch point in byte 6; kinds 9 and
        // 20 have no index and keep it in byte 3.
        return pixturePatchPointName(id, entryIndex(bytes), bytes[6]);
    case 19:
        return controllerAudioName(id);
    case 21:
        return pixtureGroupName(id, true, defaulted);
    case 22:
        return spaceName(id, numbered, defaulted);
    default:
        return {};
    }
}

QString groupFaderKeyName(std::uint32_t key, bool withNumber, bool* defaulted)
{
    const std::uint8_t byte0 = key & 0xFF;
    const std::uint8_t byte1 = (key >> 8) & 0xFF;
    const std::uint8_t byte2 = (key >> 16) & 0xFF;
    const std::uint8_t byte3 = (key >> 24) & 0xFF;
    switch (byte0) {
    case 1:
        // Key 0x012C0001 has kind 1, byte 2 = 0x2C and byte 3 = 0x01, giving group 300.
        return groupName(static_cast<std::uint16_t>(byte2 | byte3 << 8), withNumber, defaulted);
    case 2:
        return Tarnel::getContentTargetName(static_cast<ContentTargetType>(byte3));
    case 3:
        return spaceName(byte1, withNumber, defaulted);
    default:
        return QStringLiteral("Invalid GroupFaderKey");
    }
}

QString contentTargetIndexName(std::uint16_t value)
{
    // The high byte of `value` is dropped. 0x23 gives the name of target type 2 followed by "
    // [4]".
    const std::uint8_t low = value & 0xFF;
    return Tarnel::getContentTargetName(static_cast<ContentTargetType>(low >> 4)) + QLatin1String(" [")
           + QString::number((low & 0xF) + 1) + QLatin1Char(']');
}

bool isUniqueMemberName(std::uint32_t groupId, const FixOrGroupKey& member, const QString& text)
{
    const auto group = lookUp<Group>(groupId);
    if (!group)
        return true;
    for (const FixOrGroupKey& other : group->getMembers()) {
        // Skipping by content, not by position, means a second copy of the same key in the group
        // is no clash.
        if (other.bytes() == member.bytes())
            continue;
        // Each member's text is built anew, with its lookups. An empty `text` clashes with any
        // other member whose object can't be found.
        if (fixOrGroupKeyName(other, false, false) == text)
            return false;
    }
    return true;
}

} // namespace TextUtils
