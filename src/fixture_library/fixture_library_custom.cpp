// The user's own fixtures: custom fixtures copied from the library or from a
// definition file the user has into the user folder, aliases in the aliases
// folder, removal of fixtures from disk and the reloading of one definition
// file. Names typed by the user become
// file names and definition lines, so both are checked; every file is written
// under a temporary name and renamed into place once complete.

#include "fixture_library/fixture_library.h"

#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library_model.h"
#include "model/programming/fixture_definition_text.h"
#include "model/programming/fixture_model.h"
#include "os/file_system.h"
#include "pellin_core/io/save_file_commit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// One mebibyte, 1024 * 1024 bytes. It limits what definitionText() and importCustomFixture()
// accept, and how far editAlias() searches a file. The refusal text divides it back down to whole
// megabytes, so a limit that is not a multiple of 1 MB would be shown rounded down.
constexpr qint64 MaxFileBytes = FixtureLibrary::MaxDefinitionFileBytes;

// Said before anything is read or copied.
QString tooLargeRefusal(const QString& fileName)
{
    return QCoreApplication::translate("FixtureLibrary",
                                       "%1 holds more than %2 MB, the most a fixture definition may hold: nothing "
                                       "was copied.")
        .arg(fileName)
        .arg(MaxFileBytes / (1024 * 1024));
}

void setError(QString* error, const QString& text)
{
    // A caller that wants no reason passes null. The functions below hand their own error pointer
    // on unchecked and rely on this test.
    if (error)
        *error = text;
}

bool hasControlCharacters(const QString& text)
{
    // The category covers line feeds, carriage returns and tabs. A line feed in a typed name would
    // end its "fixture = " line early and turn the rest of the name into a definition line of its
    // own.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A plain file name that stays inside its folder.
bool isPlainFileName(const QString& name, const QString& folder)
{
    // The shared name check comes first; the path comparison below then tests where the name
    // really leads from this folder.
    if (!Pellin::isPlainFileName(name))
        return false;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    // cleanPath() resolves ".." in the text alone, so the file need not exist yet. For the folder
    // /u/Custom, "a.txt" has the parent /u/Custom and passes, while "sub/a.txt" gives
    // /u/Custom/sub and "../a.txt" gives /u, and both are refused.
    const QString resolved = QDir::cleanPath(QDir(root).absoluteFilePath(name));
    return QFileInfo(resolved).absolutePath() == root;
}

// The alias file's base name: the name in lower case, blanks as "_", and any
// character a file name cannot hold as "_" too.
QString aliasBaseName(const QString& name)
{
    // "Spot 1/2" becomes "spot_1_2". Different names can end up with the same base name, so
    // writeAliasFile() asks for a unique file name, and editAlias() compares base names to decide
    // whether a renamed alias may keep its file.
    QString base = name.toLower();
    for (QChar& c : base) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // A leading dot would make the file hidden on Unix-like systems; ".spot" becomes "_spot".
    if (base.startsWith(QLatin1Char('.')))
        base[0] = QLatin1Char('_');
    return base.isEmpty() ? QStringLiteral("alias") : base;
}

bool isInside(const QString& path, const QString& folder)
{
    // Canonical paths have their symbolic links resolved, so a link inside the folder that points
    // elsewhere does not count as inside. They are empty for a path that does not exist, which
    // makes the answer false for a missing file or folder.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // An empty root has to be refused first, since "/" alone begins every absolute Unix path. The
    // added slash keeps /u/Aliases2/x.txt from passing as a file of /u/Aliases.
    return !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

// Writes the whole text or nothing.
bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    // QSaveFile collects the bytes in a temporary file, so an existing file at this path keeps its
    // old content unless the commit succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        SaveFileCommit::discard(file);
        return false;
    }
    return SaveFileCommit::commit(file);
}

QByteArray aliasText(const AliasRequest& request, const FixtureModelKey& baseKey, const QUuid& uuid)
{
    // The name goes in as it is, so callers must have refused control characters. The "aliasid"
    // line holds the key of the aliased fixture; editAlias() reads it back from the file, because
    // the alias's model carries a custom key instead. Shape 0 is written as square and any other
    // value as circular.
    const QString text = QStringLiteral("fixture = ") + request.name + QStringLiteral("\naliasid = ")
        + baseKey.toString() + QStringLiteral("\nuuid = ") + uuid.toString(QUuid::WithBraces)
        + QStringLiteral("\ndimensions = ") + QString::number(request.width / 10) + QLatin1Char('x')
        + QString::number(request.height / 10) + QStringLiteral("\nshape = ")
        + (request.shape == 0 ? QStringLiteral("square") : QStringLiteral("circular")) + QLatin1Char('\n');
    return text.toUtf8();
}

// ---- hue conversion of a custom fixture's text ----

class HueConversion
{
public:
    // Only a reference to the base model is kept, so the model must outlive the conversion. An
    // object converts one text: the element counter and the collected output are not reset.
    explicit HueConversion(const FixtureModel& base)
        : m_base(base)
    {
    }

