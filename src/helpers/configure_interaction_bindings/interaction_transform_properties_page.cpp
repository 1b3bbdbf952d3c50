/*
 * Edits a transform through the working copy that the binding editor holds. The constructor fills
 * a stack with editing widgets and files them in a map under the address of their kind's metadata
 * record. Activation begins the edit, finds the widget for the copy's kind, hands it the editor
 * and brings it to the front. Leaving commits or discards the copy. The page itself stores no
 * transform values, just the widgets and the link that forwards the shown widget's validity.
 */
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/flip_bool_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_pair_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_raise_lower_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_threshold_transform_widget.h"
#include "helpers/configure_interaction_bindings/interaction_binding_waypoint_widget.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"
#include "helpers/configure_interaction_bindings/scene_advance_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_equality_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_lookup_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_number_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_pair_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_advance_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_equality_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_fraction_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_lookup_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_pair_transform_widget.h"
#include "helpers/helper_widget.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"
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
    // A stacked widget makes its first page current by itself, so the stack stays hidden until
    // onActivated() has found the widget that fits.
    m_stack->hide();
    // The stack has to exist by now, because it is passed as parent to the editors.
    createEditors();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_waypoints);
    column->addWidget(m_prompt);
    column->addWidget(m_stack, 1);
    // While the stack is visible its factor of 1 wins the spare height over this 0. When it is
    // hidden, the stretch takes that height instead and keeps the prompt at the top.
    column->addStretch(0);
}

InteractionTransformPropertiesPage::~InteractionTransformPropertiesPage() = default;

void InteractionTransformPropertiesPage::createEditors()
{
    registerEditor(FractionPairTransformDefinition::metaData, new FractionPairTransformWidget(m_stack));
    registerEditor(FractionRaiseLowerTransformDefinition::metaData, new FractionRaiseLowerTransformWidget(m_stack));
    registerEditor(FractionThresholdTransformDefinition::metaData, new FractionThresholdTransformWidget(m_stack));
    registerEditor(FlipBoolTransformDefinition::metaData, new FlipBoolTransformWidget(m_stack));
    // Widgets that work with particular scenes or tags also get the matching service; the others
    // need nothing but their parent. A new kind is added here with its record and its widget.
    const InteractionBindingsHelperServices& services = m_editor.services();
    registerEditor(SceneAdvanceTransformDefinition::metaData, new SceneAdvanceTransformWidget(m_stack));
    registerEditor(SceneEqualityTransformDefinition::metaData,
                   new SceneEqualityTransformWidget(services.scenes, m_stack));
    registerEditor(ScenePairTransformDefinition::metaData, new ScenePairTransformWidget(services.scenes, m_stack));
    registerEditor(TagAdvanceTransformDefinition::metaData, new TagAdvanceTransformWidget(m_stack));
    registerEditor(TagEqualityTransformDefinition::metaData, new TagEqualityTransformWidget(services.tags, m_stack));
    registerEditor(TagPairTransformDefinition::metaData, new TagPairTransformWidget(services.tags, m_stack));
    registerEditor(SceneLookupTransformDefinition::metaData, new SceneLookupTransformWidget(services.scenes, m_stack));
    registerEditor(TagLookupTransformDefinition::metaData, new TagLookupTransformWidget(services.tags, m_stack));
    registerEditor(SceneNumberTransformDefinition::metaData, new SceneNumberTransformWidget(services.scenes, m_stack));
    registerEditor(TagFractionTransformDefinition::metaData, new TagFractionTransformWidget(services.tags, m_stack));
}

void InteractionTransformPropertiesPage::registerEditor(const InteractionTransformMetaData& kind,
                                                        InteractionTransformPropertiesWidget* editor)
{
    // A null editor is ignored, so it cannot be used to remove an earlier registration.
    if (!editor)
        return;
    // The stack takes ownership of the widget; the map holds a plain pointer that does not keep it
    // alive.
    m_stack->addWidget(editor);
    // The key is the address of the record, so the record has to outlive the page, as a static
    // class member does.
    m_editors[&kind] = editor;
}

InteractionTransformPropertiesWidget*
InteractionTransformPropertiesPage::editorFor(const InteractionTransformMetaData& kind) const
{
    // Addresses are compared, not contents: a record with equal fields at another address finds
    // nothing.
    const auto found = m_editors.find(&kind);
    return found == m_editors.end() ? nullptr : found->second;
}

InteractionTransformPropertiesWidget* InteractionTransformPropertiesPage::editorForCopy() const
{
    const auto& copy = m_editor.editCopy();
    // Having no working copy gives the same null as a kind without a widget, so callers handle
    // both with one check.
    return copy ? editorFor(copy->getMetaData()) : nullptr;
}

void InteractionTransformPropertiesPage::retranslate()
{
    updatePrompt();
}

void InteractionTransformPropertiesPage::updatePrompt()
{
    // The prompt is read from the binding's own transform, not from the working copy. A binding
    // without a transform gets an empty prompt.
    const auto& transform = m_editor.binding().getTransform();
    m_prompt->setText(transform ? transform->getMetaData().getEditPrompt() : QString());
}

bool InteractionTransformPropertiesPage::isComplete() const
{
    // Without an editor for the kind there is nothing to complete.
    const InteractionTransformPropertiesWidget* editor = editorForCopy();
    return !editor || editor->isValid();
}

void InteractionTransformPropertiesPage::onActivated()
{
    // This comes first because both the lookup below and the widget's setEditor() rely on the
    // working copy.
    m_editor.beginTransformEdit();
    InteractionTransformPropertiesWidget* editor = editorForCopy();
    if (editor) {
        // Dropping the earlier link keeps a second activation from forwarding one change twice,
        // and keeps the previous kind's widget from speaking for the page. On the first activation
        // the link is empty and this does nothing.
        disconnect(m_validityLink);
        m_validityLink = connect(editor, &InteractionTransformPropertiesWidget::validityChanged, this,
                                 &HelperPage::validityChanged);
        // The widget takes in the values before it becomes current, so the stack does not come up
        // with those of an earlier edit.
        editor->setEditor(m_editor);
        m_stack->setCurrentWidget(editor);
    }
    m_stack->setVisible(editor != nullptr);
    updatePrompt();
    if (editor)
        setFocusProxy(editor);
}

bool InteractionTransformPropertiesPage::canLeave(HelperLeaveReason reason)
{
    // A widget not shown no longer speaks for the page, whatever follows.
    disconnect(m_validityLink);
    switch (reason) {
    case HelperLeaveReason::Finish:
        // The widgets have already written their changes into the working copy, so there is
        // nothing to collect from them before the commit.
        m_editor.commitTransformEdit();
        return true;
    case HelperLeaveReason::Cancel:
        m_editor.discardTransformEdit();
        return true;
    default:
        // For other reasons the answer is no, and the working copy is neither committed nor
        // discarded.
        return false;
    }
}
