/*
 * Looks up crossfade paths, dimmer curves and effect tables by index in the context's fixed
 * arrays. Each look-up first asserts the index against its own table's size, then hands out a
 * plain pointer while the array's shared pointer keeps the ownership.
 */
#include "playback/play_context.h"

#include "pellin_core/diagnostics.h"

const CrossfadePath* PlayContext::getCrossfadePath(unsigned p) const
{
    if (!(p < Tarnel::MAX_CROSSFADEPATH_OBJECTS))
        ::assertionFailed("Assert: 'p < Tarnel::MAX_CROSSFADEPATH_OBJECTS' is FALSE", __LINE__, __FILE__);
    return m_crossfadePaths[p].get();
}

const DimmerCurve* PlayContext::getDimmerCurve(unsigned p) const
{
    if (!(p < Tarnel::MAX_DIMMERCURVE_OBJECTS))
        ::assertionFailed("Assert: 'p < Tarnel::MAX_DIMMERCURVE_OBJECTS' is FALSE", __LINE__, __FILE__);
    return m_dimmerCurves[p].get();
}

const FxTable* PlayContext::getFxTable(unsigned p) const
{
    if (!(p < Tarnel::MAX_ENGINE_FXTABLE_OBJECTS))
        ::assertionFailed("Assert: 'p < MAX_FXTABLE_OBJECTS' is FALSE", __LINE__, __FILE__);
    return m_fxTables[p].get();
}