    // Feeds the text through take() line by line. Colour parameters are held back as hue names,
    // flush() writes the names gathered so far as one "hueparams" line, and writeTables() adds the
    // tables of the base model. Lines are split at LF or CRLF and written with LF, so a converted
    // text has LF endings throughout.
    QString convert(const QString& text)
    {
        static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
        for (const QString& line : text.split(lineBreak))
            take(line);
        // Colours at the very end of the text have no later line to trigger their output, so the
        // remainder is written here, ahead of the tables.
        flush();
        if (m_converting)
            writeTables();
        return m_out;
    }

private:
    static bool startsWith(const QString& line, const char* word)
    {
        return line.startsWith(QLatin1String(word), Qt::CaseInsensitive);
    }

    void take(const QString& line)
    {
        // The whole keyword is compared, because "elementcount" also begins with "element" and
        // must not advance the element index.
        const QString keyword = line.section(QLatin1Char('='), 0, 0).trimmed();
        if (keyword.compare(QLatin1String("element"), Qt::CaseInsensitive) == 0) {
            ++m_element;
            const auto& elements = m_base.getElements();
            // The index follows the order of the "element" lines and looks up the base model's
            // element of the same position. An element without the hue table flag, or one beyond
            // the model's list, is passed through without converting its colours.
            m_converting = m_element >= 0 && static_cast<std::size_t>(m_element) < elements.size()
                           && (elements[static_cast<std::size_t>(m_element)].flags & FixtureModelElement::HueTableElement) != 0;
        } else if (m_pending) {
            // After a colour parameter was taken out, the lines that describe it have to go too.
            // They are dropped until a line begins one of these five constructs, which is then
            // handled normally below.
            if (!startsWith(line, "parameter") && !startsWith(line, "elementcount") && !startsWith(line, "patchgroup")
                && !startsWith(line, "constant") && !startsWith(line, "duplicate")) {
                // The type line is dropped like the others, but its 16-bit width survives as a "+"
                // on the hue name: cyan with an ltp16bit type ends up as "Red+".
                if (startsWith(line, "type") && line.contains(QLatin1String("ltp16bit"), Qt::CaseInsensitive)
                    && !m_hueNames.isEmpty())
                    m_hueNames.last() += QLatin1Char('+');
                return;
            }
        }
        if (startsWith(line, "parameter") && m_converting) {
            // The subtractive colours map to their additive counterparts: cyan to Red, magenta to
            // Green, yellow to Blue. Amber and white keep their names. The match is on the end of
            // the line, so words in front of the colour do not matter.
            static const std::pair<const char*, const char*> colours[] = {
                {"cyan", "Red"}, {"magenta", "Green"}, {"yellow", "Blue"}, {"amber", "Amber"}, {"white", "White"}};
            const QString trimmed = line.trimmed();
            for (const auto& [suffix, hue] : colours) {
                if (trimmed.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
                    m_hueNames << QLatin1String(hue);
                    m_pending = true;
                    return;
                }
            }
            // A parameter that is no colour ends the current run, which is written before it so
            // that the order of the parameters is kept. Cyan, magenta, yellow and then another
            // parameter give "hueparams = Red, Green, Blue" followed by that parameter's line.
            flush();
        }
        // Lines beginning with "personality" or "generator" are left out of the converted text.
        if (!startsWith(line, "personality") && !startsWith(line, "generator")) {
            // "elementcount" closes a run of colours still held back, so the names and tables must
            // be written before that line itself. Switching the conversion off then keeps
            // convert() from writing the tables again at the end.
            if (startsWith(line, "elementcount") && !m_hueNames.isEmpty()) {
                flush();
                if (m_converting)
                    writeTables();
                m_converting = false;
            }
            m_out += line + QLatin1Char('\n');
        }
        m_pending = false;
    }

    void flush()
    {
        // With nothing collected no line is written, so callers need not check for an empty list.
        if (m_hueNames.isEmpty())
            return;
        m_out += QStringLiteral("hueparams = ") + m_hueNames.join(QStringLiteral(", ")) + QStringLiteral("\n\n");
        m_hueNames.clear();
    }

    void writeTables()
    {
        const auto& tables = m_base.getHueTables();
        // The "hueparams" line may already be in the output at this point; only the white values
        // and the table are left out.
        if (tables.empty())
            return; // nothing to write the tables from
        QStringList whites;
        for (const HueTable& table : tables)
            whites << QString::number(table.whiteValue);
        // One white value for each table, in the order of the model's tables; two tables with the
        // values 255 and 200 give "huewhite = 255, 200". The columns of the table below follow the
        // same order.
        m_out += QStringLiteral("huewhite = ") + whites.join(QStringLiteral(", ")) + QStringLiteral("\n\n");
        m_out += QStringLiteral("huetable = ");
        // Each row holds one entry from each table, separated by commas. A backslash continues the
        // definition line onto the next row; the last row has none, which ends the value.
        for (std::size_t row = 0; row < HueTableSize; ++row) {
            QStringList entries;
            for (const HueTable& table : tables)
                entries << QString::number(table.table[row]);
            m_out += entries.join(QLatin1Char(','));
            m_out += row + 1 < HueTableSize ? QStringLiteral("\\\n") : QStringLiteral("\n");
        }
        m_out += QLatin1Char('\n');
    }

