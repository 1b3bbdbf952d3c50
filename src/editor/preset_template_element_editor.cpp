/*
 * Applies preset choices, property edits, resets and randomising to the selected timeline
 * elements, and reports their common preset and the first one's values. A cache keeps one template
 * object per element index; refresh() fills it and works out the common preset, on which
 * properties() and value() then rely. Edits go through modify() to the element editor, and
 * onElementsChanged drops templates that no longer match. The on...Changed methods have to be
 * called from outside, as no signal is connected here.
 */
#include "editor/preset_template_element_editor.h"

#include "editor/timeline_el_editor.h"
#include "model/programming/timeline_el.h"
#include "programming/presets/preset_library.h"

#include <QAction>

namespace PresetTemplates {

ElementEditor::ElementEditor(const Library& library, TimelineElEditor* elements, QObject* parent)
    : AbstractEditor(parent)
    , m_library(library)
    , m_elements(elements)
{
    resetAction()->setVisible(false);
    randomiseAction()->setVisible(false);
}

ElementEditor::~ElementEditor() = default;

// Leaves room for 65536 indexes per kind: kind 2 with index 3 gives PropertyMergeKeyBase + 131075.
// The sum is made in 64 bits so that a result above INT32_MAX is noticed and becomes -1 instead of
// wrapping into another key.
std::int32_t ElementEditor::propertyMergeKey(const PropertyKey& key)
{
    const auto kind = std::int64_t(key.kind);
    const std::int64_t merged = PropertyMergeKeyBase + kind * 65536 + key.index;
    return merged > INT32_MAX ? -1 : std::int32_t(merged);
}

void ElementEditor::onTimelineChanged()
{
    const bool shown = m_elements->timelineId() != -1;
    resetAction()->setVisible(shown);
    randomiseAction()->setVisible(shown);
}

void ElementEditor::onSelectionChanged()
{
    // Pruning comes before the refresh because properties() lets the first cache entry stand for
    // the selection, so no entry of a deselected element may stay.
    for (auto it = m_cache.begin(); it != m_cache.end();)
        it = m_elements->isSelected(it->first) ? std::next(it) : m_cache.erase(it);
    m_busy = true;
    refresh();
    m_busy = false;
    resetAction()->setEnabled(presetTemplateId() != NoTemplate);
    randomiseAction()->setEnabled(presetTemplateId() != NoTemplate);
}

void ElementEditor::onElementsChanged(const Pellin::Bitvector& elementIds)
{
    bool touched = false;
    const auto& timeline = m_elements->rowModel()->timeline();
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        const std::uint32_t index = it->first;
        // Tested before the erase below, so that an element whose template is dropped still causes
        // the refresh that makes a new one.
        touched = touched || (index < elementIds.size() && elementIds.test(index));
        // Without a timeline each lookup gives null, which empties the whole cache.
        const TimelineFragment* fragment = timeline ? timeline->findFragment(index) : nullptr;
        if (!fragment || fragment->getTimelineEl().getPresetTemplateKey() != it->second.id)
            it = m_cache.erase(it);
        else
            ++it;
    }
    if (touched)
        refresh();
}

std::int32_t ElementEditor::templateElementType(PresetTemplateId id) const
{
    const int index = m_library.indexOfType(id);
    if (index < 0)
        return -1;
    const auto& entry = m_library.entries()[std::size_t(index)];
    // An entry without a factory also gives -1, although the library knows its id.
    return entry.factory ? std::int32_t(entry.factory->getElementType()) : -1;
}

QUuid ElementEditor::templateUuid(PresetTemplateId id) const
{
    const int index = m_library.indexOfType(id);
    return index < 0 ? QUuid() : m_library.entries()[std::size_t(index)].uuid;
}

// An entry is stored even if it holds no template object, so callers test object before using it.
// The returned reference stays valid while entries for other elements are added, as the cache is a
// std::map.
ElementEditor::CacheEntry& ElementEditor::entryFor(std::uint32_t index, const TimelineEl& element)
{
    auto found = m_cache.find(index);
    if (found == m_cache.end()) {
        CacheEntry entry;
        entry.id = element.getPresetTemplateKey();
        entry.object = m_library.createTemplate(entry.id);
        derive(entry, element);
        found = m_cache.emplace(index, std::move(entry)).first;
    }
    return found->second;
}

void ElementEditor::derive(CacheEntry& entry, const TimelineEl& element)
{
    if (!entry.object)
        return;
    // The template is handed a copy, so whatever it writes to the element while deriving never
    // reaches the timeline's record.
    TimelineEl reading = element;
    entry.object->updateDerived(reading);
}

