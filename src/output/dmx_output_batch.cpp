/*
 * Remembers whether this batch began the hold, so that closing an inner one releases nothing.
 */
#include "output/dmx_output_batch.h"

#include "output/dmx_output_event.h"

DmxOutputBatch::DmxOutputBatch()
    : m_outermost(OutputLive::holdDmxOutput())
{
}

DmxOutputBatch::~DmxOutputBatch()
{
    if (m_outermost)
        OutputLive::releaseDmxOutput();
}
