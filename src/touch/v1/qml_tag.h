#pragma once

// A tag as a theme sees it (QML type "Tag"): its name, whether it is the
// active tag of its tag set, and the theme's request to activate it. The tag
// belongs to the tag model; a wrapper a theme creates itself, or one whose
// tag is gone, reads "Invalid Tag", inactive, and ignores activate().

#include <QObject>
#include <QPointer>
#include <QString>

namespace Touch {
class Tag;
} // namespace Touch

namespace Touch::V1 {

class QmlTag : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    explicit QmlTag(QObject* parent = nullptr);
    QmlTag(Touch::Tag* tag, QObject* parent);
    ~QmlTag() override;

    QString name() const;
    bool isActive() const;
    // Passes the request to the tag, whose model sends it on.
    Q_INVOKABLE void activate();

    Touch::Tag* tag() const;

signals:
    void activeChanged();

private:
    // Guarded: the tag model may drop its tags before it tells anyone.
    QPointer<Touch::Tag> m_tag;
};

} // namespace Touch::V1
