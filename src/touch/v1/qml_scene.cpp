/*
 * Forwards each read and request to the shared runtime scene and falls back to fixed values when
 * there is none. State changes arrive as the scene's signal and are re-emitted in the theme's
 * enum.
 */
#include "touch/v1/qml_scene.h"

#include "touch/touch_scene.h"
#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

namespace {

const QString& invalidSceneName()
{
    static const QString name = QStringLiteral("Invalid Scene");
    return name;
}

} // namespace

QmlScene::QmlScene(QObject* parent)
    : QObject(parent)
{
}

QmlScene::QmlScene(std::shared_ptr<Touch::Scene> scene, QObject* parent)
    : QObject(parent)
    , m_scene(std::move(scene))
{
    // Passing this as the context object ends the connection with the wrapper, so the lambda
    // cannot run after the wrapper is gone while others still share the scene.
    if (m_scene)
        connect(m_scene.get(), &Touch::Scene::stateChanged, this,
                [this](Touch::SceneState state) { emit stateChanged(toQmlEnum(state)); });
}

QmlScene::~QmlScene() = default;

QString QmlScene::name() const
{
    return m_scene ? m_scene->getName() : invalidSceneName();
}

int QmlScene::number() const
{
    return m_scene ? static_cast<int>(m_scene->getNumber()) : -1;
}

SceneState QmlScene::state() const
{
    return m_scene ? toQmlEnum(m_scene->getState()) : SceneState::Disabled;
}

void QmlScene::activate()
{
    if (m_scene)
        m_scene->activate();
}

} // namespace Touch::V1