    const FixtureModel& m_base;
    QString m_out;
    // Starts before the first element, so the first "element" line makes it 0, the index of the
    // model's first element.
    int m_element = -1;
    // True from the start, so that colour parameters standing before any "element" line, or in a
    // text without one, are converted.
    bool m_converting = true;
    // Set while the lines of a held-back colour parameter are being dropped.
    bool m_pending = false;
    QStringList m_hueNames;
};

} // namespace

namespace {

// The keyword of a definition line as the library's parser reads it: the
// text before its first "=", a comment cut off first; KeywordComment (or -1)
// for a comment, blank or continuation line. A word inside a comment or a
// longer keyword ("rdmmodelid" holds "modelid") is not the keyword.
int lineKeyword(const QString& line)
{
    QString kept = line;
    const qsizetype comment = kept.indexOf(QLatin1String("//"));
    if (comment >= 0)
        kept.truncate(comment);
    QString keyword;
    QString value;
    return splitFixtureModelLine(kept, keyword, value);
}

// The text's lines, each with its own line ending (the last may have none).
QStringList linesOf(const QString& text)
{
    // Joined again, the pieces give exactly the original text, which lets rewriteAsCustom() pass
    // lines through with their CRLF or LF untouched. "a\nb" gives "a\n" and "b"; an empty text
    // gives no lines.
    QStringList lines;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), at);
        const qsizetype end = feed < 0 ? text.size() : feed + 1;
        lines << text.mid(at, end - at);
        at = end;
    }
    return lines;
}

QString withLineFeed(const QString& line)
{
    // The last line of a text may lack its line feed. Text appended after such a line would
    // otherwise become part of it.
    return line.endsWith(QLatin1Char('\n')) ? line : line + QLatin1Char('\n');
}

// The base's RDM identities as lines that need no manufacturer: its own
// "rdmmodelid" lines follow its maker's ESTA id, which manufacturer 100 has not.
QString rdmKeyLines(const std::set<RdmKey>& keys)
{
    // The three numbers are written in hexadecimal without a prefix: manufacturer 255, model 16
    // and personality 2 give "rdmkey = ff,10,2". A base without RDM keys gives an empty string, so
    // nothing is added.
    QString lines;
    for (const RdmKey& key : keys)
        lines += QStringLiteral("rdmkey = %1,%2,%3\n")
                     .arg(key.manufacturerId, 0, 16)
                     .arg(key.modelId, 0, 16)
                     .arg(key.personality, 0, 16);
    return lines;
}

// Says whether a custom base without a "uuid" line is refused. createCustomFixture() requires the
// line and importCustomFixture() does not. For a base that is not custom the value has no effect.
enum class BaseUuid { Required, Optional };

// The definition text made the custom model's own, line by line as the
// parser reads it: the user's name before the base's "fixture" line, which
// is kept as a comment like every other line that named the base ("name") or
// gave its library identity ("manuid", "modelid", "modeid", the RDM lines,
// whose identities follow as "rdmkey" lines); a custom base's UUID removed.
// Every other line stays as it was. A custom base of the library has a UUID;
// one from elsewhere may lack it.
bool rewriteAsCustom(QString& text, const FixtureModel& base, bool baseIsCustom, BaseUuid baseUuid, const QString& name,
                     const QString& baseName, QString* error)
{
    const auto tr = [](const char* words) { return QCoreApplication::translate("FixtureLibrary", words); };
    // The result is built apart and assigned to the text only after the checks at the end, so a
    // refused text is left unchanged for the caller.
    QString out;
    out.reserve(text.size() + 256);
    // These record which identity lines were met. The checks after the loop use them, since a
    // missing line can be known only once the whole text has been read.
    bool named = false;
    bool manufacturer = false;
    bool model = false;
    bool uuid = false;
    // Puts "//" in front of the line and keeps its own line ending, so the original wording stays
    // readable in the file but is no longer parsed.
    const auto comment = [&out](const QString& line) { out += QStringLiteral("//") + line; };
    for (const QString& line : linesOf(text)) {
        const int keyword = lineKeyword(line);
        if (keyword == KeywordFixture) {
            // Only the first "fixture" line is replaced by the user's name. A repeated one is just
            // commented out, so that it cannot override the new name.
            if (!named)
                out += QStringLiteral("fixture = ") + name + QLatin1Char('\n');
            named = true;
            comment(line);
        } else if (keyword == KeywordName) {
            comment(line);
        } else if (baseIsCustom) {
            // A custom base keeps its other identity lines, as it already belongs to the custom
            // manufacturer. Its UUID must go, because writeCustomFile() appends a new one.
            if (keyword == KeywordUuid)
                uuid = true; // the copy gets its own
            else
                out += line;
        } else if (keyword == KeywordManuId) {
            if (!manufacturer) {
                // The new maker goes before the commented original and the RDM keys follow it. The
                // line feed is ensured because "manuid" may be the last line of the text; without
                // it the first "rdmkey" line would vanish into the comment. Later "manuid" lines
                // are only commented out, which keeps the keys from being written twice.
                out += QStringLiteral("manuid = 100\n//") + withLineFeed(line) + rdmKeyLines(base.getSpec().rdmKeys);
                manufacturer = true;
            } else {
                comment(line);
            }
        } else if (keyword == KeywordModelId || keyword == KeywordModeId || keyword == KeywordEstaId
                   || keyword == KeywordRdmModelId || keyword == KeywordRdmModeId) {
            // Only "modelid" counts as proof of a model number. A text without "modeid" or the RDM
            // lines is still accepted.
            model = model || keyword == KeywordModelId;
            comment(line);
        } else {
            out += line;
        }
    }
    // The old UUID itself is not needed; its absence means that the text is not that of a complete
    // custom fixture of the library.
    if (baseIsCustom && baseUuid == BaseUuid::Required && !uuid) {
        setError(error, tr("No uuid was found in the fixture %1").arg(baseName));
        return false;
    }
    if (!baseIsCustom && !manufacturer) {
        setError(error, tr("No manufacturer id was found in the fixture %1").arg(baseName));
        return false;
    }
    if (!baseIsCustom && !model) {
        setError(error, tr("No model id was found in the fixture %1").arg(baseName));
        return false;
    }
    // Without a "fixture" line the user's name was written nowhere, so this applies to custom and
    // other bases alike.
    if (!named) {
        setError(error, tr("No fixture name was found in the fixture %1").arg(baseName));
        return false;
    }
    text = out;
    return true;
}

