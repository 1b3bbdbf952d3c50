#include "fixture_library/fixture_library.h"

#include "archive/typed_access.h"
#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_utils.h"
#include "model/programming/fixture_definition_text.h"
#include "model/programming/function.h"
#include "pellin_core/crypt.h"
#include "pellin_core/parallel_indices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <future>

#include <dirent.h>
#include <sys/stat.h>

namespace {

Q_LOGGING_CATEGORY(libraryLog, "kivorra.fixture_library")

// Definition and table files are small; anything larger is not one of ours.
constexpr qint64 MaxLibraryDataBytes = 512 * 1024 * 1024;
// Folder nesting followed by the scan; deeper trees (or link loops) are not read.
constexpr int MaxFolderDepth = 16;
// A folder's definition files are read this many at a time, by at most
// MaxReaders threads once there are ParallelReadFrom of them (most of a
// file's reading is opening it and parsing it, which scale with the
// threads; the catalogue is filled by the calling thread meanwhile).
constexpr std::size_t ReadBatchFiles = 512;
constexpr std::size_t ParallelReadFrom = 32;
constexpr std::size_t MaxReaders = 10;

FixtureLibraryParser::ParseResult parseText(const QByteArray& text,
                                            const FixtureLibraryParser::ParseFixtureModelParams& params)
{
    return FixtureLibraryParser::parseFixtureModel(text, params);
}

const QString& legacySuffix()
{
    static const QString suffix = QStringLiteral(" (Legacy)");
    return suffix;
}

// A definition's modification time in seconds since the epoch, from the
// file it was read from. QFileInfo gives it as a local date-time, and each
// conversion to local time and back takes the process's time-zone lock: the
// readers of a folder of thousands would queue on it.
quint64 modifiedSeconds(const QFile& opened, const QFileInfo& file)
{
    struct stat status = {};
    if (::fstat(opened.handle(), &status) == 0 && status.st_mtim.tv_sec >= 0)
        return static_cast<quint64>(status.st_mtim.tv_sec);
    return static_cast<quint64>(file.lastModified().toSecsSinceEpoch());
}

// The files and folders in a folder as QDir lists them without hidden or
// system entries (links followed), in its order: by name, letters' case
// ignored. The listing tells most entries' kind: only a link, or an entry
// of a file system that does not tell, is looked up on its own, where QDir
// looked up every entry.
struct FolderEntry
{
    QFileInfo info;
    bool folder = false;
    QString name;
    QString sortName;
};

std::vector<FolderEntry> folderEntries(const QString& folder)
{
    std::vector<FolderEntry> entries;
    QString prefix = QDir(folder).path();
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    const QByteArray native = QFile::encodeName(prefix);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        // Hidden entries, "." and "..".
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status = {};
            if (::stat((native + entry->d_name).constData(), &status) != 0)
                continue; // a link to nothing
            isFolder = S_ISDIR(status.st_mode);
            isFile = S_ISREG(status.st_mode);
        }
        if (isFolder || isFile) {
            const QString name = QFile::decodeName(entry->d_name);
            entries.push_back({QFileInfo(prefix + name), isFolder, name, name.toLower()});
        }
    }
    ::closedir(dir);
    // Names alike but for case keep one order (QDir left it open).
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int order = a.sortName.compare(b.sortName);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return entries;
}

bool isRetiredGenericKey(const FixtureModelKey& key)
{
    if (key.getManufacturerId() != 0)
        return false;
    const std::uint32_t model = key.getModelId();
    const std::uint32_t mode = key.getModeId();
    return (model == 17 && (mode == 4 || mode == 5)) || ((model == 11 || model == 83) && (mode == 2 || mode == 3))
        || (model == 12 && mode >= 6 && mode <= 9);
}

std::uint32_t lowestFree(std::vector<bool>& pool)
{
    const auto free = std::find(pool.begin(), pool.end(), true);
    return static_cast<std::uint32_t>(free - pool.begin());
}

// Claims a number of a pool (bit set = free); 1023 for "any" takes the lowest
// free one. A full pool gives 1023 ("none"), and nothing is claimed.
std::uint32_t claim(std::vector<bool>& pool, std::uint32_t number)
{
    if (number >= FixtureLibrary::PoolSize) {
        number = lowestFree(pool);
        if (number >= FixtureLibrary::PoolSize)
            return FixtureLibrary::PoolSize;
    }
    if (number >= pool.size())
        pool.resize(number + 1, true);
    pool[number] = false;
    return number;
}

bool poolHasRoom(const std::vector<bool>& pool)
{
    return pool.size() < FixtureLibrary::PoolSize || std::find(pool.begin(), pool.end(), true) != pool.end();
}

// Calls back for every line of a table file that matches the pattern, after
// cutting its comment and trimming it; other lines are skipped silently.
template <typename Callback>
void forEachTableLine(QIODevice* device, const QRegularExpression& pattern, Callback callback)
{
    while (device && !device->atEnd()) {
        const QByteArray raw = device->readLine(FixtureLibraryParser::MaxLineBytes);
        if (raw.isEmpty())
            break;
        QString line = QString::fromUtf8(raw);
        const qsizetype comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        const auto match = pattern.match(line);
        if (!line.isEmpty() && match.hasMatch())
            callback(match);
    }
}

