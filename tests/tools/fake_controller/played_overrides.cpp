#include "played_overrides.h"

#include "received_project.h"

#include "application/override_archive.h"
#include "model/programming/fixture_overrides.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

std::optional<std::uint64_t> uidValue(const QString& text)
{
    static const QRegularExpression split(QStringLiteral("^([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{1,8})$"));
    static const QRegularExpression whole(QStringLiteral("^[0-9A-Fa-f]{1,12}$"));
    bool ok = false;
    if (const QRegularExpressionMatch match = split.match(text); match.hasMatch()) {
        const std::uint64_t maker = match.captured(1).toULongLong(&ok, 16);
        const std::uint64_t device = match.captured(2).toULongLong(&ok, 16);
        return (maker << 32) | device;
    }
    if (whole.match(text).hasMatch())
        return text.toULongLong(&ok, 16);
    return std::nullopt;
}

} // namespace

std::optional<PlayedOverrides::Damage> PlayedOverrides::damageNamed(const QString& name)
{
    if (name == QLatin1String("cut-short"))
        return Damage::CutShort;
    if (name == QLatin1String("not-an-archive"))
        return Damage::NotAnArchive;
    return std::nullopt;
}

std::optional<PlayedOverrides::Recorded> PlayedOverrides::parse(const QString& text, QString& error)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    bool ok = false;
    Recorded recorded;
    recorded.fixture = colon > 0 ? trimmed.left(colon).toUInt(&ok) : 0;
    if (!ok || recorded.fixture >= MaxFixtures) {
        error = QStringLiteral("an override is FIXTURE:UID[,UID], the fixture's id 0 to %1").arg(MaxFixtures - 1);
        return std::nullopt;
    }
    const QStringList uids = trimmed.mid(colon + 1).split(QLatin1Char(','));
    if (uids.size() > qsizetype(MaxUidsPerFixture)) {
        error = QStringLiteral("a fixture's override holds %1 RDM UIDs at most").arg(MaxUidsPerFixture);
        return std::nullopt;
    }
    for (const QString& uid : uids) {
        const auto value = uidValue(uid.trimmed());
        if (!value || *value == 0) {
            error = QStringLiteral("\"%1\" is no RDM UID: write it as MMMM:DDDDDDDD (hexadecimal)").arg(uid);
            return std::nullopt;
        }
        recorded.uids.push_back(*value);
    }
    return recorded;
}

QString PlayedOverrides::uidText(std::uint64_t uid)
{
    return QStringLiteral("%1:%2")
        .arg(uint((uid >> 32) & 0xFFFFu), 4, 16, QLatin1Char('0'))
        .arg(uint(uid & 0xFFFFFFFFu), 8, 16, QLatin1Char('0'))
        .toUpper();
}

bool PlayedOverrides::record(const Recorded& recorded, QString& error)
{
    if (m_fixtures.size() >= MaxFixtures && !m_fixtures.count(recorded.fixture)) {
        error = QStringLiteral("%1 fixtures hold overrides already").arg(MaxFixtures);
        return false;
    }
    m_fixtures[recorded.fixture] = recorded.uids;
    return true;
}

QString PlayedOverrides::describe(const Recorded& recorded) const
{
    QStringList uids;
    for (const std::uint64_t uid : recorded.uids)
        uids << uidText(uid);
    return QStringLiteral("fixture %1: %2").arg(recorded.fixture).arg(uids.join(QStringLiteral(", ")));
}

QByteArray PlayedOverrides::databaseFile(const QByteArray& project) const
{
    if (m_damage == Damage::NotAnArchive)
        return QByteArrayLiteral("This is the controller's override database, written as plain text.\n").repeated(16);
    const ReceivedProject::Database held = ReceivedProject::databaseOf(project);
    FixtureOverrides overrides;
    // Entries are written whole here: setRdmUids would stamp them from a
    // database this program has not open.
    for (const auto& [fixture, uids] : m_fixtures) {
        FixtureOverrides::Entry entry;
        entry.rdmUids = uids;
        const auto revision = held.fixtureRevisions.find(fixture);
        entry.fixtureRevision = revision == held.fixtureRevisions.end() ? 0 : std::int32_t(revision->second);
        overrides.setEntry(fixture, std::move(entry));
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QByteArray packed = AppTest::packOverrideDatabase(overrides, QDir(folder.path()).filePath("database"));
    // Cut where the archive's compressed stream is still going: what comes
    // cannot be unpacked to its end.
    return m_damage == Damage::CutShort ? packed.left(packed.size() / 2) : packed;
}
