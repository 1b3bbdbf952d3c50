#pragma once

// A QML engine for tests of what themes see: the software scene graph, the
// "Touch" enumerations registered, and small test themes loaded from the
// test resources (":/touch_qml/<name>.qml") into a context the test fills.

#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <memory>

namespace TestSupport {

class QmlTestEngine
{
public:
    QmlTestEngine();

    QQmlEngine& engine() { return m_engine; }
    QQmlContext* rootContext() { return m_engine.rootContext(); }

    // Creates the named test theme in the context (the root context when
    // null); null, with the errors written to the test output, when it fails.
    std::unique_ptr<QObject> load(const QString& name, QQmlContext* context = nullptr);
    // Creates a component from QML text, for one-line checks.
    std::unique_ptr<QObject> loadText(const QByteArray& qml, QQmlContext* context = nullptr);

    // Runs the garbage collector to the end, so objects QML owns and no
    // longer references are deleted.
    void collectGarbage();

private:
    std::unique_ptr<QObject> create(QQmlComponent& component, QQmlContext* context);

    QQmlEngine m_engine;
};

} // namespace TestSupport
