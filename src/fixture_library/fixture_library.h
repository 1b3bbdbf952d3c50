#pragma once

// The catalogue of fixture models: every definition of the library folders,
// the downloads, the user's own fixtures and aliases, the bulk library data and
// the open project, each under its key (or UUID) and source, the lowest source
// winning; the manufacturer and function tables; the RDM identities; and the
// per-project numbering of custom fixtures. Loading reads the folders and
// tables; every file is outside input and a bad one is reported, not fatal.

#include "fixture_library/custom_fixture_requests.h"
#include "fixture_library/fixture_library_parser.h"
#include "fixture_library/fixture_library_source.h"
#include "fixture_library/fixture_library_types.h"
#include "fixture_library/user_folder_changes.h"
#include "model/programming/fixture_model.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class AnnotatedMessageHandler;
class FixtureLibraryModel;
struct FixtureTemplateParameters;
class QIODevice;
class VersionedSettings;

class FixtureLibrary final : public FixtureLibrarySource
{
public:
    // Where a load error happened: a file, or for a definition without a
    // readable file of its own (library data, ".dat"), maker and model.
    struct LoadErrorLocation
    {
        std::uint8_t internal = 0;
        QString location;
        bool operator==(const LoadErrorLocation&) const = default;
    };

    struct Definition
    {
        FixtureModel model;
        QString path;
    };
    struct Entry
    {
        FixtureModelKey key;
        QUuid uuid;
        std::map<int, Definition> definitions;
        const Definition& lowest() const { return definitions.begin()->second; }
    };
    using ModelIdentity = std::variant<FixtureModelKey, QUuid>;

    // Numbers of one reserved manufacturer, 0 to 1022.
    static constexpr std::uint32_t PoolSize = 1023;
    // The manufacturer the library keeps template models under (custom models
    // are under FixtureModelKey::CustomManufacturerId).
    static constexpr std::uint32_t TemplateManufacturerId = 800;
    // DaliManufacturerId, the manufacturer of the generic DALI models, is
    // FixtureLibrarySource's, which the library model reads.

    // The favourites of the library model are kept in the settings store when one is given.
    FixtureLibrary(const QString& systemRoot, const QString& userRoot, const QString& downloadsRoot,
                   VersionedSettings* favouritesStore = nullptr);
    ~FixtureLibrary();
    FixtureLibrary(const FixtureLibrary&) = delete;
    FixtureLibrary& operator=(const FixtureLibrary&) = delete;

    // The tree of the catalogue that the fixture choosers show, rebuilt after every change.
    FixtureLibraryModel& getModel() const { return *m_model; }
    void addFavourite(const FixtureModelKey& key);
    void removeFavourite(const FixtureModelKey& key);

    // The start-up load: tables, hue-table functions, library data, folders, aliases.
    void loadLibrary(AnnotatedMessageHandler* handler);
    void loadManufacturers(QIODevice* device);
    void loadFunctions(QIODevice* device);
    std::optional<FixtureModel> loadFixtureModel(QIODevice* device, int source, const QString* path, bool internal,
                                                 AnnotatedMessageHandler* handler);
    std::optional<FixtureModel> loadFixtureFile(const QFileInfo& file, int source, AnnotatedMessageHandler* handler,
                                                bool assignNumbers);
    // The definition text of a key inside the library data; empty when unknown.
    QByteArray libraryDataText(const FixtureModelKey& key) const;

    // Catalogue maintenance.
    void addDefinition(FixtureModel model, int source, const QString& path);
    bool updateDefinition(FixtureModel model, int source, const QString& path);
    bool addOrUpdateDefinition(FixtureModel model, int source, const QString& path);
    bool removeDefinition(const FixtureModelSpec& spec, int source);
    // Gives a custom model its number for this project; false when no number is free.
    bool assignCustomNumber(FixtureModel& model);

    // The open project's models in (source 0) and the per-project numbering;
    // reads the database's fixture models and functions.
    void activateProject(std::uint32_t databaseId = 0);
    void deactivateProject();