// The text written under a temporary name and renamed into place once whole.
bool writeWhole(const QString& folder, const QString& target, const QString& text, QString* error)
{
    const auto tr = [](const char* words) { return QCoreApplication::translate("FixtureLibrary", words); };
    // The folder may not exist before the first custom fixture is made. mkpath() also succeeds
    // when it is already there.
    if (!QDir().mkpath(folder)) {
        setError(error, tr("Failed to open custom fixture file for writing %1").arg(target));
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, tr("Failed to open custom fixture file for writing %1").arg(target));
        return false;
    }
    // The length is compared in bytes after encoding, not in characters: one "é" takes two bytes
    // in UTF-8.
    const QByteArray bytes = text.toUtf8();
    QString reason;
    if (file.write(bytes) != bytes.size()) {
        SaveFileCommit::discard(file);
        setError(error, tr("Failed to write fixture data to custom fixture file"));
        return false;
    }
    if (!SaveFileCommit::commit(file, &reason)) {
        setError(error, tr("Failed to write fixture data to custom fixture file: %1").arg(reason));
        return false;
    }
    return true;
}

} // namespace

bool FixtureLibrary::checkCustomTarget(const CustomFixtureRequest& request, const QString& folder, QString* error) const
{
    // These checks write nothing, so both ways of making a custom fixture run them before they
    // read a source file. The first one that fails supplies the message.
    if (!isPlainFileName(request.fileName, folder)) {
        setError(error,
                 tr("The custom fixture could not be saved as %1 is not a valid file name").arg(request.fileName));
        return false;
    }
    if (request.name.trimmed().isEmpty() || hasControlCharacters(request.name)) {
        setError(error, tr("The custom fixture could not be saved as its name is empty or holds control characters"));
        return false;
    }
    // lineKeyword() shows the effect: a line is cut at "//", so the name "Spot//2" would be read
    // back as "Spot" only.
    if (request.name.contains(QLatin1String("//"))) {
        setError(error, tr("The custom fixture could not be saved as its name holds \"//\", which a fixture "
                           "definition reads as the start of a comment"));
        return false;
    }
    if (!canCreateCustomModel()) {
        setError(error, tr("No custom fixture number is free"));
        return false;
    }
    // Saving replaces an existing file of the same name, so the collision has to be refused here
    // or another fixture's definition would be lost.
    if (QFileInfo(folder).isDir() && QFileInfo::exists(folder + QLatin1Char('/') + request.fileName)) {
        setError(error, tr("The custom fixture could not be saved as a file with the same name already exists (%1)")
                            .arg(request.fileName));
        return false;
    }
    return true;
}

const std::pair<const int, FixtureLibrary::Definition>* FixtureLibrary::customBase(const FixtureModelKey& sourceKey,
                                                                                   QString* error) const
{
    const Entry* entry = getFixture(sourceKey);
    if (!entry) {
        setError(error, tr("Failed to locate original fixture personality"));
        return nullptr;
    }
    // The library's own definition is the base; the project's copy only when there is no other.
    const auto base = std::find_if(entry->definitions.begin(), entry->definitions.end(), [](const auto& definition) {
        // The definitions are ordered by source, so this finds the lowest source other than the
        // project, the one that wins outside it. The returned pointer refers into the catalogue
        // and is valid only until that changes.
        return definition.first != FixtureLibraryTypes::SourceProject;
    });
    if (base == entry->definitions.end()) {
        setError(error,
                 tr("It is not possible to create a custom fixture from a fixture that only exists in the project"));
        return nullptr;
    }
    return &*base;
}

