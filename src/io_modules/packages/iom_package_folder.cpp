#include "io_modules/packages/iom_package_folder.h"

#include "io_modules/packages/iom_configuration_parser.h"
#include "io_modules/packages/iom_lua_file.h"
#include "io_modules/packages/iom_package_files.h"
#include "io_modules/packages/iom_package_parser.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/io_module_paths.h"
#include "script/lua_budget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

#include <lua5.3/lua.h>

#include <cerrno>
#include <map>

namespace {

// Deeper nesting than any manifest or configuration needs; the JSON reader
// recurses, so a hostile document is refused before it is parsed.
constexpr int maxJsonDepth = 64;
// What compiling one script may hold; the scripts themselves are bounded by
// IoM::maxScriptBytes.
constexpr std::size_t compileBudgetBytes = 128u * 1024u * 1024u;

// The offset at which the document opens more than maxJsonDepth arrays and
// objects, or -1.
qsizetype excessiveNesting(const QByteArray& bytes)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonDepth)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return -1;
}

std::pair<qsizetype, qsizetype> lineAndColumn(const QByteArray& bytes, qsizetype offset)
{
    if (offset < 1 || offset > bytes.size())
        return {1, 1};
    const QByteArrayView before(bytes.constData(), offset);
    const qsizetype line = 1 + before.count('\n');
    const qsizetype lastNewline = before.lastIndexOf('\n');
    const qsizetype column = lastNewline < 0 ? offset + 1 : offset - lastNewline;
    return {line, column};
}

const char* const templateKindNames[] = {"Trigger", "Condition", "Action"};
const std::uint32_t templateArrays[] = {ProjectArrays::Trigger, ProjectArrays::Condition, ProjectArrays::Action};

} // namespace

struct IoMPackageFolder::Run
{
    QString folder;
    QString libraryRoot;
    QStringList fileErrors;
    QStringList packageErrors;
    QStringList configurationErrors;

    QString absolute(const QString& stored) const { return QDir(folder).absoluteFilePath(stored); }

    QString outsideMessage(const QString& path) const
    {
        return QObject::tr("The path %1 leads outside the IO module directory").arg(path);
    }

    // Where a package path is stored: plain, else scrambled, else nowhere.
    // Reports a path that leads outside the folder and counts it as missing.
    IoM::PathState locate(const QString& path, bool& scrambled)
    {
        scrambled = false;
        IoM::PathState state = IoM::locateInside(folder, path);
        if (state == IoM::PathState::Missing) {
            state = IoM::locateInside(folder, IoM::scrambledFileName(path));
            scrambled = state == IoM::PathState::Inside;
        }
        if (state == IoM::PathState::Outside)
            fileErrors.append(outsideMessage(path));
        return state;
    }

    template <class Parser, class Record>
    void readJson(const QString& stored, bool scrambled, bool isManifest, Parser& parser, Record& record,
                  QStringList& listErrors)
    {
        const QString path = absolute(stored);
        QByteArray bytes;
        switch (IoM::readBounded(path, IoM::maxJsonFileBytes, bytes)) {
        case IoM::ReadResult::Ok:
            break;
        case IoM::ReadResult::TooLarge:
            fileErrors.append(QObject::tr("File at %1 is larger than %2 bytes").arg(path).arg(IoM::maxJsonFileBytes));
            return;
        case IoM::ReadResult::Unreadable:
            fileErrors.append(isManifest ? QObject::tr("Could not open package file at %1").arg(path)
                                         : QObject::tr("Could not open configuration file at %1").arg(path));
            return;
        }
        if (scrambled)
            bytes = IoM::descrambled(bytes);
        const QString fileName = QFileInfo(stored).fileName();
        parser.prefix = fileName + QStringLiteral(": ");

        const auto syntaxMessage = [&](qsizetype offset, const QString& text) {
            const auto [line, column] = lineAndColumn(bytes, offset);
            listErrors.append(QObject::tr("Error while parsing JSON in %1 at (line %2, col %3) [%4]")
                                  .arg(fileName)
                                  .arg(line)
                                  .arg(column)
                                  .arg(text));
        };
        const qsizetype deep = excessiveNesting(bytes);
        if (deep >= 0) {
            syntaxMessage(deep, QObject::tr("the document is nested more than %1 levels deep").arg(maxJsonDepth));
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError) {
            syntaxMessage(error.offset, error.errorString());
            return;
        }
        parser.parse(document.isObject() ? document.object() : QJsonObject(), record, listErrors);
    }