    // Look-ups; pointers stay valid until the next change of the catalogue.
    const Entry* getFixture(const FixtureModelSpec& spec) const;
    const Entry* getFixture(const FixtureModelKey& key) const;
    const Entry* getFixture(const QUuid& uuid) const;
    const FixtureModel* findDefinition(const FixtureModelKey& key) const;
    const FixtureModel* getFixtureModel(const QUuid& uuid) const;
    const FixtureModel* getFixtureModel(const ModelIdentity& identity) const;
    FixtureModelSpec getDefinition(const FixtureModelKey& key) const;
    FixtureModelSpec getFixtureModelSpecWithRdmKey(const RdmKey& key) const;
    QString getManufacturerNameWithRdmKey(const RdmKey& key) const;
    bool hasFixtureModel(const FixtureModelKey& key) const;
    bool hasDefinitionFrom(const FixtureModelKey& key, int source) const;
    int getSourceLibrary(const FixtureModelKey& key) const;
    int getSourceLibraryExceptProject(const FixtureModelKey& key) const override;
    QString getFixtureFilePath(const FixtureModelKey& key) const;
    QString getManufacturerName(std::uint16_t id) const override;
    bool isValidManufacturer(std::uint16_t id) const;
    std::uint16_t getManufacturerId(const QString& name) const;
    int funcIdxFromString(const QString& name) const;
    QString getLibraryPath(int source) const;
    const FixtureLibraryTypes::FunctionList& getFunctions() const { return m_functions; }
    const FixtureLibraryTypes::FunctionNameIndex& getFunctionIndex() const { return m_functionIndex; }
    std::size_t getEntryCount() const { return m_entries.size(); }
    // Every entry in catalogue order.
    const std::list<Entry>& getEntries() const { return m_entries; }
    std::vector<const FixtureModel*> getLowestDefinitions() const override;

    bool canCreateCustomModel() const;
    bool canCreateTemplateModel() const;
    // The user's own fixtures. Every failure leaves the catalogue and the
    // folders as they were and sets *error (translated, user-visible).
    bool createCustomFixture(const CustomFixtureRequest& request, FixtureModelKey* newKey, QString* error);
    // A definition file the user has (a site's own, a maker's) made a custom
    // fixture under the request's name and file name: the file is read whole
    // and must read as a definition whose every patch point has 1 to 512
    // channels (what one universe takes) before anything is written or enters
    // the catalogue. The request's source key is not used.
    bool importCustomFixture(const QString& path, const CustomFixtureRequest& request, FixtureModelKey* newKey,
                             QString* error);
    bool createAlias(const AliasRequest& request, QString* error);
    bool editAlias(const AliasRequest& request);
    // The path written, empty when the file could not be written whole.
    QString writeAliasFile(const AliasRequest& request, const FixtureModelKey& baseKey, const QUuid& uuid);
    bool removeFixture(const FixtureModelKey& key, QString* error);
    // A key without model and mode removes every removable fixture of its manufacturer.
    bool removeFixtures(const FixtureModelKey& key, QString* error);
    // Installs a definition file the online library downloaded into the
    // downloads folder, after checking it: a non-empty file of at most
    // MaxDownloadedDefinitionBytes inside the downloads' fixture folder that
    // reads as a definition with elements, of a library type (a model with a
    // mode, no custom UUID) that the built-in library does not define. A
    // refused file is deleted, so that it is never loaded later, and *error
    // says why (translated); the library model is rebuilt on success.
    static constexpr qint64 MaxDownloadedDefinitionBytes = 4LL * 1024 * 1024;
    // The largest definition file the library reads, wherever it comes from
    // (a library folder, a definition the user gives, a custom fixture's
    // base): a larger one is refused by its size before it is read.
    static constexpr qint64 MaxDefinitionFileBytes = 1024LL * 1024;
    bool addDownloadedFixture(const QString& path, QString* error = nullptr);
    // Reads the definition's file again; the library model is not rebuilt.
    bool reloadDefinition(const FixtureModelKey& key);

    // Reads the user folder again after its files changed on disk: new and
    // changed definitions are taken in (a custom one numbered while a
    // project is open), those whose files went are taken out, and its
    // manufacturer and function tables are read again; the library model is
    // rebuilt when anything changed. A bad file is reported as at start.
    UserFolderChanges rereadUserFolder(AnnotatedMessageHandler* handler);
    const QString& userFolder() const { return m_userFolder; }

    // The composite model of a template (manufacturer 800), keeping the model
    // number of an earlier build of the same template; none for a missing or
    // non-simple source, patch mode 2 or sizes that cannot make a model.
    std::optional<FixtureModel> buildTemplateModel(const FixtureTemplateParameters& parameters);
    // Builds the model and installs it as a template definition of the file.
    bool addTemplate(const FixtureTemplateParameters& parameters, const QString& path);

    // The claimed number, or 1023 ("none") when the pool is full.
    std::uint32_t claimCustomNumber(std::uint32_t number);
    std::uint32_t claimTemplateNumber(std::uint32_t number);

private:
    // The library's messages, translated in its own context.
    static QString tr(const char* text);
    // A name the user typed, without the " (Legacy)" a legacy model's name carries.
    static QString withoutLegacySuffix(QString name);

