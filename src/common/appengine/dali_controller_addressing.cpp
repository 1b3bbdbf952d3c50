// Finding the short addresses in use, addressing devices by the binary
// search of their random addresses, resolving clashes and moving one device
// to another short address.

#include "common/appengine/dali_addressing_state.h"
#include "common/appengine/dali_ballast_model.h"
#include "common/appengine/dali_controller.h"
#include "common/appengine/dali_timing.h"
#include "dali/part102.h"
#include "dali/part103.h"

#include <algorithm>
#include <utility>

namespace {

// DaliSpecial commands of control gear (102) and control devices (103).
struct DaliSpecial
{
    int gear;
    int device;
};
constexpr DaliSpecial DaliTerminate{161, 0};
constexpr DaliSpecial DaliRandomise{167, 2};
constexpr DaliSpecial DaliCompare{169, 3};
constexpr DaliSpecial DaliWithdraw{171, 4};
constexpr DaliSpecial DaliSearchH{177, 5};
constexpr DaliSpecial DaliSearchM{179, 6};
constexpr DaliSpecial DaliSearchL{181, 7};
constexpr DaliSpecial DaliProgramShortAddress{183, 8};
constexpr DaliSpecial DaliQueryShortAddress{187, 10};

constexpr std::uint8_t DaliMask = 255;

Dali::Address daliShortAddress(bool controls, int address)
{
    const auto value = static_cast<std::uint8_t>(address);
    return controls ? Dali::Part103::address(Dali::AddressType::Short, value)
                    : Dali::Part102::address(Dali::AddressType::Short, value);
}

} // namespace

Dali::Frame DaliController::specialFrame(int command102, int command103, std::uint8_t data) const
{
    return controls() ? Dali::Part103::specialCommandFrame(static_cast<std::uint8_t>(command103), data)
                      : Dali::specialCommandFrame(static_cast<std::uint8_t>(command102), data);
}

// ---- find addressed

void DaliController::queryAddressed(Dali::FrameType frameType)
{
    if (!isOnline() || m_operation != Idle || !ballastModel(m_interface, frameType))
        return;
    const bool gear = frameType == Dali::FrameType::Frame16;
    emit progressText(gear ? tr("Finding addressed ballasts...") : tr("Finding addressed control devices..."));
    startOperation(gear ? FindAddressedBallasts : FindAddressedControls);
}

void DaliController::runQueryAddressedStep()
{
    m_pending.clear();
    DaliBallastModel* model = operationModel();
    if (m_step == 17) {
        m_step = 0;
        model->setState(m_addressIndex, DaliBallastState::Addressed);
        ++m_addressIndex;
    }
    if (m_addressIndex > 63 || m_step < 0 || m_step > 2) {
        finishQueryAddressed();
        return;
    }
    emit progress(m_addressIndex * 3 + m_step, 192);
    const auto step = static_cast<std::uint8_t>(m_step);
    if (controls()) {
        send(Dali::Part103::commandFrame(daliShortAddress(true, m_addressIndex), Dali::Part103::Instance{},
                                         static_cast<std::uint8_t>(57 + step)),
             true);
    } else {
        send(Dali::addressedCommandFrame(daliShortAddress(false, m_addressIndex), static_cast<std::uint8_t>(194 + step)),
             true);
    }
    startTimer(QueryTimeoutMs);
}

void DaliController::answerQueryAddressed(const Dali::BackwardsMessage& answer)
{
    DaliBallastModel* model = operationModel();
    if (answer.cutShort) {
        // Not read: whether a ballast is there is not known, so the address
        // is neither listed nor taken as free (addressing leaves it alone),
        // the report names it, and the find goes on with the next.
        model->setRandomAddress(m_addressIndex, 255, 255, 255);
        model->setState(m_addressIndex, DaliBallastState::Unknown);
        auto& cut = m_discoveryReport.cutShort;
        if (std::find(cut.begin(), cut.end(), m_addressIndex) == cut.end())
            cut.push_back(m_addressIndex);
        ++m_addressIndex;
        m_step = 0;
    } else if (answer.answered) {
        model->setRandomAddressByte(m_addressIndex, m_step, answer.value);
        m_step = m_step == 2 ? 17 : m_step + 1;
    } else {
        model->setState(m_addressIndex, answer.collided() ? DaliBallastState::Clash : DaliBallastState::Free);
        ++m_addressIndex;
        m_step = 0;
    }
    runQueryAddressedStep();
}

