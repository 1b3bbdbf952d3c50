/*
 * Condenses the page templates and option bits of the selected keys into one small table of
 * summaries and turns edits into undoable commands. setSelection stores the keys and refresh
 * rebuilds the table from the templates, then announces each value; value() and flags() only read
 * what was gathered. setValue goes the other way: it pushes a command on the undo stack and
 * refreshes afterwards. A pageTemplatesChanged signal refreshes as well, so changes made to the
 * templates from elsewhere show up here.
 */
#include "helpers/configure_touch_station/fixture_page_property_model.h"

#include "commands/generic_command.h"

#include <QUndoStack>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Rows of m_summaries are indexed up to this count, so the array's first dimension in the header
// has to keep pace with it.
constexpr int TemplateCount = static_cast<int>(Touch::PageTemplateType::FixtureTemplatesEnd);

// Bit 1 is slot 1, bit 2 slot 2; any other bit has no slot.
int optionSlot(std::uint32_t option)
{
    return option == 1 ? 1 : option == 2 ? 2 : -1;
}

bool isGroupPage(Touch::PageTemplateType type)
{
    return type == Touch::PageTemplateType::IntensityOverride
        || type == Touch::PageTemplateType::ColourTemperatureOverride
        || type == Touch::PageTemplateType::ColourOverride;
}

} // namespace

void FixturePagePropertyModel::Summary::merge(bool v)
{
    // Moves only from None to Uniform to Mixed. For true, false, true the second call gives Mixed
    // and the third changes nothing. In Mixed, value still holds the first input, so readers must
    // check state first.
    if (state == State::None) {
        value = v;
        state = State::Uniform;
    } else if (state == State::Uniform && value != v) {
        state = State::Mixed;
    }
}

FixturePagePropertyModel::FixturePagePropertyModel(ActiveFixturePageTemplates& templates, QUndoStack& undoStack,
                                                   QObject* parent)
    : AbstractPropertyModel(parent)
    , m_templates(templates)
    , m_stack(undoStack)
{
    // Listeners get the ids in this order, each page directly followed by its options. Type 3
    // gives 3, 65539 and 131075.
    for (int t = 0; t < TemplateCount; ++t) {
        const auto type = static_cast<Touch::PageTemplateType>(t);
        m_ids.push_back(propertyId(type));
        m_ids.push_back(propertyId(type, 1));
        m_ids.push_back(propertyId(type, 2));
    }
    connect(&templates, &ActiveFixturePageTemplates::pageTemplatesChanged, this, &FixturePagePropertyModel::refresh);
    refresh();
}

FixturePagePropertyModel::~FixturePagePropertyModel() = default;

unsigned FixturePagePropertyModel::propertyId(Touch::PageTemplateType type, std::optional<std::uint32_t> option)
{
    // Type 2 with option 1 becomes 2 | 65536 = 65538. The type must fit in the low 8 bits, which
    // is all decodePropertyId reads back, and an option of 0 gives the same id as the page itself.
    return static_cast<unsigned>(type) | (option ? (*option << 16) : 0u);
}

std::pair<Touch::PageTemplateType, std::optional<std::uint32_t>> FixturePagePropertyModel::decodePropertyId(unsigned id)
{
    const auto type = static_cast<Touch::PageTemplateType>(id & 0xFFu);
    if (id > 0xFFFFu)
        return {type, id >> 16};
    return {type, std::nullopt};
}

void FixturePagePropertyModel::setSelection(const ActiveFixturePageTemplates::Keys& keys)
{
    m_keys = keys;
    // Must be current before refresh() runs, because a listener may ask for flags() while it
    // handles a value change.
    m_hasGroup = std::any_of(keys.begin(), keys.end(), [](const Touch::FixturePageKey& k) { return k.kind == 1; });
    refresh();
    // The flags depend on whether a group is selected, which refresh() does not announce.
    for (const unsigned id : m_ids)
        notifyFlagsChanged(id);
}

