#pragma once

// The properties panel's view while a scene is edited ("EditScene"): the
// scene's name, its fade time (static and dynamic scenes), the length of a
// timeline scene with "Crop to content", and below them the page of the
// preset-template editor, shown while timeline elements are selected. Its
// tool bar holds Commit and Cancel, and at the right the element editor's
// Reset and Randomise and the rebuild spinner. It keeps no data: it reads
// and writes through the scene property model and follows the scene editor.

#include "pellin_widgets/property/abstract_property_model.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/properties_view.h"

#include <QVariant>
#include <QWidget>

class NaturalTimeEditWidget;
class PellinToolButton;
class QAbstractState;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SceneEditor;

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
    // Where the scene's fade field and the preset-template editor go: each
    // an empty container with a layout that their own views fill.
    QWidget* fadeContainer() const { return m_fadeContainer; }
    QWidget* presetTemplateContainer() const { return m_presetTemplateContainer; }
    QStackedWidget* lowerPages() const { return m_lowerPages; }

private:
    void buildFields();
    void connectSources();
    void applyPageRule();

    Sources m_sources;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameField = nullptr;
    QWidget* m_fadeContainer = nullptr;
    QLabel* m_lengthLabel = nullptr;
    NaturalTimeEditWidget* m_lengthField = nullptr;
    PellinToolButton* m_cropButton = nullptr;
    QStackedWidget* m_lowerPages = nullptr;
    QWidget* m_presetTemplateContainer = nullptr;
};
