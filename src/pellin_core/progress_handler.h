#pragma once

// Progress of long operations (opening, saving and activating projects, packing
// archives, downloads, uploads).
//
// Code that does work opens nested stages on the handler and moves through their
// steps; the handler folds the stack of stages into one overall fraction and
// reports it, with a text and a detail text, through two plain callbacks. A grace
// period keeps short operations silent, and a shared cancel flag lets the user
// stop an operation that polls it.

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ProgressHandler
{
public:
    // total 0 means the progress is indeterminate.
    using ProgressCallback = void (*)(unsigned long long done, unsigned long long total, void* userData);
    using InfoCallback = void (*)(const QString& text, const QString& detailText, void* userData);
    using Clock = std::chrono::steady_clock;
    // Where the grace period reads the time; tests replace it to step time by hand.
    using NowFunction = std::function<Clock::time_point()>;

    ProgressHandler(ProgressCallback progressCallback, InfoCallback infoCallback, void* userData);
    // Reports completion (1 of 1) when stages are still open.
    ~ProgressHandler();

    ProgressHandler(const ProgressHandler&) = delete;
    ProgressHandler& operator=(const ProgressHandler&) = delete;

    void beginStage(unsigned long long steps, unsigned graceMs = 0);
    void beginWeightedStage(const std::vector<unsigned long long>& weights, unsigned graceMs = 0);
    void beginIndeterminateStage(unsigned graceMs = 0);

    void setProgress(unsigned long long step);
    void advance(unsigned long long steps = 1);
    void endStage();

    // Runs the steps one after another as one stage of the handler (which may be
    // null); the stage is closed also when a step throws.
    static void run(ProgressHandler* handler, const std::vector<std::function<void()>>& steps);

    void setText(const QString& text);
    void setDetailText(const QString& detailText);
    const QString& getText() const { return m_text; }
    const QString& getDetailText() const { return m_detailText; }
    void setInfoBlocked(bool blocked);
    bool isInfoBlocked() const { return m_infoBlocked; }

    void resetGracePeriod(unsigned graceMs);
    bool inGracePeriod() const;

    void doProgressCallback() const;
    void doInfoCallback() const;

    void cancel();
    void clearCancel();
    bool isCancelled() const;
    // Shares another flag, so that several handlers, or a handler and a worker,
    // see the same request. A null flag is ignored.
    void setCancelFlag(const std::shared_ptr<std::atomic<bool>>& flag);
    const std::shared_ptr<std::atomic<bool>>& getCancelFlag() const { return m_cancelFlag; }

    void setClock(NowFunction now);

    std::size_t getStageCount() const { return m_stages.size(); }

private:
    struct Stage
    {
        std::uint64_t index = 0;
        std::uint64_t count = 0;
        std::vector<std::uint64_t> weights;
        std::vector<std::uint64_t> cumulativeWeights;
        std::uint64_t total = 0;
        std::int32_t busyCount = 0; // above 0 only for an indeterminate stage

        bool isIndeterminate() const { return busyCount > 0; }
    };

    void openStage(Stage&& stage, unsigned graceMs);
    void startOutermost(unsigned graceMs);
    Clock::time_point now() const;

    ProgressCallback m_progressCallback = nullptr;
    InfoCallback m_infoCallback = nullptr;
    void* m_userData = nullptr;
    std::vector<Stage> m_stages; // outermost first
    QString m_text;
    QString m_detailText;
    bool m_infoBlocked = false;
    Clock::time_point m_startTime;
    std::int64_t m_gracePeriodMs = 0;
    mutable bool m_infoPending = false;
    std::shared_ptr<std::atomic<bool>> m_cancelFlag;
    NowFunction m_now;
};