    // The stored name of a script that passed every check, else empty.
    QString checkScript(const QString& path)
    {
        const QString manifest = IoM::manifestFileName;
        bool scrambled = false;
        bool exists = false;
        QString file;
        const IoM::PathState state = locate(path, scrambled);
        if (state == IoM::PathState::Inside) {
            exists = true;
            file = absolute(IoM::storedFileName(path, scrambled));
        } else if (state == IoM::PathState::Missing && !libraryRoot.isEmpty()) {
            const QString mapped = IoM::libraryScriptPath(path);
            const IoM::PathState library = IoM::locateInside(libraryRoot, mapped, &file);
            exists = library == IoM::PathState::Inside;
            if (library == IoM::PathState::Outside)
                fileErrors.append(outsideMessage(path));
        }
        if (!exists && state != IoM::PathState::Outside)
            fileErrors.append(QObject::tr("Lua script at path %1 specified in %2 does not exist in the directory")
                                  .arg(path, manifest));
        const bool suffixOk = IoM::completeSuffix(path) == IoM::luaSuffix;
        if (!suffixOk)
            fileErrors.append(
                QObject::tr("Lua script at path %1 specified in %2 is not a lua file").arg(path, manifest));
        if (!exists || !suffixOk)
            return QString();

        LuaBudget budget;
        budget.cap = compileBudgetBytes;
        lua_State* state2 = LuaBudget::newState(&budget);
        if (!state2) {
            fileErrors.append(QObject::tr("Error parsing Lua script at path %1 specified in %2. [%3]")
                                  .arg(path, manifest, QObject::tr("not enough memory")));
            return QString();
        }
        QByteArray bytes;
        QString error;
        const bool loaded = IoM::loadLuaFile(file, scrambled, state2, bytes, error, QFileInfo(file).fileName());
        lua_close(state2);
        if (!loaded) {
            fileErrors.append(
                QObject::tr("Error parsing Lua script at path %1 specified in %2. [%3]").arg(path, manifest, error));
            return QString();
        }
        return IoM::storedFileName(path, scrambled);
    }

    // Whether the icon or its scrambled form is in the folder.
    bool iconExists(const QString& icon, bool& reported)
    {
        bool scrambled = false;
        const IoM::PathState state = locate(icon, scrambled);
        reported = state == IoM::PathState::Outside;
        return state == IoM::PathState::Inside;
    }

    std::set<QString> checkIcons(const IoMConfiguration& configuration)
    {
        std::set<QString> icons;
        for (int kind = 0; kind < 3; ++kind) {
            const QString kindName = QLatin1String(templateKindNames[kind]);
            for (const IoMTriggerConditionActionTemplate& record : configuration.templatesFor(templateArrays[kind])) {
                const QString& icon = record.getIcon();
                if (icon.isEmpty())
                    continue;
                if (!IoM::isImageFile(icon))
                    fileErrors.append(QObject::tr("For %1 named %2, icon is not in a recognised image format")
                                          .arg(kindName, record.name));
                bool reported = false;
                if (iconExists(icon, reported))
                    icons.insert(icon);
                else if (!reported)
                    fileErrors.append(QObject::tr("For %1 named %2, no icon exists at the path specified")
                                          .arg(kindName, record.name));
            }
        }
        const QString& icon = configuration.getIcon();
        if (!icon.isEmpty()) {
            bool reported = false;
            if (!IoM::isImageFile(icon))
                fileErrors.append(QObject::tr("Module icon is not in a recognised image format"));
            else if (iconExists(icon, reported))
                icons.insert(icon);
            else if (!reported)
                fileErrors.append(QObject::tr("Module icon does not exist at the specified path"));
        }
        return icons;
    }

