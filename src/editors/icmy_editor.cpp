#include "editors/icmy_editor.h"

#include "editor/editor.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"

#include <algorithm>

namespace {

// The category filters: intensity and colour for DMX elements, DALI for DALI ones.
constexpr std::uint32_t IcmyDmxCategories = 0x05;
constexpr std::uint32_t IcmyDaliCategory = 0x100;

std::int32_t defaultRangeOf(const Editor& editor, std::uint32_t functionId)
{
    std::vector<Editor::ParamRangeInfo> ranges;
    editor.getEditableParamRanges(functionId, ranges);
    return Editor::getDefaultParamRange(ranges);
}

} // namespace

IcmyEditor::IcmyEditor(Editor* editor, QObject* parent)
    : QObject(parent)
    , m_editor(editor)
{
}

IcmyEditor::~IcmyEditor() = default;

std::int32_t IcmyEditor::levelToFraction(std::uint32_t level)
{
    return std::int32_t((level * 65536u + 127u) / 255u);
}

std::uint8_t IcmyEditor::fractionToLevel(std::int32_t fraction)
{
    const std::int64_t clamped = std::clamp<std::int64_t>(fraction, 0, 65536);
    return std::uint8_t((clamped * 255 + 32768) / 65536);
}

void IcmyEditor::updateEditableFunctions()
{
    m_editable = 0;
    m_intensityRange = m_temperatureRange = m_cyanRange = m_magentaRange = m_yellowRange = -1;
    if (m_editor) {
        std::uint32_t filter = 0;
        if (m_editor->dmxSelection().any())
            filter = IcmyDmxCategories;
        else if (m_editor->daliSelection().any())
            filter = IcmyDaliCategory;
        Pellin::Bitvector functions(64);
        m_editor->getEditableFunctions(filter, functions);
        auto has = [&functions](std::uint32_t f) { return Pellin::safeBitvectorTest(functions, f); };
        if (has(FunctionIntensity))
            m_editable |= IntensityPart;
        if (has(FunctionColourTemperature))
            m_editable |= TemperaturePart;
        if (has(FunctionCyan) && has(FunctionMagenta) && has(FunctionYellow))
            m_editable |= ColourPart;
        if (m_editable & IntensityPart)
            m_intensityRange = defaultRangeOf(*m_editor, FunctionIntensity);
        if (m_editable & TemperaturePart)
            m_temperatureRange = defaultRangeOf(*m_editor, FunctionColourTemperature);
        if (m_editable & ColourPart) {
            m_cyanRange = defaultRangeOf(*m_editor, FunctionCyan);
            m_magentaRange = defaultRangeOf(*m_editor, FunctionMagenta);
            m_yellowRange = defaultRangeOf(*m_editor, FunctionYellow);
        }
    }
    emit editableFunctionsChanged();
}

void IcmyEditor::refreshValues()
{
    m_colours.clear();
    m_intensity.clear();
    m_mode.clear();
    m_temperature.clear();
    std::vector<IcmySpec> records;
    if (m_editor)
        m_editor->getIcmyValues(records, (m_editable & IntensityPart) != 0);
    for (const IcmySpec& record : records) {
        const ValueSpec& i = record.values[IcmySpec::Intensity];
        const ValueSpec& t = record.values[IcmySpec::ColourTemperature];
        const bool hasIntensity = i.rangeIndex != -1;
        const bool hasTemperature = t.rangeIndex != -1;
        const bool hasColour = record.values[IcmySpec::Cyan].rangeIndex != -1
                               && record.values[IcmySpec::Magenta].rangeIndex != -1
                               && record.values[IcmySpec::Yellow].rangeIndex != -1;
        if (hasColour) {
            // The colour as the fixture's filters make it: its level is the
            // intensity card's, so that a colour picked or typed never reads
            // as a level of its own.
            std::uint32_t rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = 255u - fractionToLevel(record.values[std::size_t(IcmySpec::Cyan + c)].fraction);
            RGBData colour;
            colour.red = std::uint8_t(rgb[0]);
            colour.green = std::uint8_t(rgb[1]);
            colour.blue = std::uint8_t(rgb[2]);
            colour.alpha = 255;
            colour.temperature = hasTemperature ? fractionToLevel(t.fraction) : 128;
            colour.mask = RGBData::MaskAll;
            m_colours.push_back(colour);
        }
        if (hasIntensity)
            m_intensity.merge(fractionToLevel(i.fraction));
        if (hasTemperature)
            m_temperature.merge(fractionToLevel(t.fraction));
        m_mode.merge(hasIntensity ? i.levelMode : record.values[IcmySpec::Cyan].levelMode);
    }
    mergeKelvinRanges();
    emit valuesChanged();
}