std::optional<QByteArray> readWhole(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return std::nullopt;
    return file.read(limit);
}

} // namespace

namespace FixtureLibraryData {

QByteArray decode(const QByteArray& encoded)
{
    QByteArray out = encoded;
    std::uint32_t reg = Crypt::BuiltInRegister;
    const qsizetype words = encoded.size() / 4;
    for (qsizetype i = 0; i < words; ++i) {
        reg = Crypt::stepRegister(reg);
        auto* bytes = reinterpret_cast<unsigned char*>(out.data() + i * 4);
        std::uint32_t word = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16)
            | (std::uint32_t(bytes[3]) << 24);
        word ^= reg;
        for (int b = 0; b < 4; ++b)
            bytes[b] = static_cast<unsigned char>(word >> (8 * b));
    }
    return out;
}

QByteArray encode(const QByteArray& plain)
{
    return decode(plain); // exclusive-or with the same keystream is its own inverse
}

} // namespace FixtureLibraryData

QString FixtureLibrary::tr(const char* text) { return QCoreApplication::translate("FixtureLibrary", text); }

QString FixtureLibrary::withoutLegacySuffix(QString name)
{
    if (name.endsWith(legacySuffix()))
        name.chop(legacySuffix().size());
    return name;
}

FixtureLibrary::FixtureLibrary(const QString& systemRoot, const QString& userRoot, const QString& downloadsRoot,
                               VersionedSettings* favouritesStore)
    : m_systemFolder(systemRoot + QStringLiteral("/fixtures"))
    , m_userFolder(userRoot + QStringLiteral("/Fixtures"))
    , m_downloadsFolder(downloadsRoot + QStringLiteral("/fixtures"))
    , m_aliasesFolder(userRoot + QStringLiteral("/Aliases"))
    , m_templatesFolder(userRoot + QStringLiteral("/Fixture Templates"))
{
    qRegisterMetaType<LoadErrorLocation>();
    for (const char* folder : {"/Fixtures", "/Gobos"}) {
        if (!QFileInfo::exists(userRoot + QLatin1String(folder)))
            QDir().mkpath(userRoot + QLatin1String(folder));
    }
    m_model = std::make_unique<FixtureLibraryModel>(*this, favouritesStore);
}

FixtureLibrary::~FixtureLibrary() = default;

void FixtureLibrary::addFavourite(const FixtureModelKey& key)
{
    m_model->addToFavourites(key);
    m_model->refresh();
}

void FixtureLibrary::removeFavourite(const FixtureModelKey& key)
{
    m_model->removeFromFavourites(key);
    m_model->refresh();
}

// ---- tables ----

void FixtureLibrary::loadManufacturers(QIODevice* device)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?<name>.+?)\\s*=\\s*(?<id>\\d+)(?:\\s*;\\s*ESTAId\\s*=\\s*(?<esta>[0-9a-fA-F]+))?$"));
    forEachTableLine(device, pattern, [this](const QRegularExpressionMatch& match) {
        auto number = [](const QString& text, int base) {
            bool ok = false;
            const qulonglong value = text.toULongLong(&ok, base);
            return ok && value <= 0xFFFFFFFFull ? static_cast<std::uint16_t>(value & 0xFFFF) : std::uint16_t(0);
        };
        FixtureLibraryTypes::Manufacturer maker;
        maker.id = number(match.captured(QStringLiteral("id")), 10);
        const QString esta = match.captured(QStringLiteral("esta"));
        maker.estaId = static_cast<std::int16_t>(esta.isEmpty() ? 0xFFFF : number(esta, 16));
        maker.name = match.captured(QStringLiteral("name"));
        m_manufacturers[maker.id] = maker;
    });
}

void FixtureLibrary::loadFunctions(QIODevice* device)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(.+?)\\s*=\\s*([%1])\\s*$").arg(QLatin1String(FunctionCategoryLetters)));
    forEachTableLine(device, pattern, [this](const QRegularExpressionMatch& match) {
        const std::int32_t kind = 1 << QByteArray(FunctionCategoryLetters).indexOf(match.captured(2).toLatin1());
        const QString name = match.captured(1);
        const auto known = m_functionIndex.find(name);
        if (known != m_functionIndex.end()) {
            m_functions[static_cast<std::size_t>(known->second)].kind = kind;
        } else if (m_functions.size() < 0xFFFF) {
            m_functionIndex[name] = static_cast<int>(m_functions.size());
            m_functions.push_back({name, kind});
        }
    });
}

// ---- loading ----

