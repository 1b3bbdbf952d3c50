// Template fixtures: the composite model a fixture template describes, made
// from copies of its simple source model, and its place in the catalogue.

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_types.h"
#include "fixture_library/fixture_template_parameters.h"
#include "model/programming/fixture_model.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A patch point holds 512 channels and a template at most 256 patch points.
constexpr std::uint32_t MaxSpacing = 512;
constexpr std::uint64_t MaxPatchPoints = 256;
// 512 × 256 = 131072, the number of one-channel elements that would fill all patch points.
constexpr std::uint64_t MaxElements = MaxSpacing * MaxPatchPoints;

// The array is made by repeating one element with one patch point, so a source with more of
// either, or a DALI model, does not qualify.
bool isSingleElement(const FixtureModel& model)
{
    return model.getSpec().modelClass != FixtureModelSpec::ClassDali && model.getElements().size() == 1
        && model.getPatchMap().size() == 1;
}

} // namespace

// Works in two stages: all sizes are checked first, then the key is settled and the model filled.
// A refused template therefore uses up no number.
std::optional<FixtureModel> FixtureLibrary::buildTemplateModel(const FixtureTemplateParameters& parameters)
{
    const Entry* sourceEntry = getFixture(parameters.sourceKey);
    if (!sourceEntry || sourceEntry->definitions.empty())
        return std::nullopt;
    const FixtureModel& source = sourceEntry->lowest().model;
    if (!isSingleElement(source))
        return std::nullopt;
    // A template file is outside input: sizes that would divide by zero or
    // make an absurd model are refused before a number is claimed.
    const ArrayParameters& layout = parameters.layout;
    if (parameters.elementWidth == 0 || parameters.elementHeight == 0 || layout.getElementCount() == 0
        || layout.getElementCount() > MaxElements || layout.getColumns() == 0 || layout.getRows() == 0
        || parameters.patchMode == 2
        || ((parameters.patchMode == 0 || parameters.patchMode == 1) && parameters.elementsPerPoint == 0))
        return std::nullopt;

    // A copy, so the source model stays unchanged; it is adapted below and then repeated for the
    // cells of the layout.
    FixtureModelElement element = source.getElements().front();
    const std::uint32_t channels = element.getChannelCount(AllPatchPoints, true);
    // A negative spacing packs the elements without gaps. For 4 channels, -1 gives 4, 6 leaves two
    // spare channels, and 3 is refused because neighbours would overlap.
    const std::uint32_t spacing = parameters.spacing < 0 ? channels : static_cast<std::uint32_t>(parameters.spacing);
    if (spacing < channels || spacing == 0 || spacing > MaxSpacing)
        return std::nullopt;
    // Patch point 256 and beyond are no patch points (256 is the model's "no
    // patch point"), and one holds at most 512 channels.
    const std::uint32_t count = layout.getElementCount();
    if (parameters.patchMode == 0 || parameters.patchMode == 1) {
        // Capped at the element count, so a point is measured by what it really holds: 10 elements
        // at 1000 per point count as 10 on one point.
        const std::uint32_t perPoint = std::min(parameters.elementsPerPoint, count);
        // Rounds up: 100 elements at 32 per point need 131 / 32 = 4 points. At spacing 4 a full
        // point takes 128 channels, within the limit of 512.
        if ((std::uint64_t(count) + perPoint - 1) / perPoint > MaxPatchPoints
            || std::uint64_t(spacing) * perPoint > MaxSpacing)
            return std::nullopt;
    }

    FixtureModelKey key;
    // A template already known by its uuid keeps its key, so building it again does not turn it
    // into another model. Only project and template definitions lend their key, and a null uuid
    // identifies nothing.
    if (const Entry* earlier = getFixture(parameters.uuid); earlier && !parameters.uuid.isNull()) {
        for (const auto& [definitionSource, definition] : earlier->definitions) {
            if (definitionSource == FixtureLibraryTypes::SourceProject
                || definitionSource == FixtureLibraryTypes::SourceTemplates) {
                key = definition.model.getSpec().key;
                break;
            }
        }
    }
    if (!key.isValid()) {
        const std::uint32_t number = claimTemplateNumber(PoolSize);
        // A number at or beyond the pool size means that none could be claimed.
        if (number >= PoolSize)
            return std::nullopt;
        key = FixtureModelKey(TemplateManufacturerId, number, 0);
    }

    FixtureModel model;
    FixtureModelSpec& spec = model.getSpec();
    const FixtureModelSpec& sourceSpec = source.getSpec();
    spec.key = key;
    spec.uuid = parameters.uuid;
    spec.name = withoutLegacySuffix(parameters.name);
    spec.modelClass = sourceSpec.modelClass;
    spec.defaultDimmerCurve = sourceSpec.defaultDimmerCurve;
    spec.setElementDimensions(static_cast<std::uint16_t>(parameters.elementWidth & 0xFFFFu),
                              static_cast<std::uint16_t>(parameters.elementHeight & 0xFFFFu));
    spec.personality = 0;
    spec.fileTime = 0;
    for (const HueTable& table : source.getHueTables())
        model.addHueTable(table);

    // Replaces the source's patch point with one as wide as the spacing. The patch point itself
    // differs between copies and is set in the last loop.
    PatchPointData slot;
    slot.patchPoint = NoPatchPoint;
    slot.channelCount = static_cast<std::uint16_t>(spacing);
    element.patchPoints = {slot};
    if (parameters.patchMode == 0 || parameters.patchMode == 1) {
        // The same rounding up as in the check above, so 100 elements at 32 per point get the
        // names "Part 1" to "Part 4".
        const std::uint64_t points
            = (std::uint64_t(count) + parameters.elementsPerPoint - 1) / parameters.elementsPerPoint;
        for (std::uint32_t n = 0; n < points; ++n)
            model.setPatchGroupName(n, QCoreApplication::translate("FixtureLibrary", "Part %1").arg(n + 1));
    }
    // Fills the spare channels with constant zeros: 4 channels at spacing 6 add offsets 4 and 5.
    for (std::uint32_t offset = channels; offset < spacing; ++offset) {
        ConstChanInfo constant;
        constant.offset = static_cast<std::uint16_t>(offset);
        constant.value = 0;
        element.constantChannels.push_back(constant);
    }
    element.name = parameters.elementName.isEmpty() ? sourceSpec.displayName() : parameters.elementName;

    // Positions in units of one element, 16.16 fixed point.
    const auto factor = [](std::uint32_t size, std::uint32_t gap) {
        // Width 100 with gap 50 gives 150 × 65536 / 100 = 98304, which is 1.5 elements from one to
        // the next. The product is taken in 64 bits because it can exceed 32, and the size was
        // checked against zero above.
        return static_cast<std::uint32_t>((std::uint64_t(size) + gap) * 65536u / size);
    };
    const std::uint32_t xFactor = factor(parameters.elementWidth, parameters.gapHorizontal);
    const std::uint32_t yFactor = factor(parameters.elementHeight, parameters.gapVertical);
    spec.geometry.clear();
    // Visits the cells in the layout's own order. Point and element are added in the same pass, so
    // geometry point i belongs to element i.
    ArrayParameters::Walker cells(layout);
    for (std::uint32_t i = 0; i < count && cells.next(); ++i) {
        FixtureModelSpec::Point point;
        // With the factor 98304, column 2 lies at 196608, or 3.0 element widths.
        point.x = static_cast<std::int32_t>(cells.getColumn() * xFactor);
        point.y = static_cast<std::int32_t>(cells.getRow() * yFactor);
        spec.geometry.push_back(point);
        FixtureModelElement copy = element;
        copy.elementIndex = static_cast<std::uint16_t>(i);
        copy.patchPoints.front().patchPoint = parameters.getPatchPointTypeForElement(i);
        model.addElement(std::move(copy));
    }
    return model;
}

// Builds the model before it touches the definitions, so a template that is refused leaves them as
// they were.
bool FixtureLibrary::addTemplate(const FixtureTemplateParameters& parameters, const QString& path)
{
    const std::optional<FixtureModel> model = buildTemplateModel(parameters);
    if (!model)
        return false;
    const Entry* entry = getFixture(parameters.uuid);
    // Becomes the first source in the entry that is not the project; -1 stands for none, which
    // leads to adding a definition.
    int lowestLibrarySource = -1;
    if (entry) {
        for (const auto& [source, definition] : entry->definitions) {
            if (source != FixtureLibraryTypes::SourceProject) {
                lowestLibrarySource = source;
                break;
            }
        }
    }
    // An existing definition is replaced only if the template source is the one found above; in
    // other cases the model is added as a further definition.
    if (lowestLibrarySource == FixtureLibraryTypes::SourceTemplates) {
        if (!updateDefinition(*model, FixtureLibraryTypes::SourceTemplates, path))
            return false;
    } else {
        addDefinition(*model, FixtureLibraryTypes::SourceTemplates, path);
    }
    // Definition pointers from getLowestDefinitions end with a change of the catalogue, so the
    // tree is refreshed after the change and before anyone reads it again.
    m_model->refresh();
    return true;
}