// Once two presets differ, the result stays NoTemplate: for presets A, B, A the third is compared
// with NoTemplate, differs and sets it again. The first flag is needed because NoTemplate alone
// cannot tell "nothing seen yet" from "they differ". An empty selection also ends as NoTemplate,
// and the signal is still sent.
void ElementEditor::refresh()
{
    bool first = true;
    PresetTemplateId common = NoTemplate;
    for (const auto& [index, element] : m_elements->selectedElements()) {
        const PresetTemplateId id = element.getPresetTemplateKey();
        if (first)
            common = id;
        else if (id != common)
            common = NoTemplate;
        first = false;
        // The record may have changed since the entry was made (an undo, an
        // edit elsewhere): what the template works out from it is read again.
        derive(entryFor(index, element), element);
    }
    setCurrentPresetTemplateId(common);
    emit propertyValuesChanged();
}

std::vector<Property> ElementEditor::properties() const
{
    if (presetTemplateId() == NoTemplate || m_cache.empty() || !m_cache.begin()->second.object)
        return {};
    // The cache is ordered by element index, so the lowest one answers for all; that is enough
    // because they share the preset.
    return m_cache.begin()->second.object->getProperties();
}

// Answers from the selected element with the lowest index; different values on the others are not
// reported. An invalid QVariant means that nothing is selected or that this element has no
// template object.
QVariant ElementEditor::value(const PropertyKey& key) const
{
    for (const auto& [index, element] : m_elements->selectedElements()) {
        const auto found = m_cache.find(index);
        if (found == m_cache.end() || !found->second.object)
            return {};
        return found->second.object->getValue(element, key);
    }
    return {};
}

bool ElementEditor::modify(const QString& text, int mergeKey,
                           const std::function<void(std::uint32_t, TimelineEl&)>& modifier)
{
    m_busy = true;
    const bool changed = m_elements->modifySelectedElements(text, modifier, mergeKey);
    m_busy = false;
    return changed;
}

void ElementEditor::setPresetTemplateId(PresetTemplateId id)
{
    if (id == NoTemplate)
        return;
    // Only a single element's switch is remembered: its values come back
    // when it is switched back to its present template later.
    const TimelineEl* single = nullptr;
    std::uint32_t count = 0;
    const auto selected = m_elements->selectedElements();
    for (const auto& [index, element] : selected) {
        (void)index;
        if (++count > 1)
            break;
        single = &element;
    }
    // Has to come before the modification, which overwrites the parameters being kept.
    if (count == 1)
        rememberParameters(single->getPresetTemplateKey(), *single);
    modify(tr("Set preset"), -1, [this, id](std::uint32_t index, TimelineEl& element) {
        if (!canApplyToElement(id, element))
            return;
        CacheEntry& entry = entryFor(index, element);
        // The entry keeps the element's former id, so the change report
        // drops and rebuilds it.
        if (id != element.getPresetTemplateKey())
            entry.object = m_library.createTemplate(id);
        // Remembered parameters take precedence over the template's initial values.
        if (const TimelineEl* remembered = rememberedParameters(id))
            element.assignParameters(*remembered);
        else if (entry.object)
            entry.object->initialiseElement(element);
    });
}

bool ElementEditor::setValue(const PropertyKey& key, const QVariant& value)
{
    const QString text = tr("Set %1").arg(propertyKindLabel(std::uint16_t(key.kind)));
    return modify(text, propertyMergeKey(key), [this, key, value](std::uint32_t index, TimelineEl& element) {
        CacheEntry& entry = entryFor(index, element);
        if (entry.object)
            entry.object->setValue(element, key, value);
    });
}

void ElementEditor::resetToDefaults()
{
    // Shares initialiseElement with a switch to a preset that has no remembered parameters; the
    // key -1 keeps each reset a separate undo step.
    modify(tr("Reset preset to defaults"), -1, [this](std::uint32_t index, TimelineEl& element) {
        CacheEntry& entry = entryFor(index, element);
        if (entry.object)
            entry.object->initialiseElement(element);
    });
}

void ElementEditor::randomise()
{
    modify(tr("Randomise preset parameters"), -1, [this](std::uint32_t index, TimelineEl& element) {
        CacheEntry& entry = entryFor(index, element);
        if (entry.object)
            entry.object->randomise(element);
    });
}

bool ElementEditor::canApplyToRow(PresetTemplateId, std::uint64_t) const
{
    return true;
}

// With this answer the modifier in setPresetTemplateId skips each element, so switching presets
// takes effect only in a subclass that overrides it.
bool ElementEditor::canApplyToElement(PresetTemplateId, const TimelineEl&) const
{
    return false;
}

} // namespace PresetTemplates
