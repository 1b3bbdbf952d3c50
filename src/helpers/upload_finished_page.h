#pragma once

// The closing step of an upload: "Upload Succeeded" with the helper's
// success text, or "Upload Failed" with the reason and a "Retry" button that
// is enabled only while the device can be reached.

#include "helpers/helper_page.h"

#include <QString>

class NodeWatcher;
class VeskoHeaderLabel;

class UploadFinishedPage : public HelperPage
{
    Q_OBJECT

public:
    UploadFinishedPage(HelperWidget& helper, NodeWatcher& watcher);

    void retranslate() override;
    bool isComplete() const override;

    void setResult(int result);
    // A failure's own reason, shown in place of the result code's; empty: the
    // code's text.
    void setResult(int result, const QString& failureText);
    int result() const { return m_result; }
    // The subtitle shown on success; empty here.
    virtual QString successText() const { return {}; }
    void updateSuccessText();

    VeskoHeaderLabel* header() const { return m_header; }

    // What an upload to the watched node that ended with result shows: the
    // result's heading ("The upload timed out." ...) and then its cause in
    // words with what to do; empty for success. An upload whose session was
    // lost in the middle says it was cut, and that the node kept what it ran.
    static QString failureText(int result, const NodeWatcher& watcher);
    static QString lostAfterTimeOutText(const NodeWatcher& watcher);
    static QString stalledText(const NodeWatcher& watcher);
    // A time-out whose session was then lost, the device connected again since.
    static QString backAfterTimeOutText(const NodeWatcher& watcher);
    // The heading alone; empty for success and the device's own refusals.
    static QString failureHeading(int result);
    // The heading, then the cause when there is one.
    static QString withHeading(int result, const QString& cause);

private:
    bool hasSession() const;
    void updateTexts();

    NodeWatcher& m_watcher;
    VeskoHeaderLabel* m_header;
    int m_result = 3;
    QString m_failureText;
    // The device's session was up when the result came.
    bool m_sessionAtResult = false;
    // The session was lost after the result: a stall it reported is over.
    bool m_lostSinceResult = false;
};
