#pragma once

// The scene-tagging page's content: on the left a space choice above the
// list of the scenes to tag (several may be selected), on the right the tag
// chips, each toggling its tag on the selected scenes with one click.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <cstdint>

class QComboBox;
class QItemSelection;
class QLabel;
class QListView;
class SceneTaggingHelperEngine;
class SceneTaggingSpaceModel;
class TaggingEditView;

class SceneTaggingWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SceneTaggingWidget)

public:
    explicit SceneTaggingWidget(SceneTaggingHelperEngine& engine, QWidget* parent = nullptr);
    ~SceneTaggingWidget() override;

    void retranslate() override;

    QComboBox* spaceBox() const { return m_spaces; }
    QListView* sceneView() const { return m_scenes; }
    TaggingEditView* tagEditor() const { return m_tags; }
    QLabel* instructionLabel() const { return m_instruction; }

private:
    void createLayout();
    void showSpace(std::int64_t spaceId);
    void selectApplicationScenes();
    void onSceneSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    SceneTaggingHelperEngine& m_engine;
    SceneTaggingSpaceModel* m_spaceModel = nullptr;
    QLabel* m_instruction = nullptr;
    QComboBox* m_spaces = nullptr;
    QListView* m_scenes = nullptr;
    TaggingEditView* m_tags = nullptr;
};
