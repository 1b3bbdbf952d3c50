#pragma once

// A preset-template editor for the property editors' tests: it answers the
// values it holds and records every write, keeping it as a template would
// answer it (times as unsigned milliseconds).

#include "editor/abstract_preset_template_editor.h"
#include "programming/presets/preset_template_values.h"

#include <QVariant>

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace AppTest {

class RecordingPresetEditor : public PresetTemplates::AbstractEditor
{
public:
    void setPresetTemplateId(PresetTemplates::PresetTemplateId id) override { setCurrentPresetTemplateId(id); }
    QVariant value(const PresetTemplates::PropertyKey& key) const override
    {
        const auto found = values.find(key.mergeId());
        return found == values.end() ? QVariant() : found->second;
    }
    bool setValue(const PresetTemplates::PropertyKey& key, const QVariant& value) override
    {
        writes.emplace_back(key, value);
        if (value.metaType() == QMetaType::fromType<std::chrono::milliseconds>())
            values[key.mergeId()] = unsigned(value.value<std::chrono::milliseconds>().count());
        else
            values[key.mergeId()] = value;
        return true;
    }
    std::vector<PresetTemplates::Property> properties() const override { return descriptions; }
    void randomise() override {}
    void resetToDefaults() override {}

    void hold(PresetTemplates::PropertyKind kind, const QVariant& value, std::uint16_t index = 0)
    {
        values[PresetTemplates::PropertyKey{kind, index}.mergeId()] = value;
    }

    std::map<std::uint32_t, QVariant> values;
    std::vector<std::pair<PresetTemplates::PropertyKey, QVariant>> writes;
    std::vector<PresetTemplates::Property> descriptions;
};

} // namespace AppTest