void FixtureLibrary::loadLibrary(AnnotatedMessageHandler* handler)
{
    // The later folders' tables add to the earlier ones'.
    for (const QString& folder : {m_systemFolder, m_downloadsFolder, m_userFolder})
        loadTables(folder);
    for (int n = 0; n < 10; ++n) {
        const QString name = QStringLiteral("Hue Table %1").arg(n);
        m_functionIndex[name] = static_cast<int>(m_functions.size());
        m_functions.push_back({name, Function::KindA});
    }
    loadLibraryData(m_systemFolder + QStringLiteral("/fixture_library.dat"), handler);
    loadFolder(m_systemFolder, FixtureLibraryTypes::SourceSystem, handler, true);
    loadFolder(m_downloadsFolder, FixtureLibraryTypes::SourceDownloads, handler, true);
    loadFolder(m_userFolder, FixtureLibraryTypes::SourceUser, handler, true);

    // Aliases come last: the parser finds their base models in the catalogue.
    std::vector<QString> aliases;
    std::function<void(const QString&, int)> collect = [&](const QString& folder, int depth) {
        if (depth > MaxFolderDepth)
            return;
        for (const FolderEntry& entry : folderEntries(folder)) {
            if (entry.folder)
                collect(entry.info.absoluteFilePath(), depth + 1);
            else if (entry.info.suffix() == QLatin1String("txt"))
                aliases.push_back(entry.info.absoluteFilePath());
        }
    };
    collect(m_aliasesFolder, 0);
    for (const QString& path : aliases) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (file.size() > MaxDefinitionFileBytes) {
            reportError(tooLargeText(), FixtureModel(), &path, false, handler);
            continue;
        }
        std::optional<FixtureModel> model
            = loadFixtureModel(&file, FixtureLibraryTypes::SourceAliases, &path, false, handler);
        if (!model)
            continue;
        model->getSpec().fileTime = static_cast<quint64>(QFileInfo(path).lastModified().toSecsSinceEpoch());
        addOrUpdateDefinition(*model, FixtureLibraryTypes::SourceAliases, path);
    }
    m_model->refresh();
}

void FixtureLibrary::loadTables(const QString& folder)
{
    QFile manufacturers(folder + QStringLiteral("/manufacturers.txt"));
    if (manufacturers.exists() && manufacturers.open(QIODevice::ReadOnly))
        loadManufacturers(&manufacturers);
    QFile functions(folder + QStringLiteral("/functions.txt"));
    if (functions.exists() && functions.open(QIODevice::ReadOnly))
        loadFunctions(&functions);
}

void FixtureLibrary::loadLibraryData(const QString& path, AnnotatedMessageHandler* handler)
{
    const std::optional<QByteArray> encoded = readWhole(path, MaxLibraryDataBytes);
    if (!encoded)
        return;
    const quint64 fileTime = static_cast<quint64>(QFileInfo(path).lastModified().toSecsSinceEpoch());
    // Kept decoded: definition texts are read back from it without decoding the file again.
    m_libraryData = FixtureLibraryData::decode(*encoded);
    const QByteArray& content = m_libraryData;
    static const QByteArray marker("fixture =");
    qsizetype start = content.indexOf(marker);
    while (start >= 0) {
        const qsizetype next = content.indexOf(marker, start + marker.size());
        const qsizetype end = next < 0 ? content.size() : next;
        FixtureLibraryParser::ParseResult parsed = parseText(content.mid(start, end - start), parseParams());
        std::optional<FixtureModel> model =
            finishFixtureModel(parsed, FixtureLibraryTypes::SourceLibraryData, nullptr, true, handler);
        if (model) {
            model->getSpec().fileTime = fileTime;
            addLegacyCopy(*model, FixtureLibraryTypes::SourceLibraryData, QString());
            addOrUpdateDefinition(*model, FixtureLibraryTypes::SourceLibraryData, QString());
            m_libraryDataIndex.emplace(model->getSpec().key.getWord(),
                                       std::make_pair(static_cast<qint32>(start), static_cast<qint32>(end - start)));
        }
        start = next;
    }
}

QByteArray FixtureLibrary::libraryDataText(const FixtureModelKey& key) const
{
    const auto found = m_libraryDataIndex.find(key.getWord());
    if (found == m_libraryDataIndex.end() || found->second.second <= 0)
        return QByteArray();
    return m_libraryData.mid(found->second.first, found->second.second);
}

std::vector<QFileInfo> FixtureLibrary::definitionFiles(const QString& root, int source)
{
    std::vector<QFileInfo> files;
    std::function<void(const QString&, int)> scan = [&](const QString& folder, int depth) {
        if (depth > MaxFolderDepth)
            return;
        for (FolderEntry& entry : folderEntries(folder)) {
            if (entry.folder) {
                scan(entry.info.absoluteFilePath(), depth + 1);
                continue;
            }
            // The top of the system and downloads folders holds the tables, not definitions.
            if (depth == 0 && source != FixtureLibraryTypes::SourceUser)
                continue;
            if (isDefinitionFile(entry.info))
                files.push_back(std::move(entry.info));
        }
    };
    scan(root, 0);
    return files;
}

