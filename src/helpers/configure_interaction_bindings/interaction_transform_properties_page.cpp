#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/interaction_binding_waypoint_widget.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "style/vesko_title_label.h"

#include <QStackedWidget>
#include <QVBoxLayout>

InteractionTransformPropertiesPage::InteractionTransformPropertiesPage(HelperWidget& helper,
                                                                       InteractionBindingEditor& editor)
    : HelperPage(helper)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("interactionTransformPropertiesPage"));
    m_waypoints = new InteractionBindingWaypointWidget(editor, this);
    m_waypoints->setCurrentWaypoint(InteractionBindingWaypointWidget::Properties);
    m_prompt = new VeskoTitleLabel(this);
    m_prompt->setObjectName(QStringLiteral("transformPrompt"));
    m_stack = new QStackedWidget(this);
    m_stack->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_waypoints);
    column->addWidget(m_prompt);
    column->addWidget(m_stack, 1);
    column->addStretch(0);
}

InteractionTransformPropertiesPage::~InteractionTransformPropertiesPage() = default;

void InteractionTransformPropertiesPage::registerEditor(const InteractionTransformMetaData& kind, QWidget* editor)
{
    if (!editor)
        return;
    m_stack->addWidget(editor);
    m_editors[&kind] = editor;
}

QWidget* InteractionTransformPropertiesPage::editorForCopy() const
{
    const auto& copy = m_editor.editCopy();
    if (!copy)
        return nullptr;
    const auto found = m_editors.find(&copy->getMetaData());
    return found == m_editors.end() ? nullptr : found->second;
}

void InteractionTransformPropertiesPage::retranslate()
{
    updatePrompt();
}

void InteractionTransformPropertiesPage::updatePrompt()
{
    const auto& transform = m_editor.binding().getTransform();
    m_prompt->setText(transform ? transform->getMetaData().getEditPrompt() : QString());
}

bool InteractionTransformPropertiesPage::isComplete() const
{
    // Without an editor for the kind there is nothing to complete.
    return true;
}

void InteractionTransformPropertiesPage::onActivated()
{
    m_editor.beginTransformEdit();
    QWidget* editor = editorForCopy();
    if (editor)
        m_stack->setCurrentWidget(editor);
    m_stack->setVisible(editor != nullptr);
    updatePrompt();
    if (editor)
        setFocusProxy(editor);
}

bool InteractionTransformPropertiesPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Finish:
        m_editor.commitTransformEdit();
        return true;
    case HelperLeaveReason::Cancel:
        m_editor.discardTransformEdit();
        return true;
    default:
        return false;
    }
}
