/*
 * Answers a theme's reads from the wrapped tag while it lives, and forwards its state changes and
 * activation requests.
 */
#include "touch/v1/qml_tag.h"

#include "touch/touch_tag.h"

namespace Touch::V1 {

namespace {

const QString& invalidTagName()
{
    static const QString name = QStringLiteral("Invalid Tag");
    return name;
}

} // namespace

QmlTag::QmlTag(QObject* parent)
    : QObject(parent)
{
}

QmlTag::QmlTag(Touch::Tag* tag, QObject* parent)
    : QObject(parent)
    , m_tag(tag)
{
    // A wrapper without a tag has no sender to connect, so its activeChanged() is never forwarded.
    if (tag)
        connect(tag, &Touch::Tag::activeChanged, this, &QmlTag::activeChanged);
}

QmlTag::~QmlTag() = default;

QString QmlTag::name() const
{
    return m_tag ? m_tag->getName() : invalidTagName();
}

bool QmlTag::isActive() const
{
    return m_tag && m_tag->isActive();
}

void QmlTag::activate()
{
    // Emits the tag's own signal and stores nothing here; isActive() keeps reading the tag.
    if (m_tag)
        emit m_tag->activateRequested();
}

Touch::Tag* QmlTag::tag() const
{
    return m_tag.data();
}

} // namespace Touch::V1
