#pragma once

// The editing face of a preset template's parameters: the current template
// id, its property list, the values of one property, and the reset and
// randomise actions. The panels read and change parameters through it
// without knowing where they live (the selected timeline elements, or the
// timeline element painter's own values). Values a template had are kept per
// template id, so that switching back restores them.

#include "model/programming/timeline_el.h"
#include "programming/presets/preset_template_property.h"

#include <QObject>
#include <QVariant>

#include <cstdint>
#include <map>
#include <vector>

class QAction;

namespace PresetTemplates {

using PresetTemplateId = std::uint16_t;

class AbstractEditor : public QObject
{
    Q_OBJECT

public:
    static constexpr PresetTemplateId NoTemplate = 0xFFFF;

    explicit AbstractEditor(QObject* parent = nullptr);
    ~AbstractEditor() override;

    PresetTemplateId presetTemplateId() const { return m_id; }
    const std::vector<Property>& propertyList() const { return m_properties; }
    // Disabled while there is no template.
    QAction* resetAction() const { return m_resetAction; }
    QAction* randomiseAction() const { return m_randomiseAction; }

    virtual void setPresetTemplateId(PresetTemplateId id) = 0;
    // A null value without a template.
    virtual QVariant value(const PropertyKey& key) const = 0;
    virtual bool setValue(const PropertyKey& key, const QVariant& value) = 0;
    virtual std::vector<Property> properties() const = 0;
    virtual void randomise() = 0;
    virtual void resetToDefaults() = 0;

signals:
    void presetTemplateIdChanged(PresetTemplates::PresetTemplateId id);
    void propertiesChanged();
    void propertyValuesChanged();

protected:
    // The same id does nothing; otherwise stores it, reloads the property
    // list, enables the actions when there is a template and tells.
    void setCurrentPresetTemplateId(PresetTemplateId id);
    // Stores a copy under the id, replacing an earlier one; the stored copy.
    TimelineEl& rememberParameters(PresetTemplateId id, const TimelineEl& parameters);
    // Null when nothing is kept for the id.
    const TimelineEl* rememberedParameters(PresetTemplateId id) const;
    void forgetRememberedParameters() { m_remembered.clear(); }

private:
    PresetTemplateId m_id = NoTemplate;
    std::vector<Property> m_properties;
    std::map<PresetTemplateId, TimelineEl> m_remembered;
    QAction* m_resetAction;
    QAction* m_randomiseAction;
};

} // namespace PresetTemplates