void DaliController::queryAddressedTimeout()
{
    operationModel()->setState(m_addressIndex, DaliBallastState::Free);
    m_step = 0;
    ++m_addressIndex;
    runQueryAddressedStep();
}

void DaliController::finishQueryAddressed()
{
    if (const DaliBallastModel* model = operationModel()) {
        m_discoveryReport.addressed = int(model->addressedSet().count());
        m_discoveryReport.shared.clear();
        for (int address = 0; address < DaliBallastModel::AddressCount; ++address)
            if (model->clashSet().test(std::size_t(address)))
                m_discoveryReport.shared.push_back(address);
    }
    m_discoveryReport.repeatedAnswers = std::exchange(m_repeatedAnswers, 0);
    m_addressIndex = -1;
    disconnectTimeout();
    emit progress(192, 192);
    endOperation();
    activateChained(Action::DiscoverGroups);
}

// ---- addressing

void DaliController::discoverUnaddressed(Dali::FrameType frameType)
{
    DaliBallastModel* model = ballastModel(m_interface, frameType);
    if (!isOnline() || m_operation != Idle || !model)
        return;
    m_addressingReport = Dali::AddressingReport{};
    // The short addresses kept for fixtures are those of ballasts, never of
    // control devices.
    const bool gear = frameType == Dali::FrameType::Frame16;
    int target = -1;
    for (int address = 0; address < DaliBallastModel::AddressCount && target < 0; ++address)
        if (model->state(address) == DaliBallastState::Free && !(gear && m_kept.test(std::size_t(address))))
            target = address;
    if (target == -1) {
        m_addressingReport.failure = m_kept.any() && model->firstFreeAddress() != -1
                                         ? tr("every free short address of the bus is kept for a fixture whose "
                                              "ballast did not answer")
                                         : tr("all 64 short addresses of the bus are in use");
        m_kept.reset();
        emit progress(AddressingTotal, AddressingTotal);
        return;
    }
    emit progressText(gear ? tr("Addressing ballasts...") : tr("Addressing control devices..."));
    beginAddressing(frameType, 0, 0, target);
}

void DaliController::readdressAll(Dali::FrameType frameType)
{
    DaliBallastModel* model = ballastModel(m_interface, frameType);
    if (!isOnline() || m_operation != Idle || !model)
        return;
    model->reset();
    m_addressingReport = Dali::AddressingReport{};
    m_addressingReport.all = true;
    const bool gear = frameType == Dali::FrameType::Frame16;
    emit progressText(gear ? tr("Readdressing all ballasts...") : tr("Readdressing all control devices..."));
    beginAddressing(frameType, 3, 0, 0);
}

void DaliController::countUnaddressed(Dali::FrameType frameType)
{
    if (!isOnline() || m_operation != Idle || !ballastModel(m_interface, frameType))
        return;
    m_discoveryReport.unaddressed = -1;
    const bool gear = frameType == Dali::FrameType::Frame16;
    emit progressText(gear ? tr("Counting ballasts without a short address...")
                           : tr("Counting control devices without a short address..."));
    beginAddressing(frameType, 0, 0, -1, true);
}

void DaliController::resolveClash(int address)
{
    DaliBallastModel* model = ballastModel();
    if (!model || address < 0 || address > 63 || !isOnline() || m_operation != Idle)
        return;
    selectBallast(-1);
    m_addressingReport = Dali::AddressingReport{};
    model->clearAddress(address);
    emit progressText(tr("Resolving clash..."));
    beginAddressing(m_mode, 1, address, address);
}