void FixtureLibrary::loadFolder(const QString& root, int source, AnnotatedMessageHandler* handler, bool)
{
    const std::vector<QFileInfo> files = definitionFiles(root, source);
    // Read and parsed a batch at a time by a few threads, then taken into the
    // catalogue in the order found, as if one by one; a batch bounds what is
    // held at once. While this thread takes a batch in, the next is read:
    // reading touches only the tables loaded before, never the catalogue,
    // and each file is read by one batch.
    const auto batchAt = [&files](std::size_t first) {
        if (first >= files.size())
            return std::vector<QFileInfo>();
        const std::size_t end = std::min(files.size(), first + ReadBatchFiles);
        return std::vector<QFileInfo>(files.begin() + static_cast<std::ptrdiff_t>(first),
                                      files.begin() + static_cast<std::ptrdiff_t>(end));
    };
    const auto readAhead = [this](const std::vector<QFileInfo>& batch) {
        return std::async(std::launch::async, [this, &batch] { return readDefinitionFiles(batch); });
    };
    std::vector<QFileInfo> batch = batchAt(0);
    std::vector<ReadDefinition> read = readDefinitionFiles(batch);
    for (std::size_t first = 0; first < files.size(); first += ReadBatchFiles) {
        std::vector<QFileInfo> next = batchAt(first + ReadBatchFiles);
        std::future<std::vector<ReadDefinition>> nextRead;
        if (!next.empty())
            nextRead = readAhead(next);
        // The read ahead is waited for even when taking this batch in fails:
        // it reads from the files and tables this object holds.
        struct Join
        {
            std::future<std::vector<ReadDefinition>>& read;
            ~Join()
            {
                if (read.valid())
                    read.wait();
            }
        } join{nextRead};
        for (std::size_t i = 0; i < batch.size(); ++i) {
            std::optional<FixtureModel> model = finishFixtureFile(read[i], batch[i], source, handler, false);
            read[i] = ReadDefinition();
            if (model)
                addOrUpdateDefinition(std::move(*model), source, batch[i].absoluteFilePath());
        }
        if (next.empty())
            break;
        read = nextRead.get();
        batch = std::move(next);
    }
}

bool FixtureLibrary::isDefinitionFile(const QFileInfo& file)
{
    const QString suffix = file.suffix();
    if (suffix != QLatin1String("txt") && suffix != QLatin1String("dat"))
        return false;
    const QString name = file.fileName();
    return suffix != QLatin1String("txt")
           || (name != QLatin1String("colours.txt") && name != QLatin1String("manufacturers.txt")
               && name != QLatin1String("huecomponents.txt") && name != QLatin1String("functions.txt"));
}

FixtureLibrary::ReadDefinition FixtureLibrary::readDefinitionFile(const QFileInfo& file) const
{
    ReadDefinition read;
    QFile device(file.absoluteFilePath());
    if (!device.open(QIODevice::ReadOnly))
        return read;
    read.opened = true;
    if (device.size() > MaxDefinitionFileBytes) {
        read.tooLarge = true;
        return read;
    }
    read.internal = file.suffix() == QLatin1String("dat");
    read.text = read.internal ? FixtureLibraryData::decode(device.readAll()) : device.readAll();
    FixtureLibraryParser::ParseFixtureModelParams params = parseParams();
    params.modelLookup = [&read](const FixtureModelKey&) -> const FixtureModel* {
        read.needsCatalogue = true;
        return nullptr;
    };
    read.result = parseText(read.text, params);
    if (!read.needsCatalogue)
        read.text.clear();
    read.fileTime = modifiedSeconds(device, file);
    return read;
}

std::vector<FixtureLibrary::ReadDefinition>
FixtureLibrary::readDefinitionFiles(const std::vector<QFileInfo>& files) const
{
    std::vector<ReadDefinition> read(files.size());
    // Every file left is skipped after a failure; the first one reaches the caller.
    ParallelIndices::forEach(files.size(), ParallelIndices::threadsFor(files.size(), ParallelReadFrom, MaxReaders),
                             [&](std::size_t i) { read[i] = readDefinitionFile(files[i]); });
    return read;
}

std::optional<FixtureModel> FixtureLibrary::loadFixtureFile(const QFileInfo& file, int source,
                                                            AnnotatedMessageHandler* handler, bool assignNumbers)
{
    if (!isDefinitionFile(file))
        return std::nullopt;
    ReadDefinition read = readDefinitionFile(file);
    return finishFixtureFile(read, file, source, handler, assignNumbers);
}

std::optional<FixtureModel> FixtureLibrary::finishFixtureFile(ReadDefinition& read, const QFileInfo& file, int source,
                                                              AnnotatedMessageHandler* handler, bool assignNumbers)
{
    if (!read.opened)
        return std::nullopt;
    const QString path = file.absoluteFilePath();
    if (read.tooLarge) {
        FixtureModel empty;
        reportError(tooLargeText(), empty, &path, false, handler);
        return std::nullopt;
    }
    if (read.needsCatalogue)
        read.result = parseText(read.text, parseParams());
    std::optional<FixtureModel> model = finishFixtureModel(read.result, source, &path, read.internal, handler);
    if (!model)
        return std::nullopt;
    FixtureModelSpec& spec = model->getSpec();
    spec.fileTime = read.fileTime;
    if (source == FixtureLibraryTypes::SourceUser && spec.key.getManufacturerId() == FixtureModelKey::CustomManufacturerId) {
        if (assignNumbers) {
            if (!assignCustomNumber(*model)) {
                reportError(tr("No custom fixture number is free"), *model, &path, false, handler);
                return std::nullopt;
            }
        } else {
            spec.key = FixtureModelKey(FixtureModelKey::CustomManufacturerId, FixtureModelKey::NoModel,
                                       FixtureModelKey::NoMode);
        }
    } else if (source >= FixtureLibraryTypes::SourceDownloads) {
        addLegacyCopy(*model, source, path);
    }
    return model;
}

