#pragma once

// What of a project's session the program keeps outside the project, from
// one opening to the next (a close and reopen, a quit and start, a killed
// program started again): the station previews as the user left them (open
// or not, where their contents were, the phone or tablet they showed, the
// page in use, the part of the screen they were fitted into), and whether
// the project simulation and live output ran, and what was selected (the
// patch page shows the selected universe). None of it is in the project
// file, which a reopen must not change; every change is written to the
// settings store as it is kept (the engine keeps the selection once per turn
// of the event loop), so what a killed program leaves is what the user saw
// at the kill.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class VersionedSettings;

class SessionMemory
{
public:
    // The most projects whose sessions are kept, the last opened first.
    static constexpr int ProjectCapacity = 20;
    // The most previews kept of one project (as many as it has stations).
    static constexpr std::size_t PreviewCapacity = 100;
    static constexpr const char* SettingsGroup = "ProjectSessions";

    struct Preview
    {
        std::optional<QPoint> place;
        std::optional<int> preset;
        QString page;
        std::optional<QRect> fittedInto;
        bool open = false;
        bool operator==(const Preview&) const = default;
    };
    // What ran of the project when it was last let go.
    struct Running
    {
        bool simulation = false;
        bool liveOutput = false;
        bool operator==(const Running&) const = default;
    };

    // What was selected, by array: each array's ids, ascending.
    using Selection = std::map<std::uint32_t, std::vector<std::uint32_t>>;
    // The most ids kept of a selection, all arrays together.
    static constexpr std::size_t SelectionCapacity = 65536;

    explicit SessionMemory(VersionedSettings& settings);

    // Follows the project of that key from now on (its working folder's name:
    // its identity and file path), reading what was kept of it; an empty key
    // keeps nothing.
    void follow(const QString& projectKey);
    // The project is let go: what closing it ends (its previews, the
    // simulation, live output) is not what the user left, and is not kept.
    void letGo();
    const QString& projectKey() const { return m_key; }
    // The followed project was saved as a new one (another key): what is
    // kept of it goes on under the new key.
    void moveTo(const QString& projectKey);

    const std::map<std::uint32_t, Preview>& previews() const { return m_previews; }
    void keepPreview(std::uint32_t stationId, const Preview& preview);
    void forgetPreview(std::uint32_t stationId);

    const Selection& selection() const { return m_selection; }
    // Ids beyond the capacity are not kept.
    void keepSelection(const Selection& selection);

    // What ran when the followed project was last let go or the program
    // ended with it open, as read when it was followed.
    const Running& ranBefore() const { return m_ranBefore; }
    void setSimulationRunning(bool running);
    void setLiveOutputOn(bool on);

    // In words, what of the last session does not come back; empty when
    // nothing is to be said. `endedAbnormally`: the program ended with the
    // project open without closing it.
    static QStringList notices(const Running& ranBefore, bool previewsReopened, bool endedAbnormally);

private:
    void read();
    void write();
    // Puts the project first among those kept, dropping the oldest.
    void keepRecent();

    VersionedSettings& m_settings;
    QString m_key;
    bool m_following = false;
    std::map<std::uint32_t, Preview> m_previews;
    Selection m_selection;
    Running m_running;
    Running m_ranBefore;
};
