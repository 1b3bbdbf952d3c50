#pragma once

// The preset editing face over the elements selected in a timeline element
// editor: the preset they share (none when they differ), its property list
// and values, and every change (choose a preset, set one property, reset to
// defaults, randomise) made as one undoable modification of all selected
// elements through the element editor's modification hook. One live template
// object is kept per selected element. The application's subclass decides
// which presets suit which rows.

#include "editor/abstract_preset_template_editor.h"
#include "editor/timeline_el_editor.h"
#include "pellin_core/id_set.h"
#include "programming/presets/abstract_preset_template.h"

#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace PresetTemplates {

class Library;

class ElementEditor : public AbstractEditor
{
    Q_OBJECT

public:
    // The merge keys of property edits lie from here up, clear of the keys
    // an element editor reserves for its own kinds of edit (which stay below).
    static constexpr std::int32_t PropertyMergeKeyBase = TimelineElEditor::ReservedMergeKeyLimit;

    // Neither is owned; both outlive the editor. Both actions start hidden.
    ElementEditor(const Library& library, TimelineElEditor* elements, QObject* parent = nullptr);
    ~ElementEditor() override;

    // Successive edits of one property merge by this key; -1 (merging with
    // nothing) for a kind beyond the key space.
    static std::int32_t propertyMergeKey(const PropertyKey& key);

    // The actions show only while the element editor has a timeline.
    void onTimelineChanged();
    // Drops the templates of elements no longer selected and shows the new
    // selection's preset.
    void onSelectionChanged();
    // Elements that changed their preset lose their template object; the
    // values are read again when a selected element is among them.
    void onElementsChanged(const Pellin::Bitvector& elementIds);

    // The element type the template produces; -1 for one the library lacks.
    std::int32_t templateElementType(PresetTemplateId id) const;
    // Null for a template the library lacks.
    QUuid templateUuid(PresetTemplateId id) const;

    // Switches every selected element that may take it to the template,
    // with the values it had before when one element is switched back.
    void setPresetTemplateId(PresetTemplateId id) override;
    QVariant value(const PropertyKey& key) const override;
    bool setValue(const PropertyKey& key, const QVariant& value) override;
    std::vector<Property> properties() const override;
    void randomise() override;
    void resetToDefaults() override;

    virtual bool canApplyToRow(PresetTemplateId id, std::uint64_t rowKey) const;
    // None here: the application decides by the element's rows.
    virtual bool canApplyToElement(PresetTemplateId id, const TimelineEl& element) const;

    // The shared preset and the values of the selection, read again.
    void refresh();
    std::size_t cachedTemplateCount() const { return m_cache.size(); }

private:
    struct CacheEntry
    {
        PresetTemplateId id = NoTemplate;
        std::unique_ptr<AbstractPresetTemplate> object;
    };

    // The element's entry, made when a selection changed without a refresh.
    CacheEntry& entryFor(std::uint32_t index, const TimelineEl& element);
    // Templates that show values the record keeps only in another form (a
    // step time beside the loop time, a fade share) work them out from the
    // element; without this they show and write back zeros.
    static void derive(CacheEntry& entry, const TimelineEl& element);
    // One undoable modification of the selection; the editor's own
    // refreshes while it runs keep the template objects.
    bool modify(const QString& text, int mergeKey,
                const std::function<void(std::uint32_t, TimelineEl&)>& modifier);

    const Library& m_library;
    TimelineElEditor* m_elements;
    std::map<std::uint32_t, CacheEntry> m_cache;
    bool m_busy = false;
};

} // namespace PresetTemplates
