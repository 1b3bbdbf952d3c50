#include "editors/vesko_timeline_el_editor.h"

#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>

VeskoTimelineElEditor::VeskoTimelineElEditor(VeskoTimelineRowModel* model, const PresetTemplates::Library& library)
    : TimelineElEditor(model)
    , m_snapAction(new QAction(this))
    , m_elementEditor(std::make_unique<VeskoPresetTemplateElementEditor>(library))
{
    m_snapAction->setObjectName(QStringLiteral("snapAction"));
    m_snapAction->setCheckable(true);
    m_snapAction->setChecked(true);
    retranslate();
}

VeskoTimelineElEditor::~VeskoTimelineElEditor() = default;

bool VeskoTimelineElEditor::isSnapToPresetsEnabled() const
{
    return m_snapAction->isChecked();
}

void VeskoTimelineElEditor::retranslate()
{
    setActionText(m_snapAction, tr("Snap to presets"), tr("Snap to existing presets on the timeline"));
}

void VeskoTimelineElEditor::updateIcons()
{
    m_snapAction->setIcon(Icons::loadIcon(QStringLiteral("snap"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
}
