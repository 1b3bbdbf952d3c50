#pragma once

// The first page of the helpers that make the project's controller usable
// for live output or highlighting: says in one line what keeps the controller
// from being used (not assigned, offline, reached only through the cloud,
// back at its address and still to name itself, uninitialised, on another
// network or firmware, running no or another project). Complete once the controller runs this project on the local
// network; the helper then moves on by itself.

#include "helpers/helper_page.h"

#include <QString>

class NodeWatcher;
class VeskoHeaderLabel;

class EnableLiveOutputStartPage : public HelperPage
{
    Q_OBJECT

public:
    // The watcher belongs to the helper.
    EnableLiveOutputStartPage(HelperWidget& helper, NodeWatcher& watcher);

    // The two texts that name the output the helper enables.
    void setTexts(const QString& unavailableTitle, const QString& cloudSubtitle);
    void retranslate() override;
    bool isComplete() const override;
    // Brings the header up to date with the watched controller.
    void updateStatus();

    VeskoHeaderLabel* header() const { return m_header; }

private:
    QString reason() const;

    NodeWatcher& m_watcher;
    VeskoHeaderLabel* m_header;
    QString m_unavailableTitle;
    QString m_cloudSubtitle;
};