void FixtureLibrary::addLegacyCopy(FixtureModel& model, int source, const QString& path)
{
    if (!model.needsHueTableConversion())
        return;
    FixtureModel copy = model;
    const auto lookup = [this](const QString& name) -> std::optional<std::uint32_t> {
        const int index = FixtureLibraryUtils::functionIndexFromString(name, m_functionIndex);
        return index < 0 ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(index));
    };
    if (copy.convertToHueTables(lookup)) {
        // The conversion marks the copy's key itself (mode plus 64, bit 31).
        FixtureModelSpec& spec = copy.getSpec();
        if (!spec.uuid.isNull()) {
            QUuid next = spec.uuid;
            ++next.data1;
            spec.uuid = next;
        }
        addOrUpdateDefinition(copy, source, path);
    }
    model.getSpec().legacy = true;
}

std::optional<FixtureModel> FixtureLibrary::loadFixtureModel(QIODevice* device, int source, const QString* path,
                                                             bool internal, AnnotatedMessageHandler* handler)
{
    FixtureLibraryParser::ParseResult result = FixtureLibraryParser::parseFixtureModel(device, parseParams());
    return finishFixtureModel(result, source, path, internal, handler);
}

std::optional<FixtureModel> FixtureLibrary::finishFixtureModel(FixtureLibraryParser::ParseResult& result, int source,
                                                               const QString* path, bool internal,
                                                               AnnotatedMessageHandler* handler)
{
    if (result.error.isEmpty() && !result.fixtureSeen)
        result.error = tr("No fixture keyword found");
    if (!result.error.isEmpty()) {
        reportError(result.error, result.model, path, internal, handler);
        return std::nullopt;
    }
    FixtureModel& model = result.model;
    FixtureModelSpec& spec = model.getSpec();
    if (spec.key.getManufacturerId() == FixtureModelKey::CustomManufacturerId && spec.uuid.isNull()) {
        spec.uuid = QUuid::createUuid();
        if (!internal && path) {
            QFile file(*path);
            if (!file.open(QIODevice::Append)) {
                reportError(tr("Failed to open fixture or alias file to add missing UUID"), model, path, internal,
                            handler);
                return std::nullopt;
            }
            // A file whose last line lacks its line feed must not glue the new line to it.
            QFile reader(*path);
            bool needsBreak = false;
            if (reader.open(QIODevice::ReadOnly) && reader.size() > 0) {
                reader.seek(reader.size() - 1);
                needsBreak = reader.read(1) != "\n";
            }
            if ((needsBreak && file.write("\n") != 1)
                || !writeFixtureModelLine(&file, KeywordUuid, spec.uuid.toString(QUuid::WithBraces)) || !file.flush()) {
                reportError(tr("Failed to add missing UUID to custom fixture or alias"), model, path, internal,
                            handler);
                return std::nullopt;
            }
        }
    }
    if (source == FixtureLibraryTypes::SourceDownloads) {
        if (spec.personality == 0xFFFF)
            spec.personality = 0;
        if (spec.generatorVersion == 0xFFFF)
            spec.generatorVersion = 0;
    }
    if (isRetiredGenericKey(spec.key))
        return std::nullopt;
    return std::move(model);
}

void FixtureLibrary::reportError(const QString& error, const FixtureModel& partial, const QString* path,
                                 bool internal, AnnotatedMessageHandler* handler) const
{
    LoadErrorLocation location;
    location.internal = internal ? 1 : 0;
    if (internal) {
        const FixtureModelSpec& spec = partial.getSpec();
        location.location = getManufacturerName(static_cast<std::uint16_t>(spec.key.getManufacturerId()))
                            + QStringLiteral(" - ") + spec.name + (spec.legacy ? legacySuffix() : QString());
    } else {
        location.location = path ? *path : QString();
    }
    // Named in the log with its reason: a type left out must be traceable there too.
    qCWarning(libraryLog, "%s %s could not be read: %s", internal ? "The library's definition" : "The fixture file",
              qUtf8Printable(location.location), qUtf8Printable(error));
    if (handler)
        handler->addMessage(error, QVariant::fromValue(location));
}

QString FixtureLibrary::tooLargeText()
{
    return tr("The file holds more than %1 MB, the most a fixture definition may hold: it was not read.")
        .arg(MaxDefinitionFileBytes / (1024 * 1024));
}

FixtureLibraryParser::ParseFixtureModelParams FixtureLibrary::parseParams() const
{
    FixtureLibraryParser::ParseFixtureModelParams params{m_functions, m_functionIndex};
    params.modelLookup = [this](const FixtureModelKey& key) { return findDefinition(key); };
    params.manufacturerLookup = [this](std::uint16_t id) -> const FixtureLibraryTypes::Manufacturer* {
        const auto found = m_manufacturers.find(id);
        return found == m_manufacturers.end() ? nullptr : &found->second;
    };
    return params;
}

// ---- catalogue ----

FixtureLibrary::EntryIt FixtureLibrary::findByKey(const FixtureModelKey& key)
{
    const auto found = m_byKey.find(key.getWord());
    return found == m_byKey.end() ? m_entries.end() : found->second;
}

