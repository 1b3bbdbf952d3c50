#pragma once

// A scene as a theme sees it (QML type "Scene"): name, number, the state the
// controller reports in the theme's values, and the request to recall it.
// Shares the runtime scene with the scene model; a wrapper a theme creates
// itself reads "Invalid Scene", number -1, Disabled, and ignores activate().

#include "touch/v1/qml_enums.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Touch {
class Scene;
} // namespace Touch

namespace Touch::V1 {

class QmlScene : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(Touch::V1::SceneState state READ state NOTIFY stateChanged)

public:
    explicit QmlScene(QObject* parent = nullptr);
    QmlScene(std::shared_ptr<Touch::Scene> scene, QObject* parent);
    ~QmlScene() override;

    QString name() const;
    int number() const;
    SceneState state() const;
    // Every call is a request to the controller, whatever the state shows.
    Q_INVOKABLE void activate();

    Touch::Scene* scene() const { return m_scene.get(); }

signals:
    void stateChanged(Touch::V1::SceneState state);

private:
    std::shared_ptr<Touch::Scene> m_scene;
};

} // namespace Touch::V1