void DaliController::beginAddressing(Dali::FrameType frameType, int selectorType, int selectorValue, int target,
                                     bool countOnly)
{
    Addressing& a = *m_addressing;
    a.state = 0;
    a.countOnly = countOnly;
    a.counted = 0;
    a.previous = -2;
    a.lastFound = Addressing::NoneFound;
    a.frames = 0;
    a.restarts = 0;
    m_repeatedAnswers = 0;
    m_lastAnswer.reset();
    a.selectorType = selectorType;
    a.selectorValue = selectorValue;
    a.target = target;
    if (enterOperation(frameType == Dali::FrameType::Frame24 ? AddressControls : AddressBallasts))
        runAddressingStep(nullptr);
    updateActions();
}

void DaliController::runAddressingStep(const Dali::BackwardsMessage* answer)
{
    m_pending.clear();
    Addressing& a = *m_addressing;
    // Lost and garbled answers can keep a search from closing on a device;
    // past what finding every device a bus holds takes, it ends and says so.
    if (a.frames > Addressing::FrameBound) {
        failAddressing(a.countOnly ? tr("the search sent %1 frames without closing on the ballasts, as their answers "
                                        "were lost or garbled; %n ballast(s) without a short address were counted "
                                        "before it stopped, and more may be on the bus",
                                        nullptr, a.counted)
                                         .arg(a.frames)
                                   : tr("the search sent %1 frames without closing on the ballasts, as their answers "
                                        "were lost or garbled")
                                         .arg(a.frames));
        return;
    }
    const bool sends = addressingStepSends(answer);
    a.frames += int(m_pending.size());
    if (sends && a.state != Addressing::Ended)
        startTimer(AddressingTimeoutMs);
}

bool DaliController::addressingStepSends(const Dali::BackwardsMessage* answer)
{
    Addressing& a = *m_addressing;
    for (;;) {
        switch (a.state) {
        case 0: {
            emit progress(0, AddressingTotal);
            connectTimeout(&DaliController::addressingTimeout);
            a.search = a.high = 0xFFFFFF;
            a.low = 0;
            a.lastL = a.lastM = a.lastH = 0;
            const auto type = a.selectorType == 0   ? Dali::AddressType::BroadcastUnaddressed
                              : a.selectorType == 1 ? Dali::AddressType::Short
                                                    : Dali::AddressType::Broadcast;
            const auto value = static_cast<std::uint8_t>(a.selectorType == 1 ? a.selectorValue : 31);
            sendTwice(controls() ? Dali::Part103::initialiseFrame(Dali::Part103::address(type, value))
                                 : Dali::initialiseFrame(Dali::Part102::address(type, value)),
                      true);
            m_outstanding = 2;
            a.state = 1;
            return true;
        }
        case 1:
            sendTwice(specialFrame(DaliRandomise.gear, DaliRandomise.device, 0), true);
            m_outstanding = 2;
            a.afterBytes = Addressing::Compare;
            a.compareRetries = 0;
            a.state = 2;
            return true;
        case 2:
            // The devices need the time to pick their random addresses.
            a.state = 3;
            settleAddressing(RandomiseSettleMs);
            return false;
        case 3:
        case 4:
        case 5:
            if (sendSearchBytes())
                return true;
            break;
        case 6:
            send(specialFrame(DaliCompare.gear, DaliCompare.device, 0), true);
            m_outstanding = 1;
            a.state = 7;
            return true;
        case 7:
            if (!evaluateCompare(answer))
                return false;
            answer = nullptr;
            break;
        case 8: {
            if (a.countOnly || a.target < 0)
                return verifyFound();
            if (a.selectorType == 3 && a.previous == -2) {
                // The fixture patched at its old address follows it to the new.
                send(specialFrame(DaliQueryShortAddress.gear, DaliQueryShortAddress.device, 0), true);
                m_outstanding = 1;
                a.state = Addressing::ReadPrevious;
                return true;
            }
            const auto data = static_cast<std::uint8_t>(controls() ? a.target : a.target * 2 + 1);
            send(specialFrame(DaliProgramShortAddress.gear, DaliProgramShortAddress.device, data), true);
            m_outstanding = 1;
            a.state = 9;
            return true;
        }
        case 9:
            a.state = Addressing::QueryProgrammed;
            settleAddressing(ProgrammeSettleMs);
            return false;
        case Addressing::QueryProgrammed:
            send(specialFrame(DaliQueryShortAddress.gear, DaliQueryShortAddress.device, 0), true);
            m_outstanding = 1;
            a.state = 10;
            return true;
        case 10:
            return verifyProgrammed(answer);
        case Addressing::Verify:
            if (foundAnswered(answer)) {
                a.lastFound = a.search;
                return passOverFound();
            }
            if (!searchAgain())
                return false;
            answer = nullptr;
            break;
        case Addressing::ReadPrevious:
            a.previous = shortAddressAnswered(answer);
            if (a.previous == DaliMask)
                a.previous = -1;
            answer = nullptr;
            a.state = Addressing::Programme;
            break;
        default:
            return false;
        }
    }
}

