#pragma once

// The scene library of the painter panel: one entry per kind of scene that
// can be placed on the plan ("Static Scene", "Dynamic Scene", "Timeline"),
// the last two hidden while their GUI feature is switched off. Clicking an
// entry arms the scene painter with its kind, dragging it places a scene.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <array>

class GuiFeaturesManager;
class QStandardItem;
class QStandardItemModel;
class SceneLibraryProxyModel;
class SceneLibraryView;
class ScenePainter;

class SceneLibraryWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    SceneLibraryWidget(ScenePainter& painter, GuiFeaturesManager& features, QWidget* parent = nullptr);
    ~SceneLibraryWidget() override;

    void retranslate() override;

    SceneLibraryView* view() const { return m_view; }
    SceneLibraryProxyModel* proxy() const { return m_proxy; }

private:
    std::array<QStandardItem*, 3> m_items{};
    QStandardItemModel* m_model = nullptr;
    SceneLibraryProxyModel* m_proxy = nullptr;
    SceneLibraryView* m_view = nullptr;
};
