#pragma once

// The played controller's answer cut short on its way to the desktop: the
// first answer that the ballast at one short address gives to a query is
// sent as a reply that ends after its frame word, its answer byte missing,
// as a gateway losing the tail of a message would send it. Every later
// answer goes whole, so that a second discovery reads the ballast.

#include "dali/dali_backwards_message.h"
#include "dali/dali_frame.h"

class DaliAnswerCut
{
public:
    // The short address 0 to 63 whose first answer is cut; -1: none.
    explicit DaliAnswerCut(int shortAddress = -1)
        : m_address(shortAddress)
    {
    }

    // Whether this answer to this frame is the one to cut (once).
    bool cuts(const Dali::Frame& frame, const Dali::BackwardsMessage& report);

    // The short address a 16-bit frame is sent to; -1 for a group, the
    // broadcast or a special command.
    static int shortAddressOf(const Dali::Frame& frame);

private:
    int m_address;
    bool m_done = false;
};
