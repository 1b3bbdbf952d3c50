/*
 * Shows the name, fade and length of the edited scene above a stack that holds the preset template
 * editor for selected timeline elements. Model values reach the fields through onValueChanged and
 * onFlagsChanged, called by the model's signals and by refresh alike, and edits go back through
 * setValue. refresh runs at construction, on entering the edit state and on a change of scene; it
 * sets the template editor's timeline mode and space before applyPageRule picks the page and
 * passes on the selection's space.
 */
#include "widgets/scene/scene_editor_properties_widget.h"

#include "editor/abstract_preset_template_editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "model/programming/scene.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/layout/layout_helpers.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "property_models/scene_transition_property_model.h"
#include "style/rebuild_progress_action.h"
#include "widgets/scene/scene_transition_property_widget.h"

#include <QAbstractState>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace {

// These ids go to the scene model as they stand, so they must agree with the model's own
// numbering.
constexpr unsigned NameProperty = 1;
constexpr unsigned LengthProperty = 7;
constexpr int CropAction = 3;

PresetTemplateLibraryWidget::SelectionSpace selectionSpaceOf(const VeskoTimelineElEditor& elements)
{
    // The space id counts only in the Common state; the other two states ignore it.
    const auto [state, spaceId] = elements.commonTargetSpace();
    switch (state) {
    case VeskoTimelineElEditor::TargetState::Common: return PresetTemplateLibraryWidget::SelectionSpace::space(spaceId);
    case VeskoTimelineElEditor::TargetState::Mixed: return PresetTemplateLibraryWidget::SelectionSpace::mixed();
    // Leaves the switch for the final return, which also catches a state not listed. Without a
    // default label a compiler can warn when an enumerator is added.
    case VeskoTimelineElEditor::TargetState::NoElement: break;
    }
    return PresetTemplateLibraryWidget::SelectionSpace::none();
}

} // namespace

SceneEditorPropertiesWidget::SceneEditorPropertiesWidget(const Sources& sources, QWidget* parent)
    : TranslatableWidget(parent)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("sceneEditorProperties"));
    // The fields must exist before connectSources, which connects to them and already applies the
    // length's flags, and before retranslate, which sets the label texts.
    buildFields();
    connectSources();
    if (SceneEditor* scenes = m_sources.scenes) {
        addAction(scenes->commitAction(), false);
        addAction(scenes->cancelAction(), false);
        if (VeskoTimelineElEditor* elements = scenes->timelineElEditor()) {
            addAction(elements->elementEditor().resetAction(), true);
            addAction(elements->elementEditor().randomiseAction(), true);
        }
        addAction(scenes->rebuildProgressAction(), true);
    }
    retranslate();
    // Built when a scene may be edited already: it shows that scene at once.
    refresh();
}

SceneEditorPropertiesWidget::~SceneEditorPropertiesWidget() = default;

void SceneEditorPropertiesWidget::buildFields()
{
    m_nameLabel = new QLabel(this);
    m_lengthLabel = new QLabel(this);
    for (QLabel* label : {m_nameLabel, m_lengthLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("sceneNameField"));
    m_fadeField = new SceneTransitionPropertyWidget(m_sources.scenes ? &m_sources.scenes->transitionModel() : nullptr,
                                                    this);
    m_fadeField->setObjectName(QStringLiteral("sceneFadeField"));
    m_lengthField = new NaturalTimeEditWidget(0, 2, this);
    m_lengthField->setObjectName(QStringLiteral("sceneLengthField"));
    m_cropButton = new PellinToolButton(this);
    m_lowerPages = new QStackedWidget(this);
    m_lowerPages->addWidget(new QWidget(m_lowerPages));
    VeskoTimelineElEditor* elements = m_sources.scenes ? m_sources.scenes->timelineElEditor() : nullptr;
    const PresetTemplateEditorWidget::Sources& templates = m_sources.presetTemplates;
    // The template editor needs all three: the element editor, the library and the spaces. Later
    // calls test its pointer first.
    if (elements && templates.library && templates.spaces) {
        m_presetTemplateEditor = new PresetTemplateEditorWidget(templates, elements->elementEditor(), m_lowerPages);
        m_lowerPages->addWidget(m_presetTemplateEditor);
    } else {
        // A blank page takes the editor's place, so the stack has two pages either way and the
        // page indexes stay valid.
        m_lowerPages->addWidget(new QWidget(m_lowerPages));
    }

    auto* grid = m_grid = new QGridLayout;
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameField, 0, 1, 1, 2);
    // Spans all three columns and lays out its own label inside, which is why retranslate has to
    // align that label with the ones of this grid.
    grid->addWidget(m_fadeField, 1, 0, 1, 3);
    grid->addWidget(m_lengthLabel, 2, 0);
    grid->addWidget(m_lengthField, 2, 1);
    grid->addWidget(m_cropButton, 2, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 0);
    layout->addWidget(m_lowerPages, 1);
}