std::optional<QString> FixtureLibrary::definitionText(const FixtureModelKey& sourceKey, int source, const QString& path,
                                                      QString* error) const
{
    // Definitions from this source upwards are not opened as files by path; their text is looked
    // up in the bulk library data by key.
    if (source >= FixtureLibraryTypes::SourceLibraryData) {
        QString text = QString::fromUtf8(libraryDataText(sourceKey));
        if (text.isEmpty()) {
            setError(error, tr("Fixture file doesn't exist or failed to open it for reading"));
            return std::nullopt;
        }
        return text;
    }
    const QFileInfo info(path);
    // The comparison is case-sensitive, so a file ending in ".TXT" is refused. The suffix also
    // decides below whether the bytes are decoded first.
    if (info.suffix() != QLatin1String("txt") && info.suffix() != QLatin1String("dat")) {
        setError(error, tr("Fixture file has an unrecognised extension"));
        return std::nullopt;
    }
    QFile file(info.absoluteFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        setError(error, tr("Fixture file doesn't exist or failed to open it for reading"));
        return std::nullopt;
    }
    // The size is tested before reading, so an oversized file does not fill memory. The bounded
    // read below keeps to the limit even if the file grows in between.
    if (file.size() > MaxFileBytes) {
        setError(error, tooLargeRefusal(info.fileName()));
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxFileBytes);
    return QString::fromUtf8(info.suffix() == QLatin1String("dat") ? FixtureLibraryData::decode(bytes) : bytes);
}

bool FixtureLibrary::createCustomFixture(const CustomFixtureRequest& request, FixtureModelKey* newKey, QString* error)
{
    // The order matters: check the target, find the base, fetch its text, rewrite its identity,
    // convert the hues if asked, and only then write. Up to that last step neither the disk nor
    // the catalogue has been changed.
    const QString folder = m_userFolder + QStringLiteral("/Custom");
    if (!checkCustomTarget(request, folder, error))
        return false;
    const QString target = folder + QLatin1Char('/') + request.fileName;

    // A mode asked for with the hue-conversion flag is that mode, converted.
    const FixtureModelKey& asked = request.sourceKey;
    // The flag only marks the request and is no part of a mode stored in the library, so it is
    // cleared before the look-up. The key must name a mode before its mode number is tested.
    const bool hueConversion = asked.isModeKey() && (asked.getModeId() & FixtureModelKey::HueConversionModeFlag) != 0;
    const FixtureModelKey sourceKey = hueConversion
                                          ? FixtureModelKey(asked.getManufacturerId(), asked.getModelId(),
                                                            asked.getModeId() & ~FixtureModelKey::HueConversionModeFlag)
                                          : asked;
    const auto* base = customBase(sourceKey, error);
    if (!base)
        return false;
    // A reference into the catalogue. It is last used by the hue conversion, before
    // writeCustomFile() adds the new definition.
    const FixtureModel& baseModel = base->second.model;
    std::optional<QString> text = definitionText(sourceKey, base->first, base->second.path, error);
    const bool baseIsCustom = sourceKey.getManufacturerId() == FixtureModelKey::CustomManufacturerId;
    if (!text
        || !rewriteAsCustom(*text, baseModel, baseIsCustom, BaseUuid::Required, request.name,
                            baseModel.getSpec().displayName(), error))
        return false;
    // The conversion runs on the rewritten text. Lines commented out by then begin with "//" and
    // so match none of its keywords.
    if (hueConversion)
        *text = HueConversion(baseModel).convert(*text);
    return writeCustomFile(*text, request, target, newKey, error);
}

bool FixtureLibrary::writeCustomFile(QString text, const CustomFixtureRequest& request, const QString& target,
                                     FixtureModelKey* newKey, QString* error)
{
    // Without a final line feed the appended "uuid" line would run into the last line of the
    // definition.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += QStringLiteral("uuid = ") + QUuid::createUuid().toString(QUuid::WithBraces) + QLatin1Char('\n');
    if (!writeWhole(QFileInfo(target).absolutePath(), target, text, error))
        return false;
    // What enters the catalogue is what the file reads as, so that the type
    // is the same one after the next start; a file the reader refuses or
    // reads under another name is not left behind.
    MultipleAnnotatedMessageHandler problems;
    // The file just written goes through the same loader as other definition files, and its
    // messages are collected so that the first one can be shown to the user.
    std::optional<FixtureModel> model =
        loadFixtureFile(QFileInfo(target), FixtureLibraryTypes::SourceUser, &problems, true);
    const QString expected = withoutLegacySuffix(request.name).trimmed();
    // The name as read must equal the typed one without its legacy suffix and outer blanks. When
    // the loader gave no message, the reason names what was read instead, which is empty if there
    // is no model at all.
    if (!model || model->getSpec().name != expected) {
        QFile::remove(target);
        const QString reason = problems.getMessages().empty()
                                   ? tr("it reads under the name %1").arg(model ? model->getSpec().name : QString())
                                   : problems.getMessages().front().first;
        setError(error, tr("The custom fixture could not be saved: its file did not read back as a fixture "
                           "definition (%1).")
                            .arg(reason));
        return false;
    }
    model->getSpec().legacy = false; // the file reads back as a definition of its own
    if (newKey)
        *newKey = model->getSpec().key;
    // Reached only when the file has been read back successfully. The tree shown to the user is
    // refreshed afterwards, so that it includes the new entry.
    addDefinition(*model, FixtureLibraryTypes::SourceUser, QFileInfo(target).absoluteFilePath());
    m_model->refresh();
    return true;
}

