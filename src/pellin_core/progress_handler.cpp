#include "pellin_core/progress_handler.h"

#include <limits>
#include <algorithm>

namespace {

constexpr std::uint64_t MaxIndex = std::numeric_limits<std::uint64_t>::max();

} // namespace

ProgressHandler::ProgressHandler(ProgressCallback progressCallback, InfoCallback infoCallback, void* userData)
    : m_progressCallback(progressCallback)
    , m_infoCallback(infoCallback)
    , m_userData(userData)
    , m_cancelFlag(std::make_shared<std::atomic<bool>>(false))
{
}

ProgressHandler::~ProgressHandler()
{
    if (m_progressCallback && !m_stages.empty())
        m_progressCallback(1, 1, m_userData);
}

ProgressHandler::Clock::time_point ProgressHandler::now() const
{
    return m_now ? m_now() : Clock::now();
}

void ProgressHandler::setClock(NowFunction now)
{
    m_now = std::move(now);
}

void ProgressHandler::beginStage(unsigned long long steps, unsigned graceMs)
{
    Stage stage;
    stage.count = steps;
    stage.total = steps;
    openStage(std::move(stage), graceMs);
}

void ProgressHandler::beginWeightedStage(const std::vector<unsigned long long>& weights, unsigned graceMs)
{
    Stage stage;
    stage.count = weights.size();
    stage.weights.assign(weights.begin(), weights.end());
    stage.cumulativeWeights.reserve(weights.size());
    std::uint64_t sum = 0;
    for (const auto weight : weights) {
        stage.cumulativeWeights.push_back(sum);
        sum += weight;
    }
    stage.total = sum;
    openStage(std::move(stage), graceMs);
}

void ProgressHandler::beginIndeterminateStage(unsigned graceMs)
{
    Stage stage;
    stage.busyCount = 1;
    openStage(std::move(stage), graceMs);
}

void ProgressHandler::openStage(Stage&& stage, unsigned graceMs)
{
    if (!m_progressCallback)
        return;
    // Inside an indeterminate stage nothing finer can be shown: the stage only
    // counts how deep the work inside it is nested.
    if (!m_stages.empty() && m_stages.back().isIndeterminate()) {
        ++m_stages.back().busyCount;
        if (m_stages.size() == 1)
            startOutermost(graceMs);
        return;
    }
    m_stages.push_back(std::move(stage));
    if (m_stages.size() == 1)
        startOutermost(graceMs);
}

void ProgressHandler::startOutermost(unsigned graceMs)
{
    m_gracePeriodMs = graceMs;
    m_startTime = now();
    doProgressCallback();
    doInfoCallback();
}

void ProgressHandler::setProgress(unsigned long long step)
{
    if (step == 0 || !m_progressCallback || m_stages.empty())
        return;
    Stage& stage = m_stages.back();
    if (step < stage.count || stage.isIndeterminate()) {
        stage.index = step;
        doProgressCallback();
    }
}

void ProgressHandler::advance(unsigned long long steps)
{
    if (steps == 0 || !m_progressCallback || m_stages.empty())
        return;
    Stage& stage = m_stages.back();
    std::uint64_t index = stage.index > MaxIndex - steps ? MaxIndex : stage.index + steps;
    if (!stage.isIndeterminate()) {
        if (stage.count == 0)
            return; // a stage without steps has nowhere to move
        index = std::min<std::uint64_t>(index, stage.count - 1);
        if (index == stage.index)
            return;
    }
    stage.index = index;
    doProgressCallback();
}

void ProgressHandler::endStage()
{
    if (!m_progressCallback || m_stages.empty())
        return;
    Stage& stage = m_stages.back();
    if (stage.isIndeterminate()) {
        if (--stage.busyCount > 0)
            return;
        // Now that the work is done its item count is the stage's size. Work
        // that found no items is one finished item: reported as none of none
        // it would read as busy, and a progress overlay would stay up.
        if (stage.index == 0)
            stage.index = 1;
        stage.count = stage.index;
        stage.total = stage.index;
    } else {
        stage.index = stage.count;
    }
    doProgressCallback();
    m_stages.pop_back();
}

void ProgressHandler::run(ProgressHandler* handler, const std::vector<std::function<void()>>& steps)
{
    if (!handler) {
        for (const auto& step : steps)
            step();
        return;
    }
    // Closes the stage also when a step throws, so the stages stay balanced.
    struct StageCloser
    {
        ProgressHandler* handler;
        ~StageCloser() { handler->endStage(); }
    };
    handler->beginStage(steps.size(), 0);
    StageCloser closer{handler};
    for (const auto& step : steps) {
        step();
        handler->advance(1);
    }
}

void ProgressHandler::setText(const QString& text)
{
    m_text = text;
    doInfoCallback();
}

void ProgressHandler::setDetailText(const QString& detailText)
{
    m_detailText = detailText;
    doInfoCallback();
}

void ProgressHandler::setInfoBlocked(bool blocked)
{
    m_infoBlocked = blocked;
}

void ProgressHandler::resetGracePeriod(unsigned graceMs)
{
    if (m_stages.size() != 1)
        return;
    startOutermost(graceMs);
}

bool ProgressHandler::inGracePeriod() const
{
    if (m_gracePeriodMs <= 0)
        return false;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now() - m_startTime).count();
    return elapsed < m_gracePeriodMs;
}

void ProgressHandler::doProgressCallback() const
{
    if (!m_progressCallback)
        return;
    if (!m_stages.empty() && inGracePeriod())
        return;
    // An info report held back by the grace period goes out with the first
    // progress report after it; the flag stays set, so later reports repeat it.
    if (m_infoPending && !m_infoBlocked && m_infoCallback && !inGracePeriod())
        m_infoCallback(m_text, m_detailText, m_userData);

    // Each step of a stage is one unit of the stage around it; a weighted step
    // is as many units as its weight, and the stages inside it subdivide that.
    std::uint64_t done = 0;
    std::uint64_t total = 1;
    std::uint64_t unit = 1;
    for (const Stage& stage : m_stages) {
        if (stage.isIndeterminate()) {
            done = stage.index;
            total = 0;
            break;
        }
        total *= stage.total;
        if (stage.index >= stage.count) {
            done = (done + unit) * stage.total;
            break;
        }
        const bool weighted = !stage.weights.empty();
        done *= stage.total;
        if (stage.index != 0)
            done += unit * (weighted ? stage.cumulativeWeights[stage.index] : stage.index);
        if (weighted)
            unit *= stage.weights[stage.index];
    }

    // Nested stages do not announce their start or their end.
    if ((done == 0 || done == total) && m_stages.size() > 1)
        return;
    m_progressCallback(done, total, m_userData);
}

void ProgressHandler::doInfoCallback() const
{
    if (!m_infoCallback || m_infoBlocked)
        return;
    if (inGracePeriod()) {
        m_infoPending = true;
        return;
    }
    m_infoCallback(m_text, m_detailText, m_userData);
}

void ProgressHandler::cancel()
{
    m_cancelFlag->exchange(true);
}

void ProgressHandler::clearCancel()
{
    m_cancelFlag->exchange(false);
}

bool ProgressHandler::isCancelled() const
{
    return m_cancelFlag->load();
}

void ProgressHandler::setCancelFlag(const std::shared_ptr<std::atomic<bool>>& flag)
{
    if (flag)
        m_cancelFlag = flag;
}