void DaliController::settleAddressing(int milliseconds)
{
    connectTimeout(&DaliController::addressingSettled);
    startTimer(milliseconds);
}

void DaliController::addressingSettled()
{
    connectTimeout(&DaliController::addressingTimeout);
    runAddressingStep(nullptr);
}

bool DaliController::sendSearchBytes()
{
    // Only the bytes that changed since they were last sent go out; the
    // devices keep the others.
    Addressing& a = *m_addressing;
    const int state = a.state;
    const int shift = state == 3 ? 0 : state == 4 ? 8 : 16;
    const auto byte = static_cast<std::uint8_t>((a.search >> shift) & 0xFF);
    std::uint8_t& last = state == 3 ? a.lastL : state == 4 ? a.lastM : a.lastH;
    const DaliSpecial command = state == 3 ? DaliSearchL : state == 4 ? DaliSearchM : DaliSearchH;
    a.state = state == 5 ? a.afterBytes : state + 1;
    if (byte == last)
        return false;
    last = byte;
    send(specialFrame(command.gear, command.device, byte), true);
    m_outstanding = 1;
    return true;
}

bool DaliController::evaluateCompare(const Dali::BackwardsMessage* answer)
{
    Addressing& a = *m_addressing;
    const bool silent = !answer || (!answer->answered && !answer->collided());
    if (silent) {
        if (a.compareRetries++ < 8) {
            a.state = 6;
            return true;
        }
        a.low = a.search + 1;
        emit progress(int(std::min<std::uint32_t>(a.low, AddressingTotal)), AddressingTotal);
    } else {
        // At least one device has its random address at or below the search.
        a.high = a.search;
    }
    if (a.high < a.low) {
        terminateAddressing();
        return false;
    }
    a.search = a.high == a.low ? a.high : (a.low + a.high) / 2;
    a.afterBytes = a.high == a.low ? Addressing::Programme : Addressing::Compare;
    a.compareRetries = 0;
    a.state = 3;
    return true;
}

int DaliController::shortAddressAnswered(const Dali::BackwardsMessage* answer) const
{
    if (!answer || !answer->answered)
        return DaliMask;
    if (controls())
        return answer->value;
    return answer->value == DaliMask || !(answer->value & 1) ? DaliMask : answer->value >> 1;
}

bool DaliController::verifyProgrammed(const Dali::BackwardsMessage* answer)
{
    Addressing& a = *m_addressing;
    const int address = shortAddressAnswered(answer);
    if (!foundAnswered(answer)) {
        // Nobody at the search address took the short address.
        if (!searchAgain())
            return false;
        return addressingStepSends(nullptr);
    }
    DaliBallastModel* model = operationModel();
    if (answer->collided()) {
        // Several ballasts took the address at once, as those sharing a
        // random address do: a clash, which they leave the search as.
        model->setState(a.target, DaliBallastState::Clash);
        m_addressingReport.shared.push_back({a.search, a.target, -1});
        a.previous = -2;
        a.target = nextTarget(a.target);
        return withdrawFound();
    }
    if (!answer->answered || address != a.target) {
        failAddressing(tr("Failed to programme ballast"));
        return false;
    }
    // The ballast's random address and the report first: whoever hears of
    // the new state reads the ballast whole.
    model->setRandomAddress(a.target, a.lastL, a.lastM, a.lastH);
    m_addressingReport.given.push_back({a.search, a.target, std::max(a.previous, -1)});
    model->setState(a.target, DaliBallastState::Addressed);
    a.previous = -2;
    a.target = nextTarget(a.target);
    return withdrawFound();
}

