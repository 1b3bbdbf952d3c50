#include "application/tour_seen_store.h"

#include "appengine/walkthrough/program_walkthroughs.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"

void AppTest::storeTourAsSeen()
{
    VersionedSettings walkthroughs(SoftwareVersion::program());
    markWalkthroughSeen(walkthroughs, ProgramWalkthroughs::guiTour());
    walkthroughs.sync();
}
