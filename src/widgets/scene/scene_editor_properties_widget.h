#pragma once

// The properties panel's view while a scene is edited ("EditScene"): the
// scene's name, its fade time (static and dynamic scenes), the length of a
// timeline scene with "Crop to content", and below them the preset-template
// editor of the selected timeline elements, shown while any are selected. Its
// tool bar holds Commit and Cancel, and at the right the element editor's
// Reset and Randomise and the rebuild spinner. It keeps no data: it reads
// and writes through the scene property model and follows the scene editor.

#include "pellin_widgets/property/abstract_property_model.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/properties_view.h"
#include "widgets/scene/preset_template_editor_widget.h"

#include <QVariant>
#include <QWidget>

class NaturalTimeEditWidget;
class PellinToolButton;
class QAbstractState;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SceneEditor;
class SceneTransitionPropertyWidget;

class SceneEditorPropertiesWidget : public TranslatableWidget<PropertiesView<QWidget>, Ui::NoForm>
{
    Q_OBJECT

public:
    enum LowerPage : int { EmptyPage = 0, PresetTemplatePage = 1 };

    struct Sources
    {
        SceneEditor* scenes = nullptr;
        // The scene property model (name 1, length 7, action 3 "Crop to content").
        AbstractPropertyModel* sceneModel = nullptr;
        QAbstractState* editScene = nullptr;
        // The chooser's library and spaces and the parameters' editors; without
        // spaces, or without the scene editor's element editor, there is no
        // preset-template editor.
        PresetTemplateEditorWidget::Sources presetTemplates;
    };

    explicit SceneEditorPropertiesWidget(const Sources& sources, QWidget* parent = nullptr);
    ~SceneEditorPropertiesWidget() override;

    void retranslate() override;

    // Follows the edited scene: the fade field for static and dynamic
    // scenes, the lower page by kind and element selection.
    void refresh();
    void onElementSelectionChanged();
    void onValueChanged(unsigned propertyId, const QVariant& value);
    void onFlagsChanged(unsigned propertyId, AbstractPropertyModel::Flags flags);
    void onLengthEdited();

    QLineEdit* nameField() const { return m_nameField; }
    NaturalTimeEditWidget* lengthField() const { return m_lengthField; }
    QLabel* lengthLabel() const { return m_lengthLabel; }
    // The open scene's fade, over the scene editor's transition model.
    SceneTransitionPropertyWidget* fadeField() const { return m_fadeField; }
    // Null without the sources it needs.
    PresetTemplateEditorWidget* presetTemplateEditor() const { return m_presetTemplateEditor; }
    QStackedWidget* lowerPages() const { return m_lowerPages; }

private:
    void buildFields();
    void connectSources();
    void applyPageRule();

    Sources m_sources;
    QGridLayout* m_grid = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameField = nullptr;
    SceneTransitionPropertyWidget* m_fadeField = nullptr;
    QLabel* m_lengthLabel = nullptr;
    NaturalTimeEditWidget* m_lengthField = nullptr;
    PellinToolButton* m_cropButton = nullptr;
    QStackedWidget* m_lowerPages = nullptr;
    PresetTemplateEditorWidget* m_presetTemplateEditor = nullptr;
};
