#include "operations/capacity_guard.h"

#include "archive/access.h"
#include "operations/operation_messages.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace TarnelOperations {

namespace {

// A capacity message has no title or icon of its own.
void tell(OperationMessages& messages, const QString& text, const QString& detail)
{
    messages.show({QString(), text, detail, OperationMessages::Icon::None});
}

int pluralNumber(std::uint64_t count)
{
    return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

// The guards with texts of their own: the second text takes the free count
// in place of %1, also when it is 0.
bool checkWithOwnTexts(OperationMessages& messages, std::uint32_t arrayId, std::uint64_t count, const char* text,
                       const char* informative)
{
    const std::uint64_t free = freeCapacity(arrayId);
    if (free >= count)
        return true;
    tell(messages, QCoreApplication::translate("TarnelOperations", text),
         QCoreApplication::translate("TarnelOperations", informative).arg(QString::number(free)));
    return false;
}

// A guard whose informative text carries the free count as %n.
bool checkWithPluralTexts(OperationMessages& messages, std::uint32_t arrayId, std::uint64_t count, const QString& text,
                          const char* informative)
{
    const std::uint64_t free = freeCapacity(arrayId);
    if (free >= count)
        return true;
    tell(messages, text, QCoreApplication::translate("QObject", informative, "", pluralNumber(free)));
    return false;
}

} // namespace

std::uint64_t freeCapacity(std::uint32_t arrayId)
{
    const auto array = static_cast<Archive::ArrayId>(arrayId);
    const std::uint64_t capacity = Archive::getArrayCapacity(array);
    const std::uint64_t count = Archive::getArrayObjectCount(array);
    return capacity > count ? capacity - count : 0;
}

bool hasCapacity(std::uint32_t arrayId, std::uint64_t count)
{
    return freeCapacity(arrayId) >= count;
}

bool checkCapacity(OperationMessages& messages, std::uint32_t arrayId, std::uint64_t count)
{
    const std::uint64_t free = freeCapacity(arrayId);
    if (free >= count)
        return true;
    showCapacityMessage(messages, arrayId, free, count);
    return false;
}

void showCapacityMessage(OperationMessages& messages, std::uint32_t kind, std::uint64_t free, std::uint64_t wanted)
{
    // Counts travel as 32-bit numbers, as the texts' plural forms take them.
    const auto free32 = static_cast<std::uint32_t>(free);
    const auto wanted32 = static_cast<std::uint32_t>(wanted);
    tell(messages, TextUtils::capacityShortageText(kind, wanted32), TextUtils::capacityRemainingText(kind, free32));
}

bool checkFixtureCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 2, count);
}
bool checkFixtureElementCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 3, count);
}
bool checkFixtureInstanceCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 4, count);
}
bool checkStaticSceneCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 6, count);
}
bool checkTimelineCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 14, count);
}
bool checkRemoteDeviceCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 20, count);
}
bool checkKinetPowerSupplyCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 21, count);
}
bool checkLayoutCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 23, count);
}
bool checkFolderCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 28, count);
}
bool checkUniverseCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 30, count);
}
bool checkFixtureModelCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 34, count);
}
bool checkSpaceCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, 45, count);
}

bool checkBackgroundElementCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkWithOwnTexts(
        messages, 51, count,
        QT_TRANSLATE_NOOP("TarnelOperations", "There is insufficient capacity to create these background elements."),
        QT_TRANSLATE_NOOP("TarnelOperations", "You can only create %1 more background elements in this project."));
}

bool checkFixtureSamplerCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkWithOwnTexts(
        messages, 49, count,
        QT_TRANSLATE_NOOP("TarnelOperations", "There is insufficient capacity to create these fixture samplers."),
        QT_TRANSLATE_NOOP("TarnelOperations", "You can only create %1 more fixture samplers in this project."));
}

bool checkStationCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkWithOwnTexts(
        messages, 50, count,
        QT_TRANSLATE_NOOP("TarnelOperations", "There is insufficient capacity to create these stations."),
        QT_TRANSLATE_NOOP("TarnelOperations", "You can only create %1 more stations in this project."));
}

bool checkPixelMatrixCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkWithOwnTexts(
        messages, 8, count,
        QT_TRANSLATE_NOOP("TarnelOperations", "There is insufficient capacity to create these pixel matrices."),
        QT_TRANSLATE_NOOP("TarnelOperations", "You can only create %1 more pixel matrices in this project."));
}

bool checkFrameArrayCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkWithPluralTexts(
        messages, 9, count,
        QCoreApplication::translate("QObject", "There is insufficient capacity to create these frame arrays."),
        QT_TRANSLATE_NOOP("QObject", "You can only create %n more frame array(s) in this project."));
}

bool checkGroupCapacity(OperationMessages& messages, std::uint64_t count, bool forDefaultGroups)
{
    QString text = QCoreApplication::translate("QObject", "There is insufficient capacity to create these groups.");
    if (forDefaultGroups) {
        text += QLatin1Char('\n') + QCoreApplication::translate(
                                        "QObject", "Adding these fixtures requires new default groups to be created.");
    }
    return checkWithPluralTexts(messages, 5, count, text,
                                QT_TRANSLATE_NOOP("QObject", "You can only create %n more group(s) in this project."));
}

} // namespace TarnelOperations
