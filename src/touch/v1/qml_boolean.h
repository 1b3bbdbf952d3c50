#pragma once

// An on/off value a theme creates for itself ("Boolean" of "DaridAduv" 1.0)
// and shares between its pages.

#include <QObject>

namespace Touch::V1 {

class QmlBoolean : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit QmlBoolean(QObject* parent = nullptr);
    ~QmlBoolean() override;

    bool value() const { return m_value; }
    Q_INVOKABLE void setValue(bool boolean);
    // Always a change: announces the new value every time.
    Q_INVOKABLE void toggle();

signals:
    void valueChanged(bool value);

private:
    bool m_value = false;
};

} // namespace Touch::V1
