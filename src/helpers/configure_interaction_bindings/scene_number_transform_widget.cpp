/*
 * Lets the user give numbers to the scenes of a space, by dialog or by typed digit. The scene
 * source feeds the filter, the filter feeds the number model, and the base class works on that
 * last model. setEditor repoints all of it at a new binding: first the filter, then the dialog's
 * range, then the transform.
 */
#include "helpers/configure_interaction_bindings/scene_number_transform_widget.h"

#include "appengine/services/application_identity.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/number_input_dialog.h"
#include "helpers/configure_interaction_bindings/scene_number_item_delegate.h"
#include "helpers/configure_interaction_bindings/scene_number_proxy_model.h"
#include "model/core/space.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "style/action_text.h"
#include "style/overlay_host_widget.h"
#include "style/vesko_subtitle_label.h"
#include "text_utils/text_utils.h"

SceneNumberTransformWidget::SceneNumberTransformWidget(SceneModel& scenes, QWidget* parent)
    : AssignedValueTransformWidget(parent)
{
    setObjectName(QStringLiteral("sceneNumberTransformWidget"));
    m_sceneFilter = new SceneFilterModel(this);
    m_sceneFilter->setSourceModel(&scenes);
    m_sceneFilter->setFilterKey(-1);
    m_numberModel = new SceneNumberProxyModel(this);
    // The number model sits on top of the filter, so numbers can be given just to the scenes the
    // filter lets through.
    m_numberModel->setSourceModel(m_sceneFilter);
    m_numberDialog = new NumberInputDialog(overlayHostWidget(this));
    m_numberDialog->setObjectName(QStringLiteral("sceneNumberDialog"));
    setUp(m_numberModel, new SceneNumberItemDelegate(this), m_numberDialog);
}

// The QPointer turns null if the host has already destroyed the dialog, and deleting null does
// nothing.
SceneNumberTransformWidget::~SceneNumberTransformWidget()
{
    // The dialog lives on the host, which may outlive this editor (or go
    // first, with the window both are in).
    delete m_numberDialog.data();
}

// Null once the host has destroyed the dialog.
NumberInputDialog* SceneNumberTransformWidget::numberDialog() const
{
    return m_numberDialog.data();
}

void SceneNumberTransformWidget::retranslate()
{
    promptLabel()->setText(tr("Assign a number to a project scene."));
    const QString product = VeskoIdentity::productName;
    setActionText(editAction(), tr("Edit"),
                  tr("Modify the DALI scene number associated with the selected %1 scenes").arg(product));
    setActionText(clearAction(), tr("Clear"), tr("Remove DALI scene assignment from selected %1 scenes").arg(product));
}

void SceneNumberTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    auto definition = std::dynamic_pointer_cast<SceneNumberTransformDefinition>(editor.editCopy());
    const InteractionPropertyKey& source = editor.binding().getSource();
    // A source that is not a space gives key -1, and the editor stays usable with the filter's
    // unrestricted list.
    m_sceneFilter->setFilterKey(source.providerArrayId == Space::_getArrayId() ? int(source.providerObjectId) : -1);
    // The range is read before the move below, which leaves this pointer empty. A transform of
    // another class gives null here, so the dialog keeps its earlier range while the model is left
    // without a transform.
    if (definition)
        m_numberDialog->setRange(definition->getMinNumber(), definition->getMaxNumber());
    m_numberModel->setTransform(std::move(definition));
    // Comes last because the model reset drops the selection in views, and the actions should
    // reflect the state after it.
    updateActions();
}

QString SceneNumberTransformWidget::objectName(std::uint32_t id) const
{
    return TextUtils::sceneName(id);
}

QString SceneNumberTransformWidget::oneObjectSubtitle(const QString& name) const
{
    return tr("Assign a number to %1.").arg(name);
}

QString SceneNumberTransformWidget::selectedObjectsSubtitle() const
{
    return tr("Assign a number to the selected scenes.");
}

// Gives the digit as an unsigned int, the same type the number model returns and compares.
QVariant SceneNumberTransformWidget::digitValue(int digit) const
{
    return QVariant(uint(digit));
}
