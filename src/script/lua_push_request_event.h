#pragma once

// A script's request to push two texts to the web interface, posted to the
// application object, which hands it on. Apart from the controller so that
// the script interface functions can post it without it.

#include <QEvent>
#include <QString>

class LuaPushRequestEvent : public QEvent
{
public:
    LuaPushRequestEvent(const QString& first, const QString& second);
    // Registered once, on first use.
    static QEvent::Type type();
    QEvent* clone() const override;
    const QString& first() const { return m_first; }
    const QString& second() const { return m_second; }

    // Posts a request to the application object (dropped without one).
    static void post(const QString& first, const QString& second);

private:
    QString m_first;
    QString m_second;
};
