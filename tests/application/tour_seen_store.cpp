#include "application/tour_seen_store.h"

#include "appengine/walkthrough/program_walkthroughs.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"

void AppTest::storeStartingSettings()
{
    VersionedSettings settings(SoftwareVersion::program());
    markWalkthroughSeen(settings, ProgramWalkthroughs::guiTour());
    // The test that starts the refresh names its loopback service itself.
    settings.setValue(QStringLiteral("Network/FixtureLibrary"), QString());
    settings.sync();
}