namespace {

// One patch point of a fixture is patched into one universe, so no point may need more channels.
constexpr std::uint32_t MaxChannelsOfAPatchPoint = 512;

QString noChannelsRefusal(const QString& fileName)
{
    return QCoreApplication::translate("FixtureLibrary",
                                       "%1 defines a fixture of no channels: a fixture needs at least one channel to "
                                       "be patched.")
        .arg(fileName);
}

// The model's own checks that refuse a definition without channels: no
// element at all, or an element without a parameter or constant.
bool saysNoChannels(const QString& parseError)
{
    // This compares the endings of the parser's English messages, since text may stand before
    // them. If those messages are reworded or translated, these endings must change with them, or
    // the user gets the general "damaged" message instead.
    return parseError.endsWith(QLatin1String("No elements specified"))
           || parseError.endsWith(QLatin1String("No parameters specified"));
}

// Why a parsed definition cannot be a fixture of the library: no channels at
// all, or a patch point wider than a universe. Empty when it can.
QString channelsRefusal(const FixtureModel& model, const QString& fileName)
{
    const auto tr = [](const char* words) { return QCoreApplication::translate("FixtureLibrary", words); };
    std::uint32_t widest = 0;
    for (const auto& [patchPoint, count] : model.getPatchMap()) {
        (void)count;
        // The limit applies to each patch point, not to their sum: two points of 300 channels
        // pass, although they make 600 together, while points of 20 and 600 are refused because of
        // the 600. Exactly 512 is allowed. Without patch points the widest stays 0 and the fixture
        // counts as having no channels.
        widest = std::max(widest, model.getChannelCount(patchPoint, true));
    }
    if (model.getElements().empty() || widest == 0)
        return noChannelsRefusal(fileName);
    if (widest > MaxChannelsOfAPatchPoint)
        return tr("%1 defines a fixture of %2 channels: a fixture can have at most %3 channels, those of one "
                  "universe.")
            .arg(fileName)
            .arg(widest)
            .arg(MaxChannelsOfAPatchPoint);
    return {};
}

} // namespace

bool FixtureLibrary::importCustomFixture(const QString& path, const CustomFixtureRequest& request,
                                         FixtureModelKey* newKey, QString* error)
{
    const QString folder = m_userFolder + QStringLiteral("/Custom");
    if (!checkCustomTarget(request, folder, error))
        return false;
    const QFileInfo info(path);
    const QString shown = info.fileName();
    // Encoded ".dat" files, which definitionText() can decode for a library fixture, are not taken
    // here.
    if (info.suffix() != QLatin1String("txt")) {
        setError(error, tr("%1 is not a fixture definition file: those are text files ending in .txt.").arg(shown));
        return false;
    }
    QFile file(info.absoluteFilePath());
    // isFile() turns away folders and missing paths before an attempt to open them.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        setError(error, tr("%1 could not be opened for reading.").arg(shown));
        return false;
    }
    if (file.size() > MaxFileBytes) {
        setError(error, tooLargeRefusal(shown));
        return false;
    }
    const QByteArray bytes = file.read(MaxFileBytes);
    file.close();

    // Read whole apart from the catalogue: nothing enters it until the file is known good.
    QBuffer buffer;
    // The data must be set before the buffer is opened, as QBuffer ignores setData() while it is
    // open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FixtureLibraryParser::ParseResult parsed = FixtureLibraryParser::parseFixtureModel(&buffer, parseParams());
    // A text can be parsed without an error and still hold no fixture, for example when it is
    // empty of definition lines. It is turned into an error here so that the checks below refuse
    // it.
    if (parsed.error.isEmpty() && !parsed.fixtureSeen)
        parsed.error = tr("No fixture keyword found");
    // Tested before the general error, so that a fixture without channels gets an explanation of
    // its own instead of being called damaged.
    if (saysNoChannels(parsed.error)) {
        setError(error, noChannelsRefusal(shown));
        return false;
    }
    if (!parsed.error.isEmpty()) {
        setError(error, tr("%1 is damaged and cannot be read as a fixture definition: %2").arg(shown, parsed.error));
        return false;
    }
    if (const QString refusal = channelsRefusal(parsed.model, shown); !refusal.isEmpty()) {
        setError(error, refusal);
        return false;
    }

    // Made from the bytes that were parsed, not from a second read, so the text written is the one
    // that was checked.
    QString text = QString::fromUtf8(bytes);
    // Another computer's custom fixture becomes one of this library under a new identity.
    const bool custom = parsed.model.getSpec().key.getManufacturerId() == FixtureModelKey::CustomManufacturerId;
    if (!rewriteAsCustom(text, parsed.model, custom, BaseUuid::Optional, request.name, shown, error))
        return false;
    return writeCustomFile(text, request, folder + QLatin1Char('/') + request.fileName, newKey, error);
}

QString FixtureLibrary::writeAliasFile(const AliasRequest& request, const FixtureModelKey& baseKey, const QUuid& uuid)
{
    // An empty result is the one sign of failure for both callers, createAlias() and editAlias();
    // no reason is passed on.
    if (hasControlCharacters(request.name) || !QDir().mkpath(m_aliasesFolder))
        return QString();
    // The unique name keeps an alias from replacing the file of another one whose name gives the
    // same base name.
    const QString name = Pellin::createUniqueFileName(aliasBaseName(request.name), QStringLiteral("txt"), m_aliasesFolder);
    if (!isPlainFileName(name, m_aliasesFolder))
        return QString();
    const QString path = QDir(m_aliasesFolder).absoluteFilePath(name);
    return writeAtomically(path, aliasText(request, baseKey, uuid)) ? path : QString();
}