bool DaliController::verifyFound()
{
    // A search whose answers were lost closes on an address no device holds
    // (its low bound raised past the devices), or on one whose device did not
    // leave the search: counting it would count it again each round.
    Addressing& a = *m_addressing;
    if (a.search == a.lastFound) {
        failAddressing(uncountedText(tr("the ballast found at random address %1 did not leave the search")
                                         .arg(Dali::randomAddressText(a.search))));
        return false;
    }
    send(specialFrame(DaliQueryShortAddress.gear, DaliQueryShortAddress.device, 0), true);
    m_outstanding = 1;
    a.state = Addressing::Verify;
    return true;
}

bool DaliController::foundAnswered(const Dali::BackwardsMessage* answer)
{
    return answer && (answer->answered || answer->collided() || answer->cutShort);
}

bool DaliController::searchAgain()
{
    // Nobody holds the address the search closed on: lost answers raised its
    // low bound past devices. The devices found are withdrawn and answer no
    // compare, so searching the whole range again finds only the others.
    Addressing& a = *m_addressing;
    if (a.restarts++ >= Addressing::MaxRestarts) {
        failAddressing(uncountedText(tr("no ballast answered at random address %1, where the search ended, as "
                                        "answers to the search were lost")
                                         .arg(Dali::randomAddressText(a.search))));
        return false;
    }
    a.low = 0;
    a.high = a.search = 0xFFFFFF;
    a.previous = -2;
    a.afterBytes = Addressing::Compare;
    a.compareRetries = 0;
    a.state = 3;
    return true;
}

QString DaliController::uncountedText(const QString& reason) const
{
    const Addressing& a = *m_addressing;
    if (!a.countOnly)
        return reason;
    return tr("%1; %n ballast(s) without a short address were counted before, and more may be on the bus", nullptr,
              a.counted)
        .arg(reason);
}

bool DaliController::passOverFound()
{
    // Counted, or found when every short address is taken (programming it
    // would put two devices on one address): it keeps none, is told in the
    // report, and leaves the search so that the next one is found.
    Addressing& a = *m_addressing;
    if (a.countOnly) {
        ++a.counted;
        return withdrawFound();
    }
    m_addressingReport.left.push_back(a.search);
    if (a.selectorType != 3)
        return withdrawFound();
    // Readdressing all gave its old address to another: it loses it, so
    // that no two devices answer at one.
    send(specialFrame(DaliProgramShortAddress.gear, DaliProgramShortAddress.device, DaliMask), true);
    withdrawFound();
    m_outstanding = 2;
    return true;
}

bool DaliController::withdrawFound()
{
    // The device found leaves the search; the next one is looked for from
    // the top, the low bound kept.
    Addressing& a = *m_addressing;
    send(specialFrame(DaliWithdraw.gear, DaliWithdraw.device, 0), true);
    m_outstanding = 1;
    a.high = a.search = 0xFFFFFF;
    a.afterBytes = Addressing::Compare;
    a.compareRetries = 0;
    a.state = 3;
    return true;
}

int DaliController::nextTarget(int after) const
{
    const DaliBallastModel* model = operationModel();
    const std::vector<int>& unread = m_discoveryReport.cutShort;
    for (int i = 1; i < 64; ++i) {
        const int candidate = (after + i) % 64;
        // A ballast may hold an address whose answer could not be read; a
        // kept one waits for its own ballast.
        if (std::find(unread.begin(), unread.end(), candidate) != unread.end()
            || (!controls() && m_kept.test(std::size_t(candidate))))
            continue;
        const DaliBallastState state = model->state(candidate);
        if (state == DaliBallastState::Unknown || state == DaliBallastState::Free)
            return candidate;
    }
    return -1;
}

