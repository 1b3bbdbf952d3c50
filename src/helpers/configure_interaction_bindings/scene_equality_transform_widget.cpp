/*
 * Connects one combo box to the scene that the edited transform compares against. setEditor takes
 * the definition from the editor's copy, narrows the filter to the source space and shows the
 * stored scene. From then on a choice by the user goes through onActivated straight into that
 * definition, which is shared with the editor's copy.
 */
#include "helpers/configure_interaction_bindings/scene_equality_transform_widget.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "model/core/space.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "pellin_widgets/models/archive_object_model.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

SceneEqualityTransformWidget::SceneEqualityTransformWidget(SceneModel& scenes, QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
    setObjectName(QStringLiteral("sceneEqualityTransformWidget"));
    m_sceneFilter = new SceneFilterModel(this);
    m_sceneFilter->setSourceModel(&scenes);
    // The key -1 stands for no space and holds until setEditor supplies one.
    m_sceneFilter->setFilterKey(-1);
    m_questionLabel = new QLabel(this);
    m_sceneCombo = new QComboBox(this);
    m_sceneCombo->setObjectName(QStringLiteral("matchScene"));
    m_sceneCombo->setModel(m_sceneFilter);
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so showing a stored
    // scene never writes it back.
    connect(m_sceneCombo, &QComboBox::activated, this, &SceneEqualityTransformWidget::onActivated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_questionLabel);
    column->addWidget(m_sceneCombo);
    column->addStretch(1);
    setFocusProxy(m_sceneCombo);
}

SceneEqualityTransformWidget::~SceneEqualityTransformWidget() = default;

void SceneEqualityTransformWidget::retranslate()
{
    m_questionLabel->setText(tr("Which scene do you want to match?"));
}

void SceneEqualityTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    // The cast gives null for a transform of another class; space is then false, and the combo is
    // cleared and disabled.
    m_definition = std::dynamic_pointer_cast<SceneEqualityTransformDefinition>(editor.editCopy());
    const InteractionPropertyKey& source = editor.binding().getSource();
    // The filter lists every scene for a space without any; such a space
    // offers nothing to match.
    const bool space = m_definition && source.providerArrayId == Space::_getArrayId()
                       && UsageTracker::getSpaceSceneBits(source.providerObjectId).any();
    // Changing the filter can move the combo's current row, so its signals are held back until the
    // stored scene is shown.
    const QSignalBlocker blocker(m_sceneCombo);
    // The filter is set before the row lookup because the row must be a position in the narrowed
    // list.
    m_sceneFilter->setFilterKey(space ? int(source.providerObjectId) : -1);
    const QModelIndex row = space ? ArchiveObjectModel::indexOfObject(m_sceneFilter, Archive::ObjectId(m_definition->getScene()))
                                  : QModelIndex();
    m_sceneCombo->setCurrentIndex(row.isValid() ? row.row() : -1);
    m_sceneCombo->setEnabled(space);
}

void SceneEqualityTransformWidget::onActivated(int row)
{
    bool ok = false;
    // A row without a numeric id leaves ok false, so the stored scene is not overwritten with 0.
    const uint scene = m_sceneCombo->itemData(row, ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
    if (m_definition && ok)
        m_definition->setScene(scene);
}
