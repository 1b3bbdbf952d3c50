/*
 * Groups the selection's tunable functions into channels by name and translates between the
 * editor's fractions and 8-bit levels. updateEditableFunctions builds the channels and the list of
 * function ids; the other methods depend on it having run, since without channels there is nothing
 * to read or set. Readings from refreshValues and setLevel both end in foldValues, which updates
 * m_values and emits valuesChanged. The editor is held by a QPointer, which turns null when it is
 * destroyed, so it is tested before use.
 */
#include "editors/direct_colour_editor.h"

#include "archive/typed_access.h"
#include "editor/editor.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "property_models/common_value.h"

#include <algorithm>

namespace {

constexpr std::int64_t DirectColourWhole = 65536;

// The name under which Qt's meta-type system knows the value lookup.
const int directColourValueLookupType = qRegisterMetaType<ValueLookup>("std::map<QString,uchar>");

} // namespace

DirectColourEditor::DirectColourEditor(Editor* editor, QObject* parent)
    : QObject(parent)
    , m_editor(editor)
{
    Q_UNUSED(directColourValueLookupType);
}

DirectColourEditor::~DirectColourEditor() = default;

bool DirectColourEditor::isInverted(std::uint32_t functionId)
{
    return functionId >= FunctionCyan && functionId <= FunctionYellow;
}

// Level 128 gives (8388608 + 127) / 255 = 32897, or 32639 for an inverted function;
// fractionToLevel turns both back into 128.
std::uint32_t DirectColourEditor::levelToFraction(std::uint8_t level, std::uint32_t functionId)
{
    const auto fraction = std::uint32_t((std::uint32_t(level) * 65536u + 127u) / 255u);
    return isInverted(functionId) ? std::uint32_t(DirectColourWhole) - fraction : fraction;
}

std::uint8_t DirectColourEditor::fractionToLevel(std::uint32_t fraction, std::uint32_t functionId)
{
    // Without the limit, a fraction above the whole would go negative when inverted, or exceed 255
    // and wrap in the 8-bit result.
    std::int64_t g = std::min<std::int64_t>(fraction, DirectColourWhole);
    if (isInverted(functionId))
        g = DirectColourWhole - g;
    return std::uint8_t(((g * 255) + 32768) / 65536);
}

void DirectColourEditor::updateEditableFunctions()
{
    m_capable = false;
    m_functionIds.clear();
    m_channels.clear();
    m_values.clear();
    if (m_editor) {
        const Editor::Uniformity tunable = m_editor->tunableState();
        m_capable = tunable.state == 2 && tunable.value;
    }
    if (m_capable) {
        // Intensity has no channel of its own here; it is listed so that clear releases it
        // together with the colours.
        m_functionIds.push_back(FunctionIntensity);
        for (const auto& [modelId, functions] : m_editor->tunableFunctions())
            for (const std::uint32_t functionId : functions)
                addFunction(modelId, functionId);
        // Several models can share a function id, and addFunction appends it for each of them.
        // Sorting first brings the duplicates together, as std::unique removes only neighbours.
        std::sort(m_functionIds.begin(), m_functionIds.end());
        m_functionIds.erase(std::unique(m_functionIds.begin(), m_functionIds.end()), m_functionIds.end());
    }
    emit editableFunctionsChanged();
}

// The model's own name for the function wins, then the fixed emitter names for the three inverted
// functions, then the function's name. The result is the key that joins functions of different
// models into one channel; an unknown function yields an empty name.
QString DirectColourEditor::functionName(std::uint32_t modelId, std::uint32_t functionId) const
{
    if (const auto model = Archive::findObject<FixtureModel>(Archive::ObjectId(modelId))) {
        const QString own = model->getHueTableName(functionId);
        if (!own.isEmpty())
            return own;
    }
    switch (functionId) {
    case FunctionCyan: return QStringLiteral("Red");
    case FunctionMagenta: return QStringLiteral("Green");
    case FunctionYellow: return QStringLiteral("Blue");
    default: break;
    }
    const auto function = Archive::findObject<Function>(Archive::ObjectId(functionId));
    return function ? function->getName() : QString();
}

void DirectColourEditor::addFunction(std::uint32_t modelId, std::uint32_t functionId)
{
    const QString name = functionName(modelId, functionId);
    auto channel = std::find_if(m_channels.begin(), m_channels.end(),
                                [&name](const DirectColourChannel& c) { return c.name == name; });
    if (channel == m_channels.end()) {
        m_channels.push_back(DirectColourChannel{name, {}});
        // push_back may have moved the channels, so the iterator is taken anew.
        channel = std::prev(m_channels.end());
    }
    // emplace keeps the first function when a model has two of the same name: setLevel then drives
    // only that one, while the second still enters m_functionIds and is released by clear.
    channel->functions.emplace(modelId, functionId);
    m_functionIds.push_back(functionId);
}

void DirectColourEditor::refreshValues()
{
    if (!m_editor)
        return;
    const Editor::Uniformity converted = m_editor->convertedState();
    Editor::TunableValues read;
    if (converted.state == 2 && converted.value) {
        if (m_capable && !m_channels.empty()) {
            m_editor->getTunableValues(read);
            foldValues(read);
        }
    } else if (converted.state == 1) {
        // Some elements converted, some not: no reading would be the selection's.
        return;
    } else if (!m_channels.empty()) {
        m_editor->getLiveTunableValues(read);
        foldValues(read);
    }
}

void DirectColourEditor::foldValues(const Editor::TunableValues& read)
{
    for (const DirectColourChannel& channel : m_channels) {
        CommonValue<std::uint8_t> level;
        // Fractions are compared as levels, after any inversion, so small differences vanish
        // (32897 and 32900 are both 128) and an inverted function can agree with a plain one.
        // Functions missing from the reading have no say.
        for (const auto& [modelId, functionId] : channel.functions) {
            const auto model = read.find(modelId);
            if (model == read.end())
                continue;
            const auto function = model->second.find(functionId);
            if (function == model->second.end())
                continue;
            for (const std::uint32_t fraction : function->second)
                level.merge(fractionToLevel(fraction, functionId));
        }
        if (level.hasValue())
            m_values[channel.name] = level.value();
        else
            m_values.erase(channel.name);
    }
    emit valuesChanged(m_values);
}

int DirectColourEditor::setLevel(const QString& name, std::uint8_t level)
{
    if (!m_editor)
        return 0;
    const auto channel = std::find_if(m_channels.begin(), m_channels.end(),
                                      [&name](const DirectColourChannel& c) { return c.name == name; });
    if (channel == m_channels.end() || channel->functions.empty())
        return 0;
    int result = 0;
    // The result bits of all models are combined, so one model reporting the flag below is enough
    // to read the values back.
    for (const auto& [modelId, functionId] : channel->functions)
        result |= m_editor->setTunableValue(modelId, functionId, levelToFraction(level, functionId));
    if (result & Editor::EffectInitialisedOrSkipped) {
        Editor::TunableValues read;
        m_editor->getTunableValues(read);
        foldValues(read);
    }
    return result;
}

int DirectColourEditor::clear()
{
    if (!m_editor || m_functionIds.empty())
        return 0;
    return m_editor->releaseFunctions(m_functionIds);
}

bool DirectColourEditor::isActive() const
{
    if (!m_editor)
        return false;
    const Editor::Uniformity converted = m_editor->convertedState();
    return converted.state == 2 && converted.value;
}