void FixturePagePropertyModel::refresh()
{
    // merge() never steps back towards None, so results of the previous selection would otherwise
    // leak into the new one.
    for (auto& row : m_summaries)
        for (Summary& summary : row)
            summary = Summary{};
    for (const Touch::FixturePageKey& key : m_keys) {
        const auto active = m_templates.activePageTemplates(key);
        const auto options = m_templates.pageTemplateOptionMap(key);
        for (int t = 0; t < TemplateCount; ++t) {
            const auto type = static_cast<Touch::PageTemplateType>(t);
            m_summaries[t][0].merge(active.count(type) != 0);
            // at() relies on the map having an entry for the type even when none of its option
            // bits is set.
            const std::uint32_t bits = options.at(type);
            m_summaries[t][1].merge((bits & 1u) != 0);
            m_summaries[t][2].merge((bits & 2u) != 0);
        }
    }
    // Sent only once the whole table is filled, since a listener may read other properties than
    // the one announced.
    for (const unsigned id : m_ids)
        notifyValueChanged(id);
}

const FixturePagePropertyModel::Summary* FixturePagePropertyModel::summaryOf(unsigned propertyId) const
{
    const auto [type, option] = decodePropertyId(propertyId);
    const int t = static_cast<int>(type);
    if (t >= TemplateCount)
        return nullptr;
    if (!option)
        return &m_summaries[t][0];
    const int slot = optionSlot(*option);
    return slot < 0 ? nullptr : &m_summaries[t][slot];
}

QVariant FixturePagePropertyModel::value(unsigned propertyId) const
{
    const Summary* summary = summaryOf(propertyId);
    // No selection and disagreeing keys look the same to the caller: an invalid QVariant.
    if (!summary || summary->state != State::Uniform)
        return {};
    return summary->value;
}

bool FixturePagePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    // An id that names no page or option of the list sets nothing.
    if (!summaryOf(propertyId) || m_keys.isEmpty())
        return false;
    const auto [type, option] = decodePropertyId(propertyId);
    if (option)
        commitPageTemplateOptionActiveForSelection(type, *option, value.toBool());
    else
        commitPageTemplateActiveForSelection(type, value.toBool());
    refresh();
    return true;
}

AbstractPropertyModel::Flags FixturePagePropertyModel::flags(unsigned propertyId) const
{
    if (!m_hasGroup)
        return Enabled | Visible;
    // With a group among the keys, the other pages and all options stay visible but cannot be
    // edited, even if spaces are selected too.
    const auto [type, option] = decodePropertyId(propertyId);
    return (!option && isGroupPage(type)) ? (Enabled | Visible) : Flags(Visible);
}

void FixturePagePropertyModel::commitPageTemplateActiveForSelection(Touch::PageTemplateType type, bool active)
{
    // The command outlives the current selection, so it works on its own copy of the keys. The
    // earlier states must be read before push(), which calls redo at once.
    const ActiveFixturePageTemplates::Keys keys = m_keys;
    std::map<Touch::FixturePageKey, bool> before;
    for (const Touch::FixturePageKey& key : keys)
        before[key] = m_templates.activePageTemplates(key).count(type) != 0;
    // The command captures the templates and not this model, so it is the templates that must live
    // as long as the commands on the stack.
    ActiveFixturePageTemplates* templates = &m_templates;
    m_stack.push(new GenericCommand(
        active ? tr("Enable page") : tr("Disable page"),
        [templates, keys, type, active] { templates->setPageTemplateActive(keys, type, active); },
        [templates, before, type] {
            // Restored key by key, because the keys may have differed: with A on and B off,
            // undoing "Enable page" leaves A on and B off again.
            for (const auto& [key, was] : before)
                templates->setPageTemplateActive(key, type, was);
        }));
}

void FixturePagePropertyModel::commitPageTemplateOptionActiveForSelection(Touch::PageTemplateType type,
                                                                          std::uint32_t option, bool active)
{
    const ActiveFixturePageTemplates::Keys keys = m_keys;
    std::map<Touch::FixturePageKey, bool> before;
    // Only the bit in question is remembered. Stored bits 3 with option 2 give 3 & 2 = 2, so true,
    // and undo leaves the other bit alone.
    for (const Touch::FixturePageKey& key : keys)
        before[key] = (m_templates.pageTemplateOptionMap(key).at(type) & option) != 0;
    ActiveFixturePageTemplates* templates = &m_templates;
    m_stack.push(new GenericCommand(
        active ? tr("Enable page option") : tr("Disable page option"),
        [templates, keys, type, option, active] {
            templates->setPageTemplateOptionActive(keys, type, option, active);
        },
        [templates, before, type, option] {
            for (const auto& [key, was] : before)
                templates->setPageTemplateOptionActive(key, type, option, was);
        }));
}
