#pragma once

// The preset template the timeline element painter paints with and its
// parameter values, edited in the painter panel. Switching to another
// template keeps the values of the one left, so switching back restores them
// while the painting mode lasts. The template is also remembered by its QUuid,
// so that it can be chosen again by identity when a project opens and noticed
// when the media clip or scene behind it is deleted.

#include "editor/abstract_preset_template_editor.h"
#include "model/programming/timeline_el.h"

#include <QUuid>

#include <memory>

namespace PresetTemplates {
class AbstractPresetTemplate;
class Library;
} // namespace PresetTemplates

class TimelineElementPainterParameters : public PresetTemplates::AbstractEditor
{
    Q_OBJECT

public:
    // The library is not owned and outlives the parameters. No template yet;
    // the remembered one is the library's default.
    explicit TimelineElementPainterParameters(const PresetTemplates::Library& library, QObject* parent = nullptr);
    ~TimelineElementPainterParameters() override;

    // An id the library does not hold selects no template.
    void setPresetTemplateId(PresetTemplates::PresetTemplateId id) override;
    QVariant value(const PresetTemplates::PropertyKey& key) const override;
    bool setValue(const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    std::vector<PresetTemplates::Property> properties() const override;
    void randomise() override;
    void resetToDefaults() override;

    // The parameter values, tagged with the template's element type (no type
    // without a template).
    const TimelineEl& values() const { return m_values; }
    const QUuid& rememberedUuid() const { return m_uuid; }
    void setRememberedUuid(const QUuid& uuid) { m_uuid = uuid; }
    // Selects the template of the QUuid (none when the library has no id for
    // it) and remembers the QUuid.
    void selectByUuid(const QUuid& uuid);
    // The values kept for other templates are dropped; the current ones stay.
    void forgetSavedValues() { forgetRememberedParameters(); }

private:
    const PresetTemplates::Library& m_library;
    TimelineEl m_values;
    std::unique_ptr<PresetTemplates::AbstractPresetTemplate> m_template;
    QUuid m_uuid;
};
