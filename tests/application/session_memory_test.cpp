// What is kept of a project's session in the settings store, read by a
// second program's store over the same file as the next start reads it:
// the previews as they were last seen, what ran when the program ended with
// the project open (a kill included: every change is in the store), nothing
// of what closing the project ended, and nothing of another project.

#include "appengine/simulation/session_memory.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"

#include <QSettings>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace SessionMemoryTestFile {

struct Store
{
    Store()
        : name(QStringLiteral("Sessions-") + QUuid::createUuid().toString(QUuid::Id128))
    {
    }
    ~Store() { QSettings(QStringLiteral("Lumeri Controls"), name).clear(); }
    // A program's store over the file: a new one is a new start.
    std::unique_ptr<VersionedSettings> start() const
    {
        return std::make_unique<VersionedSettings>(QStringLiteral("Lumeri Controls"), name, SoftwareVersion(2, 1, 1));
    }
    QString name;
};

const QString Site = QStringLiteral("{6f1e0d3c-1111-4a4a-9b9b-0123456789ab}-5d41402abc4b2a76b9719d911017c592");
const QString Other = QStringLiteral("{6f1e0d3c-2222-4a4a-9b9b-0123456789ab}-7d793037a0760186574b0282f2f435e7");

SessionMemory::Preview leftOnSchedule()
{
    SessionMemory::Preview preview;
    preview.place = QPoint(612, 140);
    preview.preset = 3;
    preview.page = QStringLiteral("schedule");
    preview.fittedInto = QRect(600, 120, 400, 560);
    preview.open = true;
    return preview;
}

TEST(SessionMemory, WhatTheUserLeftIsReadAtTheNextStartAndWhatClosingEndedIsNot)
{
    Store store;
    {
        auto settings = store.start();
        SessionMemory memory(*settings);
        memory.follow(Site);
        memory.keepPreview(4, leftOnSchedule());
        memory.setSimulationRunning(true);
        memory.setLiveOutputOn(true);
        // The close ends all three: none of that is what the user left.
        memory.letGo();
        SessionMemory::Preview closed = leftOnSchedule();
        closed.open = false;
        memory.keepPreview(4, closed);
        memory.setSimulationRunning(false);
        memory.setLiveOutputOn(false);
        settings->sync();
    }
    auto settings = store.start();
    SessionMemory memory(*settings);
    memory.follow(Other);
    EXPECT_TRUE(memory.previews().empty()) << "another project keeps nothing of this one";
    EXPECT_EQ(memory.ranBefore(), SessionMemory::Running{});
    memory.follow(Site);
    ASSERT_EQ(memory.previews().count(4), 1u);
    EXPECT_EQ(memory.previews().at(4), leftOnSchedule());
    EXPECT_EQ(memory.ranBefore(), (SessionMemory::Running{true, true}));
    // Said once: the opening that said it starts a record of its own.
    memory.follow(Site);
    EXPECT_EQ(memory.ranBefore(), SessionMemory::Running{});
}

TEST(SessionMemory, AKilledProgramLeavesWhatRanAtTheKill)
{
    Store store;
    {
        auto settings = store.start();
        SessionMemory memory(*settings);
        memory.follow(Site);
        memory.setLiveOutputOn(true);
        memory.setSimulationRunning(true);
        memory.setSimulationRunning(false);
        memory.keepPreview(2, leftOnSchedule());
        // No letGo: the program ends here; its store writes what it holds.
        settings->sync();
    }
    auto settings = store.start();
    SessionMemory memory(*settings);
    memory.follow(Site);
    EXPECT_EQ(memory.ranBefore(), (SessionMemory::Running{false, true}));
    EXPECT_TRUE(memory.previews().at(2).open);
}

TEST(SessionMemory, ARecordNotWrittenByTheProgramIsReadWithinBounds)
{
    Store store;
    auto settings = store.start();
    SessionMemory memory(*settings);
    memory.follow(Site);
    memory.keepPreview(1, leftOnSchedule());
    settings->sync();
    // Find the record's key and put foreign data under it.
    QString key;
    for (const QString& found : settings->allKeys(QString::fromLatin1(SessionMemory::SettingsGroup), 0))
        if (found.contains(QStringLiteral("Project_")))
            key = found;
    ASSERT_FALSE(key.isEmpty());
    const struct
    {
        const char* what;
        QByteArray stored;
        std::size_t previews;
    } cases[] = {
        {"not JSON", "\x01\x02garbage", 0},
        {"places off any screen and a negative preset",
         R"({"previews":{"7":{"place":[99999999,5],"preset":-4,"fittedInto":[0,0,-5,10],"open":true}}})", 1},
        {"station numbers that are no numbers", R"({"previews":{"x":{},"-":{"open":true}}})", 0},
        {"a record larger than any the program writes", QByteArray(300 * 1024, ' '), 0},
    };
    for (const auto& entry : cases) {
        settings->setValue(key, entry.stored);
        SessionMemory again(*settings);
        again.follow(Site);
        EXPECT_EQ(again.previews().size(), entry.previews) << entry.what;
        for (const auto& [station, preview] : again.previews()) {
            EXPECT_FALSE(preview.place.has_value()) << entry.what;
            EXPECT_FALSE(preview.preset.has_value()) << entry.what;
            EXPECT_FALSE(preview.fittedInto.has_value()) << entry.what;
        }
    }
    // A selection's ids that are no object ids are left out.
    settings->setValue(key, QByteArray(R"({"selection":{"30":[-1,1.5,4294967295,"7",9,9],"x":[1],"45":[]}})"));
    SessionMemory selected(*settings);
    selected.follow(Site);
    EXPECT_EQ(selected.selection(), (SessionMemory::Selection{{30, {9}}}));
    // Many stations: at most as many as a project may have are kept.
    QByteArray quoted;
    for (int station = 0; station < 5000; ++station)
        quoted += (station ? ",\"" : "\"") + QByteArray::number(station) + "\":{\"open\":true}";
    settings->setValue(key, "{\"previews\":{" + quoted + "}}");
    SessionMemory crowded(*settings);
    crowded.follow(Site);
    EXPECT_EQ(crowded.previews().size(), SessionMemory::PreviewCapacity);
}

TEST(SessionMemory, WhatDoesNotComeBackIsSaidInWords)
{
    const struct
    {
        SessionMemory::Running ran;
        bool previewsReopened;
        bool endedAbnormally;
        std::vector<const char*> said;
    } cases[] = {
        {{}, false, false, {}},
        {{true, false}, true, false, {}},
        {{true, false}, false, false, {"The project simulation was running"}},
        {{false, true}, true, false, {"Live output was on"}},
        {{true, true},
         false,
         true,
         {"The program ended without closing this project", "Live output was on",
          "The project simulation was running"}},
    };
    for (const auto& entry : cases) {
        const QStringList said = SessionMemory::notices(entry.ran, entry.previewsReopened, entry.endedAbnormally);
        ASSERT_EQ(std::size_t(said.size()), entry.said.size()) << said.join(QLatin1Char('|')).toStdString();
        for (std::size_t at = 0; at < entry.said.size(); ++at)
            EXPECT_TRUE(said[qsizetype(at)].startsWith(QString::fromLatin1(entry.said[at])))
                << said[qsizetype(at)].toStdString();
    }
}

} // namespace SessionMemoryTestFile
