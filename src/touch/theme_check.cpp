#include "touch/theme_check.h"

#include "touch/resource_file_check.h"
#include "touch/v1/qml_types.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QResource>
#include <QUrl>

namespace Touch {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("Touch::ThemeCheck", source);
}

// QML's first complaint about the theme: the file, its line and what is wrong.
QString firstError(const QQmlComponent& component)
{
    const QList<QQmlError> errors = component.errors();
    if (errors.isEmpty())
        return text("it did not load");
    const QQmlError& first = errors.first();
    const QString file = first.url().fileName();
    if (file.isEmpty() || first.line() <= 0)
        return first.description();
    return text("%1, line %2: %3").arg(file, QString::number(first.line()), first.description());
}

} // namespace

ThemeCheck::ThemeCheck(const ThemeLibrary& themes)
    : m_themes(themes)
{
}

QString ThemeCheck::problem(const QUuid& uuid)
{
    const ThemeInfo* theme = m_themes.find(uuid);
    if (!theme) {
        m_checked = QUuid();
        return text("The theme of this station is missing: it is not installed.");
    }
    // The answer is kept for as long as the file holds the same bytes: a
    // file written over within one second, at the same size, is new.
    const ResourceFileCheck::Read read = ResourceFileCheck::read(m_themes.rccPath(uuid));
    const QByteArray digest = QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
    if (uuid == m_checked && digest == m_checkedDigest && read.fault == m_checkedFault)
        return m_answer;
    m_answer = check(*theme, read);
    m_checkedFault = read.fault;
    m_checked = uuid;
    m_checkedDigest = digest;
    return m_answer;
}

QString ThemeCheck::check(const ThemeInfo& theme, const ResourceFileCheck::Read& read) const
{
    const auto cannot = [&theme](const QString& reason) {
        return text("The theme \"%1\" cannot be used: %2").arg(theme.name, reason);
    };
    // Refused before Qt reads any of it, in words rather than the system's
    // error of a block Qt could not unpack.
    using Fault = ResourceFileCheck::Fault;
    const QString damaged = text("its file %1 is damaged or is no theme file.").arg(m_themes.resourceFileName());
    switch (read.fault) {
    case Fault::None:
        break;
    case Fault::Empty:
        return cannot(text("its file %1 is empty.").arg(m_themes.resourceFileName()));
    case Fault::BlockDoesNotUnpack:
    case Fault::BlockLargerThanStated:
    case Fault::BlockOfAnotherSize:
    case Fault::BlockTooLarge:
        return cannot(text("%1 (%2).").arg(ResourceFileCheck::describe(read.fault), m_themes.resourceFileName()));
    default:
        return cannot(damaged);
    }
    const QByteArray& resources = read.bytes;
    if (resources.isEmpty())
        return cannot(damaged);
    const QString root = QStringLiteral("/theme-check-") + theme.uuid.toString(QUuid::WithoutBraces);
    const auto* data = reinterpret_cast<const uchar*>(resources.constData());
    if (!QResource::registerResource(data, root))
        return cannot(damaged);
    QString answer;
    const QString window = root + QStringLiteral("/ProjectWindow.qml");
    if (!QFileInfo::exists(QLatin1Char(':') + window)) {
        answer = cannot(text("its file %1 holds no page layout (%2).")
                            .arg(m_themes.resourceFileName(), QStringLiteral("ProjectWindow.qml")));
    } else {
        // An engine of its own: the types it compiles are forgotten with it,
        // and a shown window's engine never holds a theme that failed.
        V1::registerQmlInterface();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(":/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:") + window), QQmlComponent::PreferSynchronous);
        if (component.isError() || !component.isReady())
            answer = cannot(firstError(component));
    }
    QResource::unregisterResource(data, root);
    return answer;
}

} // namespace Touch
