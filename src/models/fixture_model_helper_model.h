#pragma once

// The fixture types chosen in the fixture-type helpers: an ordered map from
// each type (key or custom UUID) to its flags: used by the project (it can
// never be deselected), added in this run, or removed (deselected; kept but
// hidden). Rows are the entries not removed, in key order. It is filled from
// the open project or from a settings group and written back to a settings
// group; every change is one model reset.

#include "models/global_fixture_model_key.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <map>

class FixtureLibrary;
class VersionedSettings;

class FixtureModelHelperModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Flag : int { UsedInProject = 1, Added = 2, Removed = 4 };
    // DefinitionFromProjectRole: the type's only definition is the one the
    // open project brought (the user's library does not have it).
    enum Role : int { KeyRole = 256, UsedInProjectRole = 257, DefinitionFromProjectRole = 258 };

    // The settings store holds the groups the choice is loaded from and saved to.
    FixtureModelHelperModel(const FixtureLibrary& library, VersionedSettings& settings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The open project's fixture models, those some object uses marked.
    void loadFromProject();
    // A group without keys gives the library's default types; one whose keys
    // name nothing usable ("None") gives an empty selection.
    void loadFromSettings(const QString& group);
    // Replaces the running version's group; an empty selection is stored as "None".
    void saveToSettings(const QString& group);
    void clear();

    void setSelected(const GlobalFixtureModelKey& key, bool selected);
    void addKeys(const QList<FixtureModelKey>& keys);
    bool isSelected(const GlobalFixtureModelKey& key) const;
    bool isUsedInProject(const GlobalFixtureModelKey& key) const;
    QList<GlobalFixtureModelKey> keysWithFlags(int mask) const;

    // The generic types new selections start with, in this order.
    static const QList<FixtureModelKey>& defaultKeys();

private:
    void addDefaultKeys();
    const std::pair<const GlobalFixtureModelKey, int>* entryAt(int row) const;
    static QString trimmedGroup(QString group);
    VersionedSettings& settings() const;

    const FixtureLibrary& m_library;
    VersionedSettings& m_settings;
    std::map<GlobalFixtureModelKey, int> m_entries;
    // The names the project gives its own types, for a type this computer's
    // library lacks.
    std::map<GlobalFixtureModelKey, QString> m_projectNames;
};