void DaliController::answerAddressing(const Dali::BackwardsMessage& answer)
{
    if (--m_outstanding > 0) {
        startTimer(RemainingAnswersMs);
        return;
    }
    runAddressingStep(&answer);
}

void DaliController::addressingTimeout()
{
    failAddressing(tr("Timeout during discovery process"));
}

void DaliController::failAddressing(const QString& text)
{
    if (m_addressing->countOnly) {
        m_discoveryReport.stopped = true;
        m_discoveryReport.stopReason = text;
    } else {
        m_addressingReport.failure = text;
    }
    terminateAddressing(text);
}

void DaliController::terminateAddressing(const QString& failure)
{
    send(specialFrame(DaliTerminate.gear, DaliTerminate.device, 0), false);
    Addressing& a = *m_addressing;
    if (a.state != Addressing::Ended) {
        if (a.countOnly) {
            if (failure.isEmpty() && !m_discoveryReport.stopped)
                m_discoveryReport.unaddressed = a.counted;
            m_discoveryReport.repeatedAnswers += m_repeatedAnswers;
        } else {
            m_addressingReport.repeatedAnswers = m_repeatedAnswers;
        }
        m_repeatedAnswers = 0;
    }
    a.state = Addressing::Ended;
    // The addresses kept were the run's: any other starts with none kept.
    m_kept.reset();
    disconnectTimeout();
    emit progress(AddressingTotal, AddressingTotal);
    endOperation();
    if (!failure.isEmpty())
        emit error(failure);
    activateChained(Action::DiscoverGroups);
}

// ---- moving one device

void DaliController::readdress(int from, int to)
{
    DaliBallastModel* model = ballastModel();
    if (!model || from == to || !isOnline() || m_operation != Idle || from < 0 || from > 63 || to < 0 || to > 63)
        return;
    if (model->state(to) == DaliBallastState::Clash)
        return;
    const bool devices = controls();
    const bool occupied = model->state(to) == DaliBallastState::Addressed;
    bool sent = true;
    const auto out = [&](const Dali::Frame& frame, bool handled) { sent = send(frame, handled) && sent; };
    if (occupied) {
        // The occupant is selected by its random address and loses its
        // short address while the device at `from` takes it.
        const Dali::Address target = daliShortAddress(devices, to);
        const Dali::Frame initialise =
            devices ? Dali::Part103::initialiseFrame(target) : Dali::initialiseFrame(target);
        out(initialise, false);
        out(initialise, false);
        out(specialFrame(DaliSearchH.gear, DaliSearchH.device, model->randomAddressByte(to, 0)), false);
        out(specialFrame(DaliSearchM.gear, DaliSearchM.device, model->randomAddressByte(to, 1)), false);
        out(specialFrame(DaliSearchL.gear, DaliSearchL.device, model->randomAddressByte(to, 2)), false);
        out(specialFrame(DaliProgramShortAddress.gear, DaliProgramShortAddress.device, DaliMask), false);
    }
    if (devices) {
        for (const Dali::Frame& frame : Dali::Part103::readdressFrames(daliShortAddress(true, from), std::uint8_t(to)))
            out(frame, true);
    } else {
        for (const Dali::Frame& frame : Dali::readdressFrames(daliShortAddress(false, from), daliShortAddress(false, to)))
            out(frame, true);
    }
    if (occupied) {
        const auto data = static_cast<std::uint8_t>(devices ? from : from * 2 + 1);
        out(specialFrame(DaliProgramShortAddress.gear, DaliProgramShortAddress.device, data), false);
        out(specialFrame(DaliTerminate.gear, DaliTerminate.device, 0), false);
    }
    if (!sent) {
        // The bus may be half way: the table keeps what was known, and a
        // new search finds out where the devices are.
        emit error(tr("Failed to readdress ballast"));
        return;
    }
    if (occupied)
        model->swapBallasts(from, to);
    else
        model->moveBallast(from, to);
    selectBallast(to);
}
