/*
 * Pairs the current template object with one element of values, which the template reads, fills
 * and changes; without a template, edits do nothing and reads come back empty. Each switch goes
 * through setPresetTemplateId, which saves the old values, swaps the template, restores or
 * initialises the values, and announces them last.
 */
#include "plan/timeline_element_painter_parameters.h"

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/preset_library.h"

TimelineElementPainterParameters::TimelineElementPainterParameters(const PresetTemplates::Library& library,
                                                                   QObject* parent)
    : PresetTemplates::AbstractEditor(parent)
    , m_library(library)
    , m_uuid(library.defaultTemplateUuid())
{
}

TimelineElementPainterParameters::~TimelineElementPainterParameters() = default;

void TimelineElementPainterParameters::setPresetTemplateId(PresetTemplates::PresetTemplateId id)
{
    // The template is created before anything changes: an id that yields none counts as
    // NoTemplate, and if that is already current the call ends without effect.
    auto created = id == NoTemplate ? nullptr : m_library.createTemplate(id);
    const PresetTemplates::PresetTemplateId effective = created ? id : NoTemplate;
    if (effective == presetTemplateId())
        return;
    // Must come before the swap, while presetTemplateId() still names the template these values
    // belong to.
    if (m_template)
        rememberParameters(presetTemplateId(), m_values);
    m_template = std::move(created);
    if (m_template) {
        m_uuid = m_template->getUuid();
        if (const TimelineEl* kept = rememberedParameters(effective)) {
            m_values.assignParameters(*kept);
            // The new template object has not seen these values yet.
            m_template->updateDerived(m_values);
        } else
            m_template->initialiseElement(m_values);
    } else {
        m_values.clearParameters();
    }
    // The id moves on only now, when the values already fit the new template.
    setCurrentPresetTemplateId(effective);
    emit propertyValuesChanged();
}

QVariant TimelineElementPainterParameters::value(const PresetTemplates::PropertyKey& key) const
{
    return m_template ? m_template->getValue(m_values, key) : QVariant();
}

bool TimelineElementPainterParameters::setValue(const PresetTemplates::PropertyKey& key, const QVariant& value)
{
    if (!m_template)
        return false;
    m_template->setValue(m_values, key, value);
    return true;
}

std::vector<PresetTemplates::Property> TimelineElementPainterParameters::properties() const
{
    return m_template ? m_template->getProperties() : std::vector<PresetTemplates::Property>();
}

void TimelineElementPainterParameters::randomise()
{
    if (!m_template)
        return;
    m_template->randomise(m_values);
    emit propertyValuesChanged();
}

void TimelineElementPainterParameters::resetToDefaults()
{
    if (!m_template)
        return;
    m_template->initialiseElement(m_values);
    emit propertyValuesChanged();
}

void TimelineElementPainterParameters::selectByUuid(const QUuid& uuid)
{
    setPresetTemplateId(m_library.findTypeByUuid(uuid));
    // A QUuid without a template selects none, but it is still remembered and can be looked up
    // again later.
    m_uuid = uuid;
}
