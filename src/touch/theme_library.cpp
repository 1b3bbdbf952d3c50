#include "touch/theme_library.h"

#include "pellin_core/io/file_archive.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <zlib.h>

#include <array>

namespace Touch {

namespace {

// A path inside the theme's folder: relative, and not climbing out of it.
// Anything else (absolute paths, "..", resource or URL forms) reads as none.
QString confinedPath(const QJsonValue& value)
{
    const QString text = value.toString();
    if (text.isEmpty() || QDir::isAbsolutePath(text) || text.startsWith(QLatin1Char(':')) ||
        text.contains(QLatin1String("://")) || text.contains(QChar(0)))
        return {};
    const QString clean = QDir::cleanPath(text);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return {};
    return clean;
}

// A regular file of the folder, not a link to somewhere else.
bool isPlainFile(const QDir& folder, const QString& name)
{
    const QFileInfo info(folder.filePath(name));
    return info.isFile() && !info.isSymLink();
}

// The archive library inflates gzip streams without checking their CRC-32 and
// length trailer, and its tar reader stops at the end-of-archive blocks
// before the trailer is even read: a flipped bit in the compressed data can
// then extract as different, well-formed files (a manifest with another
// UUID). So a gzip file is first inflated whole, every member's trailer
// checked by zlib, with the output bounded; anything else is left to the
// archive library (zip and 7z carry per-entry checksums it verifies).
bool gzipIsIntactIfGzip(const QString& path, std::uint64_t maxInflatedBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray magic = file.peek(2);
    if (magic.size() < 2 || static_cast<unsigned char>(magic[0]) != 0x1f || static_cast<unsigned char>(magic[1]) != 0x8b)
        return true;

    z_stream stream{};
    // 16 + MAX_WBITS: gzip wrapper only, header and trailer checked.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return false;
    std::array<unsigned char, 64 * 1024> in{};
    std::array<unsigned char, 64 * 1024> out{};
    std::uint64_t inflated = 0;
    bool memberEnded = false;
    bool intact = true;
    while (intact) {
        if (stream.avail_in == 0) {
            const qint64 read = file.read(reinterpret_cast<char*>(in.data()), static_cast<qint64>(in.size()));
            if (read < 0) {
                intact = false;
                break;
            }
            if (read == 0)
                break;
            stream.next_in = in.data();
            stream.avail_in = static_cast<uInt>(read);
        }
        if (memberEnded) {
            // Concatenated members are valid gzip; anything else after a
            // member is not.
            if (inflateReset(&stream) != Z_OK) {
                intact = false;
                break;
            }
            memberEnded = false;
        }
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        inflated += out.size() - stream.avail_out;
        if (inflated > maxInflatedBytes)
            intact = false;
        else if (result == Z_STREAM_END)
            memberEnded = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            intact = false;
    }
    inflateEnd(&stream);
    // A stream cut short never reaches its trailer.
    return intact && memberEnded;
}

} // namespace

ThemeLibrary::ThemeLibrary(bool allowBeta, const QString& scratchRoot)
    : m_allowBeta(allowBeta)
    , m_scratchRoot(scratchRoot.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/themes")
                        : scratchRoot)
{
}

ThemeLibrary::~ThemeLibrary()
{
    clear();
}

void ThemeLibrary::clear()
{
    m_byUuid.clear();
    m_themes.clear();
    m_extracted.clear();
    m_scratch.reset();
}

void ThemeLibrary::setWorkingFolder(const QString& folder)
{
    if (folder == m_workingFolder)
        return;
    clear();
    m_workingFolder = folder;
    if (folder.isEmpty())
        return;
    if (!QDir().mkpath(m_scratchRoot))
        return;
    auto scratch = std::make_unique<QTemporaryDir>(QDir(m_scratchRoot).absoluteFilePath(QStringLiteral("scratch-XXXXXX")));
    if (scratch->isValid())
        m_scratch = std::move(scratch);
}

QString ThemeLibrary::scratchFolder() const
{
    return m_scratch ? m_scratch->path() : QString();
}

void ThemeLibrary::removeScratchFolder()
{
    m_extracted.clear();
    m_scratch.reset();
}

void ThemeLibrary::loadThemes(const QStringList& folders)
{
    for (const QString& folder : folders) {
        QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (int seen = 0; entries.hasNext() && seen < MaxEntriesPerFolder; ++seen) {
            const QFileInfo entry(entries.next());
            if (entry.isDir())
                loadThemeFolder(entry.absoluteFilePath());
            else
                loadThemeArchive(entry.absoluteFilePath());
        }
    }
}

bool ThemeLibrary::loadThemeFolder(const QString& path)
{
    const QDir folder(path);
    if (!isPlainFile(folder, m_manifestFileName) || !isPlainFile(folder, m_resourceFileName))
        return false;
    std::optional<ThemeInfo> info = parseManifest(folder);
    if (!info || contains(info->uuid))
        return false;
    auto theme = std::make_unique<ThemeInfo>(std::move(*info));
    m_byUuid.emplace(theme->uuid, theme.get());
    m_themes.push_back(std::move(theme));
    return true;
}

bool ThemeLibrary::loadThemeArchive(const QString& path)
{
    if (!m_scratch || !QFileInfo::exists(m_scratch->path()))
        return false;
    // A device or a pipe could block the reader; only plain files are read.
    if (!QFileInfo(path).isFile())
        return false;
    // Tar headers carry their own checksums; the tar data itself, an
    // uncompressed tar's too, do not. A damaged gzip archive is refused as a
    // whole rather than extracted into plausible but wrong files.
    if (!gzipIsIntactIfGzip(path, 2 * MaxArchiveBytes))
        return false;
    const QString pattern = QDir(m_scratch->path()).absoluteFilePath(QStringLiteral("XXXXXX"));
    // The library does not go by file names: each readable form is tried.
    for (const FileArchive::Format format : {FileArchive::TarGz, FileArchive::Zip, FileArchive::SevenZip}) {
        auto folder = std::make_unique<QTemporaryDir>(pattern);
        if (!folder->isValid())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        FileArchive archive;
        if (!archive.open(FileArchive::Read, file, format))
            continue;
        archive.setRejectSpecialEntries(true);
        archive.setSyncExtractedFiles(false);
        archive.setExtractionLimits({MaxArchiveEntries, MaxArchiveFileBytes, MaxArchiveBytes});
        const bool extracted = archive.extractAll(folder->path());
        if (!archive.close() || !extracted)
            continue;
        if (!loadThemeFolder(folder->path()))
            return false;
        m_extracted.push_back(std::move(folder));
        return true;
    }
    return false;
}

std::optional<ThemeInfo> ThemeLibrary::parseManifest(const QDir& folder) const
{
    // A pipe or device in its place could block the read.
    if (!QFileInfo(folder.filePath(m_manifestFileName)).isFile())
        return std::nullopt;
    QFile file(folder.filePath(m_manifestFileName));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxManifestBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(MaxManifestBytes + 1);
    if (bytes.size() > MaxManifestBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject manifest = document.object();

    if (manifest.contains(QLatin1String("status"))) {
        const QJsonValue status = manifest.value(QLatin1String("status"));
        if (!status.isString())
            return std::nullopt;
        const QString text = status.toString();
        const bool released = text.isEmpty() || text == QLatin1String("release");
        const bool beta = text == QLatin1String("beta");
        if (!released && !(beta && m_allowBeta))
            return std::nullopt;
    }

    ThemeInfo info;
    info.uuid = QUuid::fromString(manifest.value(QLatin1String("uuid")).toString());
    info.revision = manifest.value(QLatin1String("revision")).toInt(0);
    info.name = manifest.value(QLatin1String("name")).toString();
    info.preview = confinedPath(manifest.value(QLatin1String("preview")));
    const QJsonArray skins = manifest.value(QLatin1String("skins")).toArray();
    for (qsizetype i = 0; i < skins.size() && i < MaxSkins; ++i) {
        const QJsonObject skin = skins.at(i).toObject();
        const auto id = static_cast<SkinId>(skin.value(QLatin1String("id")).toInt(0));
        info.skins.push_back({id, skin.value(QLatin1String("name")).toString()});
        info.skinPreviews.emplace(id, confinedPath(skin.value(QLatin1String("preview"))));
    }
    const QJsonValue orientation = manifest.value(QLatin1String("orientationOverride"));
    if (orientation.toString() == QLatin1String("Portrait"))
        info.orientationOverride = Orientation::Portrait;
    else if (orientation.toString() == QLatin1String("Landscape"))
        info.orientationOverride = Orientation::Landscape;
    info.path = folder.path();
    return info;
}

const ThemeInfo* ThemeLibrary::find(const QUuid& uuid) const
{
    const auto found = m_byUuid.find(uuid);
    return found == m_byUuid.end() ? nullptr : found->second;
}

const ThemeInfo* ThemeLibrary::themeAt(int position) const
{
    if (position < 0 || position >= count())
        return nullptr;
    return m_themes[static_cast<std::size_t>(position)].get();
}

QString ThemeLibrary::skinName(const QUuid& uuid, SkinId skinId) const
{
    if (const ThemeInfo* theme = find(uuid)) {
        for (const ThemeSkin& skin : theme->skins) {
            if (skin.id == skinId)
                return skin.name;
        }
    }
    return {};
}

ThemeFiles ThemeLibrary::themeFiles(const QUuid& uuid) const
{
    const ThemeInfo* theme = find(uuid);
    if (!theme)
        return {};
    return {theme->path, theme->preview, theme->skinPreviews};
}

QString ThemeLibrary::rccPath(const QUuid& uuid) const
{
    const ThemeInfo* theme = find(uuid);
    if (!theme || theme->path.isEmpty())
        return {};
    return theme->path + QLatin1Char('/') + m_resourceFileName;
}

QUuid ThemeLibrary::firstThemeUuid() const
{
    return m_byUuid.empty() ? QUuid() : m_byUuid.begin()->first;
}

QStringList ThemeLibrary::standardThemeFolders(const QString& extraFolder)
{
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        folders << data + QStringLiteral("/themes");
    if (!extraFolder.isEmpty())
        folders << extraFolder;
    return folders;
}

} // namespace Touch
