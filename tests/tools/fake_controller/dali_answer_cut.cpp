/*
 * Spots the one answer to cut by the address in the query's frame, then latches.
 */
#include "dali_answer_cut.h"

bool DaliAnswerCut::cuts(const Dali::Frame& frame, const Dali::BackwardsMessage& report)
{
    // The test for a negative address is needed because shortAddressOf also gives -1, which would
    // otherwise match a group or broadcast frame.
    if (m_done || m_address < 0 || !report.answered || shortAddressOf(frame) != m_address)
        return false;
    m_done = true;
    return true;
}

int DaliAnswerCut::shortAddressOf(const Dali::Frame& frame)
{
    if (frame.size != Dali::FrameType::Frame16)
        return -1;
    // The address byte: 0AAAAAAS for a short address.
    const auto address = static_cast<unsigned>((frame.bits >> 8) & 0xFFu);
    // An address byte of 0x07 gives 3.
    return (address & 0x80u) ? -1 : int((address >> 1) & 0x3Fu);
}