    using EntryIt = std::list<Entry>::iterator;
    EntryIt findByKey(const FixtureModelKey& key);
    EntryIt findByUuid(const QUuid& uuid);
    EntryIt findEntry(const FixtureModelSpec& spec);
    void indexEntry(EntryIt entry);
    void unindexEntry(EntryIt entry);
    void eraseEntry(EntryIt entry);
    void registerRdmKeys(const FixtureModel& model);
    void loadLibraryData(const QString& path, AnnotatedMessageHandler* handler);
    void loadFolder(const QString& folder, int source, AnnotatedMessageHandler* handler, bool topLevel);
    // The definition files below a library folder, in the order found (the
    // top of the system and downloads folders holds tables only).
    static std::vector<QFileInfo> definitionFiles(const QString& root, int source);
    void loadTables(const QString& folder);
    // A user file's size and modification time as last read.
    using FileStamp = std::pair<qint64, qint64>;
    static FileStamp stampOf(const QFileInfo& file);
    // A definition file read, decoded and parsed without the catalogue, on
    // any thread (the tables it reads stay as they are while the library
    // loads); finishFixtureFile finishes it in the catalogue, file by file in
    // the order they were found.
    struct ReadDefinition
    {
        bool opened = false;
        bool tooLarge = false;
        // An encoded (.dat) file.
        bool internal = false;
        // Kept only when the text is parsed again.
        QByteArray text;
        FixtureLibraryParser::ParseResult result;
        // The parse looked for another definition (an alias's base), which
        // only the catalogue as it stands in that order can answer: the text
        // is parsed again when it is finished.
        bool needsCatalogue = false;
        quint64 fileTime = 0;
    };
    static bool isDefinitionFile(const QFileInfo& file);
    ReadDefinition readDefinitionFile(const QFileInfo& file) const;
    // Each file read as readDefinitionFile reads it, by a few threads at once.
    std::vector<ReadDefinition> readDefinitionFiles(const std::vector<QFileInfo>& files) const;
    std::optional<FixtureModel> finishFixtureFile(ReadDefinition& read, const QFileInfo& file, int source,
                                                  AnnotatedMessageHandler* handler, bool assignNumbers);
    std::optional<FixtureModel> finishFixtureModel(FixtureLibraryParser::ParseResult& result, int source,
                                                   const QString* path, bool internal,
                                                   AnnotatedMessageHandler* handler);
    void addLegacyCopy(FixtureModel& model, int source, const QString& path);
    void reportError(const QString& error, const FixtureModel& partial, const QString* path, bool internal,
                     AnnotatedMessageHandler* handler) const;
    FixtureLibraryParser::ParseFixtureModelParams parseParams() const;
    // Why a file over MaxDefinitionFileBytes was not read.
    static QString tooLargeText();
    // The steps of making a custom fixture: where it goes and what it is
    // called checked, the definition it is made from (the library's own,
    // not the project's copy) and that definition's text.
    bool checkCustomTarget(const CustomFixtureRequest& request, const QString& folder, QString* error) const;
    const std::pair<const int, Definition>* customBase(const FixtureModelKey& sourceKey, QString* error) const;
    std::optional<QString> definitionText(const FixtureModelKey& sourceKey, int source, const QString& path,
                                          QString* error) const;
    // The custom fixture's text written with a new UUID and read back by the
    // library's own reader; what it reads as enters the catalogue.
    bool writeCustomFile(QString text, const CustomFixtureRequest& request, const QString& target,
                         FixtureModelKey* newKey, QString* error);

    QString m_systemFolder;
    QString m_userFolder;
    QString m_downloadsFolder;
    QString m_aliasesFolder;
    QString m_templatesFolder;
    std::map<QString, FileStamp> m_userFileStamps;
    bool m_projectActive = false;

    std::list<Entry> m_entries;
    std::multimap<QUuid, EntryIt> m_byUuid;
    std::multimap<std::uint32_t, EntryIt> m_byKey;
    std::map<RdmKey, ModelIdentity> m_rdmIndex;
    std::map<std::uint32_t, std::pair<qint32, qint32>> m_libraryDataIndex;
    QByteArray m_libraryData;

    std::map<std::uint16_t, FixtureLibraryTypes::Manufacturer> m_manufacturers;
    FixtureLibraryTypes::FunctionList m_functions;
    FixtureLibraryTypes::FunctionNameIndex m_functionIndex;

    std::vector<bool> m_customPool;
    std::vector<bool> m_templatePool;
    std::vector<FixtureModelKey> m_projectKeys;
    std::unique_ptr<FixtureLibraryModel> m_model;
};

Q_DECLARE_METATYPE(FixtureLibrary::LoadErrorLocation)

namespace FixtureLibraryData {
// Decodes a library-data or ".dat" file held whole; the register is local to the call.
QByteArray decode(const QByteArray& encoded);
// The inverse, for tools and tests: the program never writes these files.
QByteArray encode(const QByteArray& plain);
} // namespace FixtureLibraryData