void IcmyEditor::mergeKelvinRanges()
{
    m_kelvinRange.clear();
    m_firstKelvinRange = Pellin::ColourTemperatureRange::standard();
    m_anyWithoutOwnKelvinRange = false;
    m_kelvinTypeName.clear();
    if (!m_editor)
        return;
    const auto mergeOf = [this](const Pellin::Bitvector& elements, bool dali) {
        for (auto id = elements.find_first(); id != Pellin::Bitvector::npos; id = elements.find_next(id)) {
            const auto element = Archive::findObject<FixtureElement>(Archive::ObjectId(id));
            const auto fixture =
                Archive::findObject<Fixture>(element ? element->getFixtureId() : Archive::INVALID_OBJECT);
            const auto model =
                Archive::findObject<FixtureModel>(fixture ? fixture->getModelId() : Archive::INVALID_OBJECT);
            if (!model)
                continue;
            const std::vector<FixtureModelElement>& modelElements = model->getElements();
            const std::size_t index = element->getElementIndex();
            const bool tunable = dali
                                 || (index < modelElements.size()
                                     && modelElements[index].parameters.count(FunctionColourTemperature) != 0);
            if (!tunable)
                continue;
            if (m_kelvinRange.isEmpty())
                m_firstKelvinRange = fixture->getColourTemperatureRange();
            m_kelvinRange.merge(fixture->getColourTemperatureRange());
            m_kelvinTypeName.merge(model->getSpec().displayName());
            // A fixture keeps a range of its own, the one set in its
            // properties, only with its DALI settings.
            if (fixture->getDaliColourKind() == Fixture::NotDali)
                m_anyWithoutOwnKelvinRange = true;
        }
    };
    mergeOf(m_editor->dmxSelection(), false);
    mergeOf(m_editor->daliSelection(), true);
}

IcmySpec IcmyEditor::valueRecord() const
{
    IcmySpec record;
    if (m_editable & IntensityPart)
        record.values[IcmySpec::Intensity].rangeIndex = m_intensityRange;
    if (m_editable & ColourPart) {
        record.values[IcmySpec::Cyan].rangeIndex = m_cyanRange;
        record.values[IcmySpec::Magenta].rangeIndex = m_magentaRange;
        record.values[IcmySpec::Yellow].rangeIndex = m_yellowRange;
    }
    if (m_editable & TemperaturePart)
        record.values[IcmySpec::ColourTemperature].rangeIndex = m_temperatureRange;
    return record;
}

int IcmyEditor::send(const IcmySpec& record)
{
    if (!m_editor)
        return 0;
    return m_editor->setIcmyValues(record, (m_editable & ColourPart) != 0, (m_editable & TemperaturePart) != 0);
}

int IcmyEditor::setIntensity(std::uint8_t level)
{
    // The level alone: a colour or a temperature in the request, even one
    // left unset, would store its default beside the level on fixtures that
    // hold none, a colour and a temperature the user never set.
    if (!m_editor || !(m_editable & IntensityPart))
        return 0;
    IcmySpec record;
    record.values[IcmySpec::Intensity].rangeIndex = m_intensityRange;
    record.values[IcmySpec::Intensity].fraction = levelToFraction(level);
    return m_editor->setIcmyValues(record, false, false);
}

int IcmyEditor::setColourTemperature(std::uint8_t level)
{
    IcmySpec record = valueRecord();
    // The temperature alone: an intensity in the request, even one left
    // unset, would give fixtures that hold no level a level of 0.
    record.values[IcmySpec::Intensity].rangeIndex = -1;
    record.values[IcmySpec::ColourTemperature].fraction = levelToFraction(level);
    return send(record);
}

int IcmyEditor::setColour(const RGBData& colour)
{
    IcmySpec record = valueRecord();
    std::uint32_t rgb[3] = {colour.red, colour.green, colour.blue};
    if (m_editable & IntensityPart) {
        const std::uint32_t brightest = std::max({rgb[0], rgb[1], rgb[2]});
        // A level the selection shares stays as the user set it: the colour
        // card sets the colour, the intensity card the level. (A colour is
        // typed a digit at a time: a level that followed each digit's
        // brightness would be lost on the way to "255".) Off or mixed, the
        // colour's brightness is the level.
        std::uint32_t level = (brightest * 65536u + 128u) / 255u;
        if (brightest > 0 && m_intensity.hasValue() && m_intensity.value() > 0)
            level = std::uint32_t(levelToFraction(m_intensity.value()));
        record.values[IcmySpec::Intensity].fraction = std::int32_t(level);
        if (brightest > 0)
            for (std::uint32_t& channel : rgb)
                channel = std::min<std::uint32_t>(255u, (channel * 255u + brightest / 2u) / brightest);
    }
    for (int c = 0; c < 3; ++c)
        record.values[std::size_t(IcmySpec::Cyan + c)].fraction = levelToFraction(255u - rgb[c]);
    return send(record);
}

int IcmyEditor::clear()
{
    if (!m_editor)
        return 0;
    return m_editor->releaseFunctions({FunctionIntensity, FunctionCyan, FunctionMagenta, FunctionYellow,
                                       FunctionColourTemperature});
}