bool FixtureLibrary::createAlias(const AliasRequest& request, QString* error)
{
    if (request.key.getManufacturerId() == FixtureModelKey::CustomManufacturerId) {
        setError(error, tr("Cannot create an alias of a custom fixture."));
        return false;
    }
    if (request.name.trimmed().isEmpty() || hasControlCharacters(request.name)) {
        setError(error, tr("The alias could not be saved as its name is empty or holds control characters"));
        return false;
    }
    const Entry* entry = getFixture(request.key);
    if (!entry || entry->definitions.empty()) {
        setError(error, tr("Failed to locate original fixture personality"));
        return false;
    }
    // Checked before the file is written, so that running out of numbers does not leave an alias
    // file behind without an entry.
    if (!canCreateCustomModel()) {
        setError(error, tr("No custom fixture number is free"));
        return false;
    }
    const QUuid uuid = QUuid::createUuid();
    const QString path = writeAliasFile(request, request.key, uuid);
    if (path.isEmpty()) {
        setError(error, tr("Failed to write the alias file in %1").arg(m_aliasesFolder));
        return false;
    }
    // The alias starts as a copy of the winning definition, so it has the same channels. Its key,
    // UUID, name, legacy mark, dimensions and shape are then replaced by its own, with the same
    // UUID as in the file.
    FixtureModel model = entry->lowest().model;
    FixtureModelSpec& spec = model.getSpec();
    spec.key = FixtureModelKey(FixtureModelKey::CustomManufacturerId, claimCustomNumber(FixtureModelKey::NoModel), 0);
    spec.uuid = uuid;
    spec.name = withoutLegacySuffix(request.name);
    spec.legacy = false;
    spec.setElementDimensions(request.width, request.height);
    spec.shape = static_cast<std::int32_t>(request.shape);
    addDefinition(model, FixtureLibraryTypes::SourceAliases, path);
    m_model->refresh();
    return true;
}

bool FixtureLibrary::editAlias(const AliasRequest& request)
{
    const Entry* entry = getFixture(request.key);
    if (!entry || hasControlCharacters(request.name) || request.name.trimmed().isEmpty())
        return false;
    const auto alias = entry->definitions.find(FixtureLibraryTypes::SourceAliases);
    if (alias == entry->definitions.end())
        return false;
    // Copied, because the path is still needed to remove the old file after the new one has been
    // written.
    const QString oldPath = alias->second.path;
    if (!isInside(oldPath, m_aliasesFolder))
        return false;
    QFile file(oldPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FixtureModelKey baseKey;
    bool found = false;
    // The key of the aliased fixture is taken from the file. The search ends at the first
    // "aliasid" line, whether or not its key can be read, at the end of the file or once the size
    // limit is reached. Reading at most 64 KB at a time keeps a file without line breaks from
    // being loaded in one piece.
    for (qint64 read = 0; !found && !file.atEnd() && read < MaxFileBytes;) {
        const QByteArray raw = file.readLine(64 * 1024);
        if (raw.isEmpty())
            break;
        read += raw.size();
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("aliasid")))
            found = baseKey.fromString(line.section(QLatin1Char('='), 1).trimmed()) && baseKey.isValid();
        if (line.startsWith(QLatin1String("aliasid")))
            break;
    }
    // Closed before the path is replaced or removed below, which Windows can refuse while a file
    // is open.
    file.close();
    if (!found)
        return false;

    // The changes are made to a copy, so the catalogue keeps the old alias if writing the file
    // fails. The UUID is left alone, so the edited alias is still the same fixture.
    FixtureModel copy = alias->second.model;
    FixtureModelSpec& spec = copy.getSpec();
    spec.name = withoutLegacySuffix(request.name);
    spec.setElementDimensions(request.width, request.height);
    spec.shape = static_cast<std::int32_t>(request.shape);
    // The new file stands complete before the old one goes; a name that stays
    // keeps its file, replaced in place.
    QString newPath;
    // Renaming "Spot 1" to "SPOT 1" gives the base name "spot_1" both times, so the file is
    // rewritten in place. "Spot 2" gives another one, so a new file is made and the old one
    // removed.
    if (QFileInfo(oldPath).completeBaseName() == aliasBaseName(request.name)) {
        if (!writeAtomically(oldPath, aliasText(request, baseKey, spec.uuid)))
            return false;
        newPath = oldPath;
    } else {
        newPath = writeAliasFile(request, baseKey, spec.uuid);
        if (newPath.isEmpty())
            return false;
        QFile::remove(oldPath);
    }
    if (!updateDefinition(copy, FixtureLibraryTypes::SourceAliases, newPath))
        return false;
    m_model->refresh();
    return true;
}