FixtureLibrary::EntryIt FixtureLibrary::findByUuid(const QUuid& uuid)
{
    const auto found = m_byUuid.find(uuid);
    return found == m_byUuid.end() ? m_entries.end() : found->second;
}

FixtureLibrary::EntryIt FixtureLibrary::findEntry(const FixtureModelSpec& spec)
{
    return spec.uuid.isNull() ? findByKey(spec.key) : findByUuid(spec.uuid);
}

void FixtureLibrary::indexEntry(EntryIt entry)
{
    m_byKey.emplace(entry->key.getWord(), entry); // multimap keeps insertion order among equal keys
    m_byUuid.emplace(entry->uuid, entry);
}

void FixtureLibrary::unindexEntry(EntryIt entry)
{
    for (auto [it, end] = m_byKey.equal_range(entry->key.getWord()); it != end; ++it) {
        if (it->second == entry) {
            m_byKey.erase(it);
            break;
        }
    }
    for (auto [it, end] = m_byUuid.equal_range(entry->uuid); it != end; ++it) {
        if (it->second == entry) {
            m_byUuid.erase(it);
            break;
        }
    }
}

void FixtureLibrary::eraseEntry(EntryIt entry)
{
    unindexEntry(entry);
    m_entries.erase(entry);
}

void FixtureLibrary::registerRdmKeys(const FixtureModel& model)
{
    const FixtureModelSpec& spec = model.getSpec();
    const ModelIdentity identity = spec.uuid.isNull() ? ModelIdentity(spec.key) : ModelIdentity(spec.uuid);
    for (const RdmKey& key : spec.rdmKeys)
        m_rdmIndex.emplace(key, identity);
}

void FixtureLibrary::addDefinition(FixtureModel model, int source, const QString& path)
{
    const FixtureModelSpec& spec = model.getSpec();
    EntryIt entry = findEntry(spec);
    if (entry == m_entries.end()) {
        m_entries.push_back(Entry{spec.key, spec.uuid, {}});
        entry = std::prev(m_entries.end());
        indexEntry(entry);
    }
    Definition& definition = entry->definitions[source];
    definition = Definition{std::move(model), path};
    registerRdmKeys(definition.model);
}

bool FixtureLibrary::updateDefinition(FixtureModel model, int source, const QString& path)
{
    if (model.getElements().empty())
        return false;
    const FixtureModelSpec& spec = model.getSpec();
    const EntryIt entry = findEntry(spec);
    if (entry == m_entries.end())
        return false;
    const auto found = entry->definitions.find(source);
    if (found == entry->definitions.end())
        return false;
    const FixtureModelKey previous = found->second.model.getSpec().key;
    // Its RDM keys are registered under the identity it came with: its UUID
    // when it has one (the number kept below does not count), else its key.
    const bool keepsNumber = !spec.uuid.isNull();
    found->second = Definition{std::move(model), path};
    // The library numbers custom fixtures itself: a definition found by UUID keeps its number.
    if (keepsNumber)
        found->second.model.getSpec().key = previous;
    registerRdmKeys(found->second.model);
    return true;
}

bool FixtureLibrary::addOrUpdateDefinition(FixtureModel model, int source, const QString& path)
{
    const EntryIt entry = findEntry(model.getSpec());
    if (entry != m_entries.end() && entry->definitions.count(source))
        return updateDefinition(std::move(model), source, path);
    addDefinition(std::move(model), source, path);
    return true;
}

bool FixtureLibrary::removeDefinition(const FixtureModelSpec& spec, int source)
{
    const EntryIt entry = findEntry(spec);
    const ModelIdentity identity = spec.uuid.isNull() ? ModelIdentity(spec.key) : ModelIdentity(spec.uuid);
    // An identity registered by another definition stays with its owner.
    for (const RdmKey& key : spec.rdmKeys) {
        const auto found = m_rdmIndex.find(key);
        if (found != m_rdmIndex.end() && found->second == identity)
            m_rdmIndex.erase(found);
    }
    if (entry == m_entries.end() || !entry->definitions.count(source))
        return false;
    entry->definitions.erase(source);
    if (entry->definitions.empty()) {
        eraseEntry(entry);
        return true;
    }
    registerRdmKeys(entry->lowest().model);
    return true;
}

bool FixtureLibrary::assignCustomNumber(FixtureModel& model)
{
    FixtureModelSpec& spec = model.getSpec();
    if (!spec.uuid.isNull()) {
        const EntryIt entry = findByUuid(spec.uuid);
        if (entry != m_entries.end()) {
            spec.key = entry->lowest().model.getSpec().key;
            return true;
        }
    }
    const std::uint32_t number = claim(m_customPool, FixtureModelKey::NoModel);
    if (number >= PoolSize)
        return false;
    spec.key = FixtureModelKey(FixtureModelKey::CustomManufacturerId, number, 0);
    return true;
}

bool FixtureLibrary::canCreateCustomModel() const { return poolHasRoom(m_customPool); }
bool FixtureLibrary::canCreateTemplateModel() const { return poolHasRoom(m_templatePool); }
std::uint32_t FixtureLibrary::claimCustomNumber(std::uint32_t number) { return claim(m_customPool, number); }
std::uint32_t FixtureLibrary::claimTemplateNumber(std::uint32_t number) { return claim(m_templatePool, number); }

