#pragma once

// The fixture overrides the played controller records on site for the
// project it runs (fixture id -> RDM UIDs, as a technician matches the
// devices found on a line to fixtures), and the override database it sends
// for them: a real archive database with the one FixtureOverrides object,
// packed as the program unpacks a controller's, each entry stamped with the
// fixture's revision in the project it runs (0 for a fixture that project
// lacks). For a test of the program's refusals it can send that database
// damaged instead: cut short, or bytes that are no archive at all.
// Everything it takes is typed by a person: counts are bounded before
// anything is held.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class PlayedOverrides
{
public:
    enum class Damage { None, CutShort, NotAnArchive };
    // The names the command line gives them; nullopt for any other text.
    static std::optional<Damage> damageNamed(const QString& name);

    // As many fixtures as a project's fixture array holds; a device line's
    // UIDs at most.
    static constexpr std::size_t MaxFixtures = 2000;
    static constexpr std::size_t MaxUidsPerFixture = 64;
    static constexpr std::uint64_t MaxUid = 0xFFFFFFFFFFFFull;

    struct Recorded
    {
        std::uint32_t fixture = 0;
        std::vector<std::uint64_t> uids;
    };
    // "FIXTURE:UID[,UID...]", each UID as "MMMM:DDDDDDDD" (maker and device,
    // in hexadecimal, as the program writes them) or 12 hexadecimal digits;
    // nullopt, with the reason, for anything else.
    static std::optional<Recorded> parse(const QString& text, QString& error);
    // "4B56:00000001".
    static QString uidText(std::uint64_t uid);

    // Recorded for a fixture, replacing what it held; false, with the
    // reason, when MaxFixtures are held already.
    bool record(const Recorded& recorded, QString& error);
    void clear() { m_fixtures.clear(); }
    bool isEmpty() const { return m_fixtures.empty(); }
    std::size_t fixtureCount() const { return m_fixtures.size(); }
    // "fixture 5: 4B56:00000001, 4B56:00000002".
    QString describe(const Recorded& recorded) const;

    void setDamage(Damage damage) { m_damage = damage; }
    Damage damage() const { return m_damage; }
    // The file a download sends for the project file it runs: the packed
    // database (damaged when set so); empty when none could be made.
    QByteArray databaseFile(const QByteArray& project) const;

private:
    std::map<std::uint32_t, std::vector<std::uint64_t>> m_fixtures;
    Damage m_damage = Damage::None;
};