    // Scrambled icons are kept plain: written beside under a temporary name
    // and renamed, and the scrambled file removed only once that succeeded.
    void descrambleIcons(const std::set<QString>& icons)
    {
        for (const QString& icon : icons) {
            QString source;
            if (IoM::locateInside(folder, IoM::scrambledFileName(icon), &source) != IoM::PathState::Inside)
                continue;
            QByteArray bytes;
            const IoM::ReadResult read = IoM::readBounded(source, IoM::maxIconBytes, bytes);
            if (read == IoM::ReadResult::TooLarge) {
                fileErrors.append(QObject::tr("File at %1 is larger than %2 bytes").arg(source).arg(IoM::maxIconBytes));
                continue;
            }
            if (read != IoM::ReadResult::Ok || !IoM::writeAtomically(absolute(icon), IoM::descrambled(bytes))
                || !QFile::remove(source)) {
                fileErrors.append(QObject::tr("Could not store the descrambled icon %1").arg(icon));
            }
        }
    }
};

IoMPackageFolder::IoMPackageFolder(const QString& folder, const QString& libraryRoot)
    : m_folder(folder)
    , m_libraryRoot(libraryRoot)
{
}

void IoMPackageFolder::load()
{
    if (m_loaded)
        return;
    Run run{m_folder, m_libraryRoot, {}, {}, {}};
    const auto finish = [&] {
        m_fileErrors = run.fileErrors;
        m_packageErrors = run.packageErrors;
        m_configurationErrors = run.configurationErrors;
    };

    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir()) {
        run.fileErrors.append(QObject::tr("No directory exists at the path %1").arg(m_folder));
        finish();
        return;
    }
    bool manifestScrambled = false;
    const IoM::PathState manifestState = run.locate(IoM::manifestFileName, manifestScrambled);
    if (manifestState != IoM::PathState::Inside) {
        if (manifestState == IoM::PathState::Missing)
            run.fileErrors.append(
                QObject::tr("%1 must be present in the root of the IO module directory").arg(IoM::manifestFileName));
        finish();
        return;
    }
    const QString packageFileName = IoM::storedFileName(IoM::manifestFileName, manifestScrambled);

    IoMPackage package;
    IoMPackageParser packageParser;
    run.readJson(packageFileName, manifestScrambled, true, packageParser, package, run.packageErrors);

    // Configuration: existence and suffix are both checked; the file is read
    // only when both passed.
    const QString config = package.getConfig();
    bool configScrambled = false;
    const IoM::PathState configState = run.locate(config, configScrambled);
    if (configState == IoM::PathState::Missing)
        run.fileErrors.append(
            QObject::tr("Configuration file at path %1 specified in %2 does not exist in the directory")
                .arg(config, IoM::manifestFileName));
    const bool configSuffixOk = IoM::completeSuffix(config) == IoM::configurationSuffix;
    if (!configSuffixOk)
        run.fileErrors.append(
            QObject::tr("The configuration file %1 specified in %2 is not the correct format. The format must be %3.")
                .arg(config, IoM::manifestFileName, IoM::configurationSuffix));
    IoMConfiguration configuration;
    QString configurationFile;
    if (configState == IoM::PathState::Inside && configSuffixOk) {
        configurationFile = IoM::storedFileName(config, configScrambled);
        IoMConfigurationParser configurationParser(package.ioModuleApiVersion);
        run.readJson(configurationFile, configScrambled, false, configurationParser, configuration,
                     run.configurationErrors);
        for (int kind = 0; kind < 3; ++kind) {
            std::map<QString, int> counts;
            for (const IoMTriggerConditionActionTemplate& record : configuration.templatesFor(templateArrays[kind]))
                ++counts[record.name];
            for (const auto& [name, count] : counts) {
                if (count > 1)
                    run.fileErrors.append(QObject::tr("%1 name %2 is used more than once")
                                              .arg(QObject::tr(templateKindNames[kind]), name));
            }
        }
    }

    const QString instanceMain = run.checkScript(package.getInstanceMain());
    const QString moduleMain = package.getModuleMain().isEmpty() ? QString() : run.checkScript(package.getModuleMain());
    std::set<QString> sources;
    for (const QString& source : package.sources) {
        const QString stored = run.checkScript(source);
        if (!stored.isEmpty())
            sources.insert(stored);
    }

    const std::set<QString> icons = run.checkIcons(configuration);
    run.descrambleIcons(icons);

    if (!run.fileErrors.isEmpty() || !run.packageErrors.isEmpty() || !run.configurationErrors.isEmpty()) {
        m_module.setPackage(package);
    } else {
        IoModule module;
        module.setObjectId(static_cast<Archive::ObjectId>(-1));
        module.setSourcePath(m_folder + QLatin1Char('/') + IoM::manifestFileName);
        module.setPackage(package);
        module.setConfiguration(configuration);
        m_module = std::move(module);
        m_packageFileName = packageFileName;
        m_configurationFile = configurationFile;
        m_readme = IoM::locateInside(m_folder, IoM::readmeFileName) == IoM::PathState::Inside
                       ? QString(IoM::readmeFileName)
                       : QString();
        m_instanceMainScript = instanceMain;
        m_moduleMainScript = moduleMain;
        m_sources = sources;
        m_icons = icons;
    }
    m_loaded = true;
    finish();
}