void FixtureLibrary::activateProject(std::uint32_t databaseId)
{
    m_projectActive = true;
    auto models = Archive::ObjectIterator<FixtureModel>::begin(databaseId);
    while (models.next()) {
        const FixtureModel& projectModel = *models.get();
        if (findByKey(projectModel.getSpec().key) != m_entries.end())
            continue;
        FixtureModel copy = projectModel;
        // The project names functions by object id, the library by position.
        for (FixtureModelElement& element : copy.getElements()) {
            std::map<std::uint32_t, Parameter> rekeyed;
            for (auto& [functionId, parameter] : element.parameters) {
                const auto function
                    = Archive::findObject<Function>(static_cast<Archive::ObjectId>(functionId), databaseId);
                if (!function)
                    continue;
                const auto position = std::find_if(m_functions.begin(), m_functions.end(),
                                                   [&](const auto& f) { return f.name == function->getName(); });
                std::size_t index = static_cast<std::size_t>(position - m_functions.begin());
                if (position == m_functions.end())
                    m_functions.push_back({function->getName(), function->getKind()});
                rekeyed.emplace(static_cast<std::uint32_t>(index), std::move(parameter));
            }
            element.parameters = std::move(rekeyed);
        }
        FixtureModelSpec& spec = copy.getSpec();
        const std::uint32_t manufacturer = spec.key.getManufacturerId();
        if (manufacturer == FixtureModelKey::CustomManufacturerId || manufacturer == TemplateManufacturerId) {
            const EntryIt existing = spec.uuid.isNull() ? m_entries.end() : findByUuid(spec.uuid);
            if (existing != m_entries.end()) {
                unindexEntry(existing);
                existing->key = spec.key;
                indexEntry(existing);
            }
            claim(manufacturer == TemplateManufacturerId ? m_templatePool : m_customPool, spec.key.getModelId());
        }
        const EntryIt entry = findEntry(spec);
        if (entry != m_entries.end() && entry->definitions.begin()->first == FixtureLibraryTypes::SourceProject)
            entry->definitions.begin()->second = Definition{copy, QString()};
        else
            addDefinition(copy, FixtureLibraryTypes::SourceProject, QString());
        m_projectKeys.push_back(spec.key);
    }

    for (const auto& [uuid, entry] : std::multimap<QUuid, EntryIt>(m_byUuid)) {
        if (uuid.isNull())
            continue;
        const FixtureModelKey key = entry->key;
        const std::uint32_t manufacturer = key.getManufacturerId();
        if ((manufacturer != FixtureModelKey::CustomManufacturerId && manufacturer != TemplateManufacturerId)
            || (key.getModelId() != FixtureModelKey::NoModel && key.getModeId() != FixtureModelKey::NoMode))
            continue;
        std::vector<bool>& pool = manufacturer == TemplateManufacturerId ? m_templatePool : m_customPool;
        const std::uint32_t number = claim(pool, FixtureModelKey::NoModel);
        if (number >= PoolSize)
            continue; // a full pool: the fixture stays unnumbered in this project
        const FixtureModelKey numbered(manufacturer, number, 0);
        for (auto& [source, definition] : entry->definitions) {
            if (source >= FixtureLibraryTypes::SourceTemplates && source <= FixtureLibraryTypes::SourceUser)
                definition.model.getSpec().key = numbered;
        }
        unindexEntry(entry);
        entry->key = numbered;
        indexEntry(entry);
    }
    m_model->refresh();
}

void FixtureLibrary::deactivateProject()
{
    m_projectActive = false;
    for (const FixtureModelKey& key : m_projectKeys) {
        const EntryIt entry = findByKey(key);
        if (entry == m_entries.end() || entry->definitions.begin()->first != FixtureLibraryTypes::SourceProject)
            continue;
        entry->definitions.erase(entry->definitions.begin());
        if (entry->definitions.empty())
            eraseEntry(entry);
    }
    m_projectKeys.clear();
    const FixtureModelKey none(FixtureModelKey::CustomManufacturerId, FixtureModelKey::NoModel,
                               FixtureModelKey::NoMode);
    for (const auto& [uuid, entry] : std::multimap<QUuid, EntryIt>(m_byUuid)) {
        if (uuid.isNull())
            continue;
        for (auto& [source, definition] : entry->definitions) {
            if (source >= FixtureLibraryTypes::SourceTemplates && source <= FixtureLibraryTypes::SourceUser)
                definition.model.getSpec().key = none;
        }
        unindexEntry(entry);
        entry->key = FixtureModelKey(entry->key.getManufacturerId(), FixtureModelKey::NoModel, FixtureModelKey::NoMode);
        indexEntry(entry);
    }
    m_customPool.clear();
    m_templatePool.clear();
    m_model->saveFavouriteFixturesList();
    m_model->refresh();
}

// ---- look-ups ----

const FixtureLibrary::Entry* FixtureLibrary::getFixture(const FixtureModelSpec& spec) const
{
    const auto it = const_cast<FixtureLibrary*>(this)->findEntry(spec);
    return it == m_entries.end() ? nullptr : &*it;
}