bool FixtureLibrary::removeFixture(const FixtureModelKey& key, QString* error)
{
    const Entry* entry = getFixture(key);
    if (!entry)
        return false;
    // Removes one definition only, that of the lowest source outside the project. Definitions of
    // the same fixture from other sources are not touched.
    const auto definition = std::find_if(entry->definitions.begin(), entry->definitions.end(),
                                         [](const auto& d) { return d.first != FixtureLibraryTypes::SourceProject; });
    if (definition == entry->definitions.end()) {
        if (entry->definitions.empty()) {
            setError(error, tr("Failed to find a source for fixture (manufacturer %1, model %2)")
                                .arg(getManufacturerName(static_cast<std::uint16_t>(key.getManufacturerId())))
                                .arg(key.getModelId()));
        } else {
            setError(error, tr("Cannot remove fixture %1 that only exists in the project")
                                .arg(entry->lowest().model.getSpec().displayName()));
        }
        return false;
    }
    // Source, specification and path are copied out of the entry, because removeDefinition() may
    // destroy the definition that the iterator points to while they are still needed.
    const int source = definition->first;
    const FixtureModelSpec spec = definition->second.model.getSpec();
    // Sources from this one upwards belong to the installed library, so only definitions from
    // lower sources can be removed.
    if (source >= FixtureLibraryTypes::SourceSystem) {
        setError(error, tr("Cannot remove fixture %1 from the installed library").arg(spec.displayName()));
        return false;
    }
    const QString path = definition->second.path;
    if (!QFileInfo(path).isFile()) {
        setError(error, tr("Fixture file %1 doesn't exist").arg(path));
        return false;
    }
    // Only a file of the library folder of its source is ever deleted.
    const QString root = getLibraryPath(source);
    // The order counts: the place of the file is tested before it is deleted. The catalogue entry
    // goes only after the deletion succeeded, so a failure here leaves both as they were.
    if (!isInside(path, root) || !QFile::remove(path)) {
        setError(error, tr("Removal of fixture %1 failed").arg(path));
        return false;
    }
    removeDefinition(spec, source);
    const QDir folder = QFileInfo(path).absoluteDir();
    // A subfolder left empty goes with its last fixture, but the root of the library does not.
    // Canonical paths are compared so that a linked spelling of the root is still recognised.
    // Hidden and system entries count as content and keep the folder.
    if (QFileInfo(folder.absolutePath()).canonicalFilePath() != QFileInfo(root).canonicalFilePath()
        && folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QDir().rmdir(folder.absolutePath());
    m_model->refresh();
    return true;
}

bool FixtureLibrary::removeFixtures(const FixtureModelKey& key, QString* error)
{
    if (key.isModeKey())
        return removeFixture(key, error);
    // The keys are gathered first, because removing a fixture can erase its entry from the list
    // that is being walked. The set also drops repeated keys.
    std::set<std::uint32_t> words;
    for (const Entry& entry : m_entries) {
        if (entry.key.getManufacturerId() == key.getManufacturerId())
            words.insert(entry.key.getWord());
    }
    bool all = true;
    for (std::uint32_t word : words) {
        // Unpacks the key word: bits 0 to 14 are the manufacturer, 15 to 24 the model and the
        // upper seven the mode. The word 67272804 gives manufacturer 100, model 5 and mode 2, as
        // 100 + 5 * 32768 + 2 * 33554432.
        const FixtureModelKey each(word & 0x7FFFu, (word >> 15) & 0x3FFu, word >> 25);
        // The single reason is dropped in favour of one message for the whole manufacturer. A
        // failure does not stop the loop, so the remaining fixtures are still removed, and a
        // manufacturer without entries counts as success.
        QString ignored;
        if (!removeFixture(each, &ignored)) {
            all = false;
            setError(error, tr("It was not possible to remove all fixtures belonging to %1")
                                .arg(getManufacturerName(static_cast<std::uint16_t>(key.getManufacturerId()))));
        }
    }
    return all;
}

bool FixtureLibrary::reloadDefinition(const FixtureModelKey& key)
{
    const EntryIt entry = findByKey(key);
    if (entry == m_entries.end())
        return false;
    const auto definition = std::find_if(entry->definitions.begin(), entry->definitions.end(),
                                         [](const auto& d) { return d.first != FixtureLibraryTypes::SourceProject; });
    // A fixture known only from the project or from the library data has no definition file to
    // read again, which counts as success and changes nothing.
    if (definition == entry->definitions.end() || definition->first >= FixtureLibraryTypes::SourceLibraryData)
        return true;
    const int source = definition->first;
    if (source == FixtureLibraryTypes::SourceTemplates)
        return false;
    const QString path = definition->second.path;
    std::optional<FixtureModel> model = loadFixtureFile(QFileInfo(path), source, nullptr, true);
    if (!model)
        return false;
    const std::uint32_t manufacturer = key.getManufacturerId();
    // Custom and template models get their numbers from a pool, so the number is no lasting
    // identity and the UUID is compared instead. For other manufacturers the file must still
    // define the same key. Otherwise its content now belongs to another fixture and is not taken
    // in.
    const bool same = (manufacturer == FixtureModelKey::CustomManufacturerId || manufacturer == TemplateManufacturerId)
                          ? model->getSpec().uuid == entry->uuid
                          : model->getSpec().key == key;
    if (!same || !updateDefinition(*model, source, path))
        return false;
    // The project's definition sorts first and wins the look-ups, so without this step the
    // reloaded model would stay hidden behind the old copy. With at least two definitions the
    // second is the one from the lowest source outside the project. Only the model is copied; the
    // path of the project's definition stays.
    if (entry->definitions.begin()->first == FixtureLibraryTypes::SourceProject && entry->definitions.size() >= 2) {
        FixtureModel copy = std::next(entry->definitions.begin())->second.model;
        entry->definitions.begin()->second.model = copy;
    }
    return true;
}
