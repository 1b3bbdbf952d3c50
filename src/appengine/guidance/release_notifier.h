#pragma once

// What the news of newer releases reads of the monitor that found them: the
// running version, the releases on offer and the texts that name them. The
// notice asks each time it is shown, so it follows the monitor's language
// and its latest feed.

#include "pellin_core/software_version.h"

#include <QList>
#include <QString>

class ReleaseNotifier
{
public:
    virtual ~ReleaseNotifier() = default;

    virtual const SoftwareVersion& runningVersion() const = 0;
    // Newest first, at most three.
    virtual const QList<SoftwareVersion>& availableReleases() const = 0;
    virtual QString releaseTitle() const = 0;
    virtual QString releaseVersionsText() const = 0;
};
