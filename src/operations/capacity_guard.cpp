#include "operations/capacity_guard.h"

#include "archive/access.h"
#include "text_utils/text_utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>
#include <limits>

namespace TarnelOperations {

namespace {

// Runs a box with the texts over the active window; no title, icon or
// buttons of our own (Qt's single OK).
void showBox(const QString& text, const QString& informativeText)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setInformativeText(informativeText);
    box.exec();
}

int pluralNumber(std::uint64_t count)
{
    return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

// The guards with texts of their own: the second text takes the free count
// in place of %1, also when it is 0.
bool checkWithOwnTexts(std::uint32_t arrayId, std::uint64_t count, const char* text, const char* informative)
{
    const std::uint64_t free = freeCapacity(arrayId);
    if (free >= count)
        return true;
    showBox(QCoreApplication::translate("TarnelOperations", text),
            QCoreApplication::translate("TarnelOperations", informative).arg(QString::number(free)));
    return false;
}

// A guard whose informative text carries the free count as %n.
bool checkWithPluralTexts(std::uint32_t arrayId, std::uint64_t count, const QString& text, const char* informative)
{
    const std::uint64_t free = freeCapacity(arrayId);
    if (free >= count)
        return true;
    showBox(text, QCoreApplication::translate("QObject", informative, "", pluralNumber(free)));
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

bool checkCapacity(std::uint32_t arrayId, std::uint64_t count)
{
    const std::uint64_t free = freeCapacity(arrayId);
    if (free >= count)
        return true;
    showCapacityMessage(arrayId, free, count);
    return false;
}

void showCapacityMessage(std::uint32_t kind, std::uint64_t free, std::uint64_t wanted)
{
    // Counts travel as 32-bit numbers, as the texts' plural forms take them.
    const auto free32 = static_cast<std::uint32_t>(free);
    const auto wanted32 = static_cast<std::uint32_t>(wanted);
    showBox(TextUtils::insufficientCapacityText(kind, wanted32), TextUtils::remainingCapacityText(kind, free32));
}

bool checkFixtureCapacity(std::uint64_t count) { return checkCapacity(2, count); }
bool checkFixtureElementCapacity(std::uint64_t count) { return checkCapacity(3, count); }
bool checkFixtureInstanceCapacity(std::uint64_t count) { return checkCapacity(4, count); }
bool checkStaticSceneCapacity(std::uint64_t count) { return checkCapacity(6, count); }
bool checkTimelineCapacity(std::uint64_t count) { return checkCapacity(14, count); }
bool checkRemoteDeviceCapacity(std::uint64_t count) { return checkCapacity(20, count); }
bool checkKinetPowerSupplyCapacity(std::uint64_t count) { return checkCapacity(21, count); }
bool checkLayoutCapacity(std::uint64_t count) { return checkCapacity(23, count); }
bool checkFolderCapacity(std::uint64_t count) { return checkCapacity(28, count); }
bool checkUniverseCapacity(std::uint64_t count) { return checkCapacity(30, count); }
bool checkFixtureModelCapacity(std::uint64_t count) { return checkCapacity(34, count); }
bool checkSpaceCapacity(std::uint64_t count) { return checkCapacity(45, count); }

bool checkBackgroundElementCapacity(std::uint64_t count)
{
    return checkWithOwnTexts(51, count,
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "There is insufficient capacity to create these background elements."),
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "You can only create %1 more background elements in this project."));
}

bool checkFixtureSamplerCapacity(std::uint64_t count)
{
    return checkWithOwnTexts(49, count,
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "There is insufficient capacity to create these fixture samplers."),
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "You can only create %1 more fixture samplers in this project."));
}

bool checkStationCapacity(std::uint64_t count)
{
    return checkWithOwnTexts(50, count,
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "There is insufficient capacity to create these stations."),
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "You can only create %1 more stations in this project."));
}

bool checkPixelMatrixCapacity(std::uint64_t count)
{
    return checkWithOwnTexts(8, count,
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "There is insufficient capacity to create these pixel matrices."),
                             QT_TRANSLATE_NOOP("TarnelOperations",
                                               "You can only create %1 more pixel matrices in this project."));
}

bool checkFrameArrayCapacity(std::uint64_t count)
{
    return checkWithPluralTexts(
        9, count, QCoreApplication::translate("QObject", "There is insufficient capacity to create these frame arrays."),
        QT_TRANSLATE_NOOP("QObject", "You can only create %n more frame array(s) in this project."));
}

bool checkGroupCapacity(std::uint64_t count, bool forDefaultGroups)
{
    QString text = QCoreApplication::translate("QObject", "There is insufficient capacity to create these groups.");
    if (forDefaultGroups) {
        text += QLatin1Char('\n') + QCoreApplication::translate(
                                        "QObject", "Adding these fixtures requires new default groups to be created.");
    }
    return checkWithPluralTexts(5, count, text,
                                QT_TRANSLATE_NOOP("QObject", "You can only create %n more group(s) in this project."));
}

} // namespace TarnelOperations
