#include "touch/theme_check.h"

#include "touch/resource_file_check.h"
#include "touch/v1/qml_types.h"

#include <QCoreApplication>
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
    const QFileInfo resources(m_themes.rccPath(uuid));
    if (uuid == m_checked && resources.filePath() == m_checkedPath && resources.lastModified() == m_checkedModified &&
        resources.size() == m_checkedSize)
        return m_answer;
    m_answer = check(*theme);
    m_checked = uuid;
    m_checkedPath = resources.filePath();
    m_checkedModified = resources.lastModified();
    m_checkedSize = resources.size();
    return m_answer;
}

QString ThemeCheck::check(const ThemeInfo& theme) const
{
    const QString path = m_themes.rccPath(theme.uuid);
    const auto cannot = [&theme](const QString& reason) {
        return text("The theme \"%1\" cannot be used: %2").arg(theme.name, reason);
    };
    const QString damaged = text("its file %1 is damaged or is no theme file.").arg(m_themes.resourceFileName());
    if (!ResourceFileCheck::isSoundFile(path))
        return cannot(damaged);
    const QString root = QStringLiteral("/theme-check-") + theme.uuid.toString(QUuid::WithoutBraces);
    if (!QResource::registerResource(path, root))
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
    QResource::unregisterResource(path, root);
    return answer;
}

} // namespace Touch
