/*
 * Creates QML objects for tests from resource files or from text; both ways end in one function
 * that turns a failed creation into a test failure.
 */
#include "qml_test_engine.h"

#include "touch/v1/qml_enums.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUrl>

#include <gtest/gtest.h>

namespace TestSupport {

QmlTestEngine::QmlTestEngine()
{
    qputenv("QT_QUICK_BACKEND", "software");
    Touch::V1::registerQmlEnums();
}

std::unique_ptr<QObject> QmlTestEngine::load(const QString& name, QQmlContext* context)
{
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/touch_qml/%1.qml").arg(name)));
    return create(component, context);
}

std::unique_ptr<QObject> QmlTestEngine::loadText(const QByteArray& qml, QQmlContext* context)
{
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/touch_qml/inline.qml")));
    return create(component, context);
}

std::unique_ptr<QObject> QmlTestEngine::create(QQmlComponent& component, QQmlContext* context)
{
    // The caller owns the created object and has to destroy it before the engine. On failure the
    // pointer is null.
    std::unique_ptr<QObject> object(component.create(context ? context : m_engine.rootContext()));
    if (!object)
        ADD_FAILURE() << component.errorString().toStdString();
    return object;
}

// Processing events outside a running event loop does not carry out deferred deletions, so these
// are sent explicitly first.
void QmlTestEngine::collectGarbage()
{
    m_engine.collectGarbage();
    // QML defers the deletion of collected objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace TestSupport
