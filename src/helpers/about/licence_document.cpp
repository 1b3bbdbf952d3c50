/*
 * Turns two plain texts into one HTML page for a QTextDocument. load() reads both files, html()
 * escapes them and joins the sections, and styleSheet() colours the headings. Whether a text is
 * null is decided in readText() and acted on in html(), which leaves out the section of a null
 * text.
 */
#include "helpers/about/licence_document.h"

#include "helpers/about/about_texts.h"
#include "project_file/build_info.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

namespace {

// The whole text as UTF-8; a null string when it cannot be read.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Plain text in a preformatted block: escaped, so that "<" and "&" stay
// text, with each CR LF a line break.
QString preformatted(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    // Comes after the escaping, which would otherwise turn the inserted break tags into visible
    // text. A lone LF is left alone, as the preformatted block breaks the line there anyway.
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    return QStringLiteral("<pre>") + escaped + QStringLiteral("</pre>");
}

// The argument is the source string to look up in the translations, and the result goes into the
// HTML as it stands, so a translation may contain entities.
QString heading(const char* text)
{
    return QStringLiteral("<h3>") + QCoreApplication::translate("LicenceDocument", text) + QStringLiteral("</h3>");
}

} // namespace

const QString LicenceDocument::eulaResource = QStringLiteral(":/eula.txt");
const QString LicenceDocument::sourceLicencesResource = QStringLiteral(":/source_licenses.txt");

LicenceDocument::LicenceDocument(QObject* parent) : LicenceDocument(eulaResource, sourceLicencesResource, parent) {}

LicenceDocument::LicenceDocument(const QString& eulaPath, const QString& sourceLicencesPath, QObject* parent)
    : QObject(parent), m_eulaPath(eulaPath), m_sourceLicencesPath(sourceLicencesPath)
{
}

LicenceDocument::~LicenceDocument() = default;

QString LicenceDocument::title() const
{
    return QCoreApplication::translate("LicenceDocument", "Licences");
}

QString LicenceDocument::styleSheet(const QString& headingColour)
{
    return QStringLiteral("DIV { margin-bottom: 10px; } PRE { white-space: pre-wrap } H3 { color: ") + headingColour
           + QStringLiteral(" }");
}

QString LicenceDocument::html(const QString& eula, const QString& sourceLicences, const QString& buildDate)
{
    // The style sheet's name here has to match the one under which load() adds the resource.
    QStringList parts{QStringLiteral("<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body>")};
    // The test is for null, not for empty: an empty text that is not null still gets its heading,
    // over an empty block.
    if (!eula.isNull())
        parts << heading("End User Licence Agreement") << preformatted(eula);
    if (!sourceLicences.isNull())
        parts << heading("Open-Source Licences")
              << QStringLiteral("<div>") + AboutTexts::licencesSentence(buildDate).toHtmlEscaped() + QStringLiteral("</div>")
              << preformatted(sourceLicences);
    parts << QStringLiteral("</body></html>");
    return parts.join(QString());
}

void LicenceDocument::load(QTextDocument* document)
{
    // The link colour is read from the palette at each load, and name() gives it in the "#rrggbb"
    // form that the style sheet takes.
    const QString colour = QGuiApplication::palette().color(QPalette::Link).name();
    // Has to come before setHtml(), which looks the style sheet up while it parses the page.
    document->addResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css")), styleSheet(colour));
    document->setHtml(html(readText(m_eulaPath), readText(m_sourceLicencesPath), BuildInfo::buildDate()));
}
