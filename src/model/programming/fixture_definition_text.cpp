#include "model/programming/fixture_definition_text.h"

#include "model/programming/built_in_function.h"
#include "model/programming/range_mode.h"
#include "model/programming/param_range.h"

#include <QIODevice>
#include <QStringList>

#include <array>
#include <iterator>

namespace {

const std::array<const char*, MaxFixtureModelKeyword + 1> keywords = {
    "//",        "version",       "count",        "fixture",    "manuid",          "modelid",
    "modeid",    "estaid",        "rdmmodelid",   "rdmmodeid",  "rdmkey",          "aliasid",
    "uuid",      "class",         "standard",     "element",    "hidden",          "dimensions",
    "elementcount", "dimmercurve", "output",      "patchgroup", "parameter",       "movement",
    "deflection", "offset",       "default",      "highlight",  "crossfade",       "type",
    "range",     "geometry",      "patchmap",     "constant",   "shape",           "invert_intensity",
    "white_mode", "personality",  "generator",    "hueparams",  "huetable",        "huewhite",
    "duplicate", "name",          "yoke",         "patchdirection",
};

const char* const modelClasses[] = {"unknown", "conventional", "accessory", "controller", "led",      "spot",
                                    "wash",    "mirror",       "media",     "dali",       "fountain", "corvane"};
const char* const channelModes[] = {"ltp8bit", "htp8bit", "ltp16bit", "htp16bit"};
const char* const dimmerCurves[] = {"linear", "nondim", "prewarm5", "prewarm10",
                                    "accelerate", "brake", "damped", "squarelaw"};
const char* const elementShapes[] = {"square", "circular"};
const char* const rangeModifiers[] = {"%", "CENTRE", "WRAP"};
const char* const crossfades[] = {"linear", "snap"};
const char* const patchGroups[] = {"intensity", "fixture"};
const char* const categoryLetters[] = {"i", "p", "c", "b", "s", "m", "l", "a"};

template <std::size_t N>
int parseWord(const char* const (&table)[N], const QString& word)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (word == QLatin1String(table[i]))
            return static_cast<int>(i);
    }
    return static_cast<int>(N);
}

template <std::size_t N>
QString wordOf(const char* const (&table)[N], int index)
{
    if (index < 0 || index >= static_cast<int>(N))
        return QString();
    return QString::fromLatin1(table[index]);
}

// A decimal value 0 to 65535.
bool parseRangeValue(const QString& text, std::uint16_t& value)
{
    bool ok = false;
    const uint number = text.toUInt(&ok, 10);
    if (!ok || number > 0xFFFFu)
        return false;
    value = static_cast<std::uint16_t>(number);
    return true;
}

} // namespace

QString getFixtureModelKeyword(int index)
{
    if (index < 0 || index > MaxFixtureModelKeyword)
        return QString();
    return QString::fromLatin1(keywords[static_cast<std::size_t>(index)]);
}

int getFixtureModelKeywordIndex(const QString& keyword)
{
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (keyword == QLatin1String(keywords[i]))
            return static_cast<int>(i);
    }
    return -1;
}

bool writeFixtureModelLine(QIODevice* device, int keywordIndex, const QString& value)
{
    if (!device || keywordIndex < 0 || keywordIndex > MaxFixtureModelKeyword)
        return false;
    const QString line = getFixtureModelKeyword(keywordIndex) + QStringLiteral(" = ") + value + QLatin1Char('\n');
    return device->write(line.toUtf8()) > 0;
}

int splitFixtureModelLine(const QString& line, QString& keyword, QString& value)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        keyword = line.trimmed();
        value.clear();
        return -1;
    }
    keyword = line.left(equals).trimmed();
    value = line.mid(equals + 1).trimmed();
    if (keyword.isEmpty())
        return -1;
    return getFixtureModelKeywordIndex(keyword);
}

int parseModelClass(const QString& word) { return parseWord(modelClasses, word); }
QString getModelClassKeyword(int index) { return wordOf(modelClasses, index); }
int parseChannelMode(const QString& word) { return parseWord(channelModes, word); }
QString getChannelModeKeyword(int index) { return wordOf(channelModes, index); }
int parseDimmerCurve(const QString& word) { return parseWord(dimmerCurves, word); }
QString getDimmerCurveKeyword(int index) { return wordOf(dimmerCurves, index); }
int parseElementShape(const QString& word) { return parseWord(elementShapes, word); }
QString getElementShapeKeyword(int index)
{
    return wordOf(elementShapes, index);
}
QString getRangeModifierKeyword(int index) { return wordOf(rangeModifiers, index); }
QString getCrossfadeKeyword(int index) { return wordOf(crossfades, index); }
QString getPatchGroupKeyword(int index) { return wordOf(patchGroups, index); }
QString getFunctionCategoryLetter(int index) { return wordOf(categoryLetters, index); }

QString getFunctionNameByIndex(int index)
{
    const auto& table = builtInFunctionTable();
    if (index < 0 || index >= static_cast<int>(table.size()))
        return QString();
    return table[static_cast<std::size_t>(index)].name;
}

bool parseParamRange(const QString& value, ParamRange& range)
{
    QStringList parts = value.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() < 2 || parts.size() > 4)
        return false;
    for (QString& part : parts)
        part = part.trimmed();

    ParamRange parsed;
    QString name;
    if (parts.size() == 2) {
        if (!parseRangeValue(parts[0], parsed.low))
            return false;
        parsed.high = parsed.low;
        parsed.flags |= ParamRange::SingleValue;
        name = parts[1];
    } else {
        if (!parseRangeValue(parts[0], parsed.low) || !parseRangeValue(parts[1], parsed.high))
            return false;
        name = parts[2];
        if (parts.size() == 3 && name == QLatin1String("%")) {
            parsed.flags |= ParamRange::Proportional;
            name.clear();
        }
        if (parts.size() == 4) {
            const QString& modifier = parts[3];
            if (modifier == getRangeModifierKeyword(0))
                parsed.flags |= ParamRange::Proportional;
            else if (modifier == getRangeModifierKeyword(1))
                parsed.flags |= ParamRange::Centre;
            else if (modifier == getRangeModifierKeyword(2))
                parsed.flags |= ParamRange::Wrap;
            else
                return false;
        }
        if (parsed.high < parsed.low) {
            std::swap(parsed.low, parsed.high);
            parsed.flags |= ParamRange::Inverted;
        }
    }
    if (name.endsWith(QLatin1Char('+')))
        parsed.flags |= ParamRange::MarkedName;
    parsed.name = name;
    parsed.mode = RangeMode::fromName(name);
    range = parsed;
    return true;
}
