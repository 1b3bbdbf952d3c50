// The two texts of a capacity refusal, per kind of object.

#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <limits>

namespace TextUtils {

namespace {

struct CapacityTexts
{
    std::uint32_t kind;
    const char* phrase;
    const char* noun;
};

// The source texts as the translators know them (typos included: changing a
// source text would lose every translation of it).
constexpr std::array<CapacityTexts, 30> capacityTexts = {{
    {2, QT_TRANSLATE_NOOP("QObject", "the fixture(s)"), QT_TRANSLATE_NOOP("QObject", "fixture(s)")},
    {3, QT_TRANSLATE_NOOP("QObject", "the fixture element(s)"), QT_TRANSLATE_NOOP("QObject", "fixture element(s)")},
    {4, QT_TRANSLATE_NOOP("QObject", "the fixture instance(s)"), QT_TRANSLATE_NOOP("QObject", "fixture instance(s)")},
    {6, QT_TRANSLATE_NOOP("QObject", "the scene(s)"), QT_TRANSLATE_NOOP("QObject", "scene(s)")},
    {8, QT_TRANSLATE_NOOP("QObject", "the function(s)"), QT_TRANSLATE_NOOP("QObject", "function(s)")},
    {10, QT_TRANSLATE_NOOP("QObject", "the custom preset(s)"), QT_TRANSLATE_NOOP("QObject", "custom preset(s)")},
    {11, QT_TRANSLATE_NOOP("QObject", "the font(s)"), QT_TRANSLATE_NOOP("QObject", "font(s)")},
    {12, QT_TRANSLATE_NOOP("QObject", "the interface(s)"), QT_TRANSLATE_NOOP("QObject", "interface(s)")},
    {13, QT_TRANSLATE_NOOP("QObject", "the scene(s)"), QT_TRANSLATE_NOOP("QObject", "scene(s)")},
    {14, QT_TRANSLATE_NOOP("QObject", "the timeline(s)"), QT_TRANSLATE_NOOP("QObject", "timeline(s)")},
    {16, QT_TRANSLATE_NOOP("QObject", "the trigger(s)"), QT_TRANSLATE_NOOP("QObject", "trigger(s)")},
    {20, QT_TRANSLATE_NOOP("QObject", "the remote devices(s)"), QT_TRANSLATE_NOOP("QObject", "remote device(s)")},
    {21, QT_TRANSLATE_NOOP("QObject", "the power supplies."), QT_TRANSLATE_NOOP("QObject", "power supply(s)")},
    {22, QT_TRANSLATE_NOOP("QObject", "the interface(s)"), QT_TRANSLATE_NOOP("QObject", "interface(s)")},
    {23, QT_TRANSLATE_NOOP("QObject", "the layout(s)"), QT_TRANSLATE_NOOP("QObject", "layout(s)")},
    {24, QT_TRANSLATE_NOOP("QObject", "the page(s)"), QT_TRANSLATE_NOOP("QObject", "page(s)")},
    {26, QT_TRANSLATE_NOOP("QObject", "the control(s)"), QT_TRANSLATE_NOOP("QObject", "control(s)")},
    {27, QT_TRANSLATE_NOOP("QObject", "the theme(s)"), QT_TRANSLATE_NOOP("QObject", "theme(s)")},
    {28, QT_TRANSLATE_NOOP("QObject", "the folder(s)"), QT_TRANSLATE_NOOP("QObject", "folder(s)")},
    {30, QT_TRANSLATE_NOOP("QObject", "the universes(s)"), QT_TRANSLATE_NOOP("QObject", "universe(s)")},
    {34, QT_TRANSLATE_NOOP("QObject", "the fixture personalities."),
     QT_TRANSLATE_NOOP("QObject", "fixture personality(s)")},
    {36, QT_TRANSLATE_NOOP("QObject", "the composition(s)"), QT_TRANSLATE_NOOP("QObject", "composition(s)")},
    {40, QT_TRANSLATE_NOOP("QObject", "the IO module(s)"), QT_TRANSLATE_NOOP("QObject", "IO module(s)")},
    {41, QT_TRANSLATE_NOOP("QObject", "the instance(s)"), QT_TRANSLATE_NOOP("QObject", "instance(s)")},
    {45, QT_TRANSLATE_NOOP("QObject", "the space(s)"), QT_TRANSLATE_NOOP("QObject", "space(s)")},
    {46, QT_TRANSLATE_NOOP("QObject", "the tag set(s)"), QT_TRANSLATE_NOOP("QObject", "tag set(s)")},
    {47, QT_TRANSLATE_NOOP("QObject", "the tag(s)"), QT_TRANSLATE_NOOP("QObject", "tag(s)")},
    {48, QT_TRANSLATE_NOOP("QObject", "the scene(s)"), QT_TRANSLATE_NOOP("QObject", "scene(s)")},
    {57, QT_TRANSLATE_NOOP("QObject", "the eDMX pass-through bus(es)"),
     QT_TRANSLATE_NOOP("QObject", "eDMX pass-through bus(es)")},
    {58, QT_TRANSLATE_NOOP("QObject", "the third party device(s)"),
     QT_TRANSLATE_NOOP("QObject", "third party device(s)")},
}};

const CapacityTexts* findCapacityTexts(std::uint32_t kind)
{
    for (const CapacityTexts& texts : capacityTexts) {
        if (texts.kind == kind)
            return &texts;
    }
    return nullptr;
}

// Qt takes the plural number as int; larger counts read as the largest.
int pluralNumber(std::uint64_t count)
{
    return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

} // namespace

bool hasCapacityTexts(std::uint32_t kind)
{
    return findCapacityTexts(kind) != nullptr;
}

QString capacityShortageText(std::uint32_t kind, std::uint64_t wanted)
{
    const CapacityTexts* texts = findCapacityTexts(kind);
    if (!texts)
        return {};
    const QString phrase = QCoreApplication::translate("QObject", texts->phrase, nullptr, pluralNumber(wanted));
    return QCoreApplication::translate("QObject", "There is insufficient capacity to create %1.").arg(phrase);
}

QString capacityRemainingText(std::uint32_t kind, std::uint64_t free)
{
    const CapacityTexts* texts = findCapacityTexts(kind);
    if (!texts)
        return {};
    const QString noun = QCoreApplication::translate("QObject", texts->noun, nullptr, pluralNumber(free));
    if (free == 0)
        return QCoreApplication::translate("QObject", "You cannot create any more %1 in this project.").arg(noun);
    return QCoreApplication::translate("QObject", "You can only create %1 more %2 in this project.", nullptr,
                                       pluralNumber(free))
        .arg(QString::number(free), noun);
}

} // namespace TextUtils