void SceneEditorPropertiesWidget::connectSources()
{
    if (m_sources.editScene) {
        connect(m_sources.editScene, &QAbstractState::entered, this, &SceneEditorPropertiesWidget::refresh);
        // Leaving the edit state only hides the lower page; the fields keep their last values
        // until the next refresh.
        connect(m_sources.editScene, &QAbstractState::exited, this,
                [this] { m_lowerPages->setCurrentIndex(EmptyPage); });
    }
    if (m_sources.scenes) {
        connect(m_sources.scenes, &SceneEditor::currentSceneChanged, this, &SceneEditorPropertiesWidget::refresh);
        if (VeskoTimelineElEditor* elements = m_sources.scenes->timelineElEditor())
            connect(elements, &TimelineElEditor::selectionChanged, this,
                    &SceneEditorPropertiesWidget::onElementSelectionChanged);
    }
    if (AbstractPropertyModel* model = m_sources.sceneModel) {
        connect(model, &AbstractPropertyModel::valueChanged, this, &SceneEditorPropertiesWidget::onValueChanged);
        connect(model, &AbstractPropertyModel::flagsChanged, this, &SceneEditorPropertiesWidget::onFlagsChanged);
        // The lambda keeps the model pointer, so the model has to live as long as the name can be
        // edited.
        connect(m_nameField, &QLineEdit::editingFinished, this,
                [this, model] { model->setValue(NameProperty, m_nameField->text()); });
        // The signal tells only of later changes, so the flags that hold now are applied by hand.
        onFlagsChanged(LengthProperty, model->flags(LengthProperty));
        m_cropButton->setDefaultAction(model->action(CropAction));
    }
    // Connected even without a model; onLengthEdited makes that test itself.
    connect(m_lengthField, &QLineEdit::editingFinished, this, &SceneEditorPropertiesWidget::onLengthEdited);
}

void SceneEditorPropertiesWidget::retranslate()
{
    m_nameLabel->setText(tr("Name"));
    m_lengthLabel->setText(tr("Length"));
    // The fade's label lines up with "Name" and "Length", in any language.
    QList<QGridLayout*> grids{m_grid};
    // A fade field laid out by anything but a grid is left out, and only this widget's own grid is
    // aligned. The alignment is redone with each new set of texts, since their widths differ.
    if (auto* fadeGrid = qobject_cast<QGridLayout*>(m_fadeField->layout()))
        grids.append(fadeGrid);
    alignFormLabelColumns(grids);
}