bool IoMPackageFolder::isValid() const
{
    return m_loaded && m_fileErrors.isEmpty() && m_packageErrors.isEmpty() && m_configurationErrors.isEmpty();
}

std::vector<std::pair<QString, bool>> IoMPackageFolder::exportFiles() const
{
    std::vector<std::pair<QString, bool>> files;
    files.emplace_back(m_packageFileName, true);
    files.emplace_back(m_configurationFile, true);
    files.emplace_back(m_instanceMainScript, true);
    if (!m_moduleMainScript.isEmpty())
        files.emplace_back(m_moduleMainScript, true);
    if (!m_readme.isEmpty())
        files.emplace_back(m_readme, false);
    for (const QString& source : m_sources)
        files.emplace_back(source, true);
    for (const QString& icon : m_icons)
        files.emplace_back(icon, false);
    return files;
}

namespace {

// The target's parent folder, created, when it lies inside the target folder.
bool prepareTarget(const QString& targetFolder, const QString& stored, QString& target, QStringList& errors)
{
    const QDir root(targetFolder);
    target = root.absoluteFilePath(stored);
    if (!IoModulePaths::isConfined(stored) || stored.isEmpty()) {
        errors.append(QObject::tr("The path %1 leads outside the IO module directory").arg(stored));
        return false;
    }
    const QString parent = QFileInfo(target).absolutePath();
    errno = 0;
    if (!QDir().mkpath(parent)) {
        errors.append(IoM::withSystemReason(QObject::tr("Could not create the folder %1").arg(parent)));
        return false;
    }
    const QString canonicalRoot = QFileInfo(root.absolutePath()).canonicalFilePath();
    const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
    if (canonicalRoot.isEmpty()
        || (canonicalParent != canonicalRoot && !canonicalParent.startsWith(canonicalRoot + QLatin1Char('/')))) {
        errors.append(QObject::tr("The path %1 leads outside the IO module directory").arg(stored));
        return false;
    }
    return true;
}

} // namespace

QStringList IoMPackageFolder::exportTo(const QString& targetFolder, bool scramble) const
{
    QStringList errors;
    for (const auto& [stored, scramblable] : exportFiles()) {
        QString target;
        if (!prepareTarget(targetFolder, stored, target, errors))
            continue;
        const QString source = QDir(m_folder).absoluteFilePath(stored);
        QString error;
        if (!IoM::copyFile(source, target, scramble && scramblable, &error))
            errors.append(error);
    }
    return errors;
}

QStringList IoMPackageFolder::exportDescrambled(const QString& targetFolder) const
{
    QStringList errors;
    for (const auto& [stored, scramblable] : exportFiles()) {
        const bool scrambled = IoM::isScrambledFile(stored);
        const QString plain = scrambled ? stored.chopped(4) : stored;
        QString target;
        if (!prepareTarget(targetFolder, plain, target, errors))
            continue;
        const QString source = QDir(m_folder).absoluteFilePath(stored);
        QString error;
        if (!IoM::copyDescrambled(source, target, &error))
            errors.append(error);
    }
    return errors;
}

IoMScrambling IoMPackageFolder::scramblingState() const
{
    if (!isValid())
        return IoMScrambling::Invalid;
    int scrambled = 0;
    int total = 0;
    for (const auto& [stored, scramblable] : exportFiles()) {
        if (!scramblable)
            continue;
        ++total;
        if (IoM::isScrambledFile(stored))
            ++scrambled;
    }
    if (scrambled == 0)
        return IoMScrambling::None;
    return scrambled == total ? IoMScrambling::Full : IoMScrambling::Partial;
}
