#pragma once

// The main steps of a long helper as checkpoints beside its pages: each step
// is one page with a title and a short description. The states follow the
// helper's history: checkpoints are matched in order as a subsequence of the
// pages visited, the one standing on the current page is Current, those
// behind are Passed, the rest Ahead.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class HelperPage;
using HelperPageHandle = HelperPage*;

enum class HelperCheckpointState : int
{
    Passed = 0,
    Current = 1,
    Ahead = 2,
};

struct HelperCheckpoint
{
    HelperPageHandle page = nullptr;
    std::function<QString()> title;
    std::function<QString()> description;
    // Kept by the model; the caller's value is ignored.
    HelperCheckpointState state = HelperCheckpointState::Ahead;
};

class HelperCheckpoints : public QObject
{
    Q_OBJECT

public:
    explicit HelperCheckpoints(QObject* parent = nullptr);

    // Every state Ahead.
    void setCheckpoints(const std::vector<HelperCheckpoint>& checkpoints);
    const std::vector<HelperCheckpoint>& checkpoints() const { return m_checkpoints; }
    int count() const { return static_cast<int>(m_checkpoints.size()); }

    std::optional<HelperCheckpointState> stateOf(HelperPageHandle page) const;
    HelperPageHandle pageAt(int index) const;
    // Null when every checkpoint is Ahead.
    HelperPageHandle lastReachedPage() const;
    // From the first Ahead checkpoint up to, not including, the page's own.
    QList<HelperPageHandle> pagesBefore(HelperPageHandle page) const;
    // The pages of the history, oldest first.
    void updateProgress(const QList<HelperPageHandle>& pages);

signals:
    void checkpointsReset();
    void progressChanged();

private:
    std::vector<HelperCheckpoint> m_checkpoints;
};