const FixtureLibrary::Entry* FixtureLibrary::getFixture(const FixtureModelKey& key) const
{
    const auto found = m_byKey.find(key.getWord());
    return found == m_byKey.end() ? nullptr : &*found->second;
}

const FixtureLibrary::Entry* FixtureLibrary::getFixture(const QUuid& uuid) const
{
    const auto found = m_byUuid.find(uuid);
    return found == m_byUuid.end() ? nullptr : &*found->second;
}

const FixtureModel* FixtureLibrary::findDefinition(const FixtureModelKey& key) const
{
    const Entry* entry = getFixture(key);
    return entry ? &entry->lowest().model : nullptr;
}

const FixtureModel* FixtureLibrary::getFixtureModel(const QUuid& uuid) const
{
    const Entry* entry = getFixture(uuid);
    return entry ? &entry->lowest().model : nullptr;
}

const FixtureModel* FixtureLibrary::getFixtureModel(const ModelIdentity& identity) const
{
    if (const auto* key = std::get_if<FixtureModelKey>(&identity))
        return findDefinition(*key);
    return getFixtureModel(std::get<QUuid>(identity));
}

FixtureModelSpec FixtureLibrary::getDefinition(const FixtureModelKey& key) const
{
    const FixtureModel* model = findDefinition(key);
    return model ? model->getSpec() : FixtureModelSpec();
}

FixtureModelSpec FixtureLibrary::getFixtureModelSpecWithRdmKey(const RdmKey& key) const
{
    const auto found = m_rdmIndex.find(key);
    const FixtureModel* model = found == m_rdmIndex.end() ? nullptr : getFixtureModel(found->second);
    return model ? model->getSpec() : FixtureModelSpec();
}

QString FixtureLibrary::getManufacturerNameWithRdmKey(const RdmKey& key) const
{
    const auto found = m_rdmIndex.find(key);
    if (const FixtureModel* model = found == m_rdmIndex.end() ? nullptr : getFixtureModel(found->second))
        return getManufacturerName(static_cast<std::uint16_t>(model->getSpec().key.getManufacturerId()));
    for (const auto& [id, maker] : m_manufacturers) {
        if (static_cast<std::uint16_t>(maker.estaId) == key.manufacturerId)
            return maker.name;
    }
    return QString();
}

bool FixtureLibrary::hasFixtureModel(const FixtureModelKey& key) const { return getFixture(key) != nullptr; }

bool FixtureLibrary::hasDefinitionFrom(const FixtureModelKey& key, int source) const
{
    const Entry* entry = getFixture(key);
    return entry && entry->definitions.count(source);
}

int FixtureLibrary::getSourceLibrary(const FixtureModelKey& key) const
{
    const Entry* entry = getFixture(key);
    return entry ? entry->definitions.begin()->first : -1;
}

int FixtureLibrary::getSourceLibraryExceptProject(const FixtureModelKey& key) const
{
    const Entry* entry = getFixture(key);
    if (!entry)
        return -1;
    const auto found = entry->definitions.upper_bound(FixtureLibraryTypes::SourceProject);
    return found == entry->definitions.end() ? -1 : found->first;
}

QString FixtureLibrary::getFixtureFilePath(const FixtureModelKey& key) const
{
    const Entry* entry = getFixture(key);
    if (!entry)
        return QString();
    for (const auto& [source, definition] : entry->definitions) {
        if (source >= FixtureLibraryTypes::SourceTemplates && source <= FixtureLibraryTypes::SourceSystem)
            return definition.path;
    }
    return QString();
}

std::vector<const FixtureModel*> FixtureLibrary::getLowestDefinitions() const
{
    std::vector<const FixtureModel*> definitions;
    definitions.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        if (!entry.definitions.empty())
            definitions.push_back(&entry.lowest().model);
    }
    return definitions;
}

QString FixtureLibrary::getManufacturerName(std::uint16_t id) const
{
    const auto found = m_manufacturers.find(id);
    if (found != m_manufacturers.end())
        return found->second.name;
    return tr("Unknown manufacturer (Id %1)").arg(id);
}

bool FixtureLibrary::isValidManufacturer(std::uint16_t id) const { return m_manufacturers.count(id) != 0; }

std::uint16_t FixtureLibrary::getManufacturerId(const QString& name) const
{
    for (const auto& [id, maker] : m_manufacturers) {
        if (maker.name == name)
            return id;
    }
    return 0x7FFF;
}

int FixtureLibrary::funcIdxFromString(const QString& name) const
{
    return FixtureLibraryUtils::functionIndexFromString(name, m_functionIndex);
}

QString FixtureLibrary::getLibraryPath(int source) const
{
    switch (source) {
    case FixtureLibraryTypes::SourceTemplates: return m_templatesFolder;
    case FixtureLibraryTypes::SourceAliases: return m_aliasesFolder;
    case FixtureLibraryTypes::SourceUser: return m_userFolder;
    case FixtureLibraryTypes::SourceDownloads: return m_downloadsFolder;
    case FixtureLibraryTypes::SourceSystem: return m_systemFolder;
    default: return QString();
    }
}