void SceneEditorPropertiesWidget::refresh()
{
    if (AbstractPropertyModel* model = m_sources.sceneModel) {
        onValueChanged(NameProperty, model->value(NameProperty));
        onValueChanged(LengthProperty, model->value(LengthProperty));
        onFlagsChanged(LengthProperty, model->flags(LengthProperty));
    }
    const std::uint8_t type = m_sources.scenes ? m_sources.scenes->currentSceneType() : std::uint8_t(Scene::NoType);
    // Timeline scenes, and the state without a scene, hide the fade.
    m_fadeField->setVisible(type == Scene::Static || type == Scene::Dynamic);
    if (m_presetTemplateEditor) {
        // Static-scene templates are offered to timeline scenes only, and
        // only those that fit the scene's space.
        m_presetTemplateEditor->setTimelineMode(type == Scene::Timeline);
        // The scene editor is used only when the type is not NoType, and a missing scene editor
        // yields NoType, so the pointer is not null here. -1 stands for no space.
        m_presetTemplateEditor->setSpaceId(type == Scene::NoType ? -1 : m_sources.scenes->getSpaceId());
    }
    // A static scene gets the empty page whatever is selected, while dynamic and timeline scenes
    // go by the selection. With no scene the page is left as it is.
    if (type == Scene::Static)
        m_lowerPages->setCurrentIndex(EmptyPage);
    else if (type == Scene::Dynamic || type == Scene::Timeline)
        applyPageRule();
}

void SceneEditorPropertiesWidget::onElementSelectionChanged()
{
    applyPageRule();
}

void SceneEditorPropertiesWidget::applyPageRule()
{
    VeskoTimelineElEditor* elements = m_sources.scenes ? m_sources.scenes->timelineElEditor() : nullptr;
    const bool selected = elements && elements->selection().any();
    m_lowerPages->setCurrentIndex(selected ? PresetTemplatePage : EmptyPage);
    // Passed on even when nothing is selected: the state is then NoElement, which becomes none()
    // and replaces the space of the previous selection.
    if (m_presetTemplateEditor && elements)
        m_presetTemplateEditor->setSelectionSpace(selectionSpaceOf(*elements));
}

void SceneEditorPropertiesWidget::onValueChanged(unsigned propertyId, const QVariant& value)
{
    if (propertyId == LengthProperty) {
        // Keeps the field's own signals in while the program sets it, so a value from the model is
        // not taken for an edit.
        const QSignalBlocker blocker(m_lengthField);
        // The variant has to hold std::chrono::milliseconds, the type onLengthEdited writes; 2.5
        // seconds arrive as a count of 2500.
        m_lengthField->setTime(millisecs(value.value<std::chrono::milliseconds>().count()));
    } else if (propertyId == NameProperty) {
        const QSignalBlocker blocker(m_nameField);
        // With the Placeholder flag set, a value "Intro" appears only as the hint of an empty
        // field; without it "Intro" is the text and the hint is emptied. Both are set each time,
        // so neither survives from the scene before.
        const bool mixed = m_sources.sceneModel
                           && (m_sources.sceneModel->flags(NameProperty) & AbstractPropertyModel::Placeholder);
        m_nameField->setText(mixed ? QString() : value.toString());
        m_nameField->setPlaceholderText(mixed ? value.toString() : QString());
    }
}

void SceneEditorPropertiesWidget::onFlagsChanged(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Only the length follows its flags; those of the name are read in onValueChanged.
    if (propertyId != LengthProperty)
        return;
    // Enabled and visible are separate: a length that is visible but not enabled can still be
    // read.
    m_lengthField->setEnabled(flags & AbstractPropertyModel::Enabled);
    m_lengthLabel->setVisible(flags & AbstractPropertyModel::Visible);
    m_lengthField->setVisible(flags & AbstractPropertyModel::Visible);
}

void SceneEditorPropertiesWidget::onLengthEdited()
{
    AbstractPropertyModel* model = m_sources.sceneModel;
    if (!model)
        return;
    const QVariant length = QVariant::fromValue(std::chrono::milliseconds(m_lengthField->time()));
    // When the model refuses the entry, the field would go on showing what was typed. If the model
    // still holds 4000 ms, the field returns to that.
    if (!model->setValue(LengthProperty, length))
        onValueChanged(LengthProperty, model->value(LengthProperty));
}
