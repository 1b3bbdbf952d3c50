#pragma once

// The log step: a title naming the controller and the state of its log, a
// tool bar with the clear action, and the log itself in a read-only text
// view; tool bar and view show only while the log holds text. Streaming
// runs while the page is shown.

#include "helpers/helper_page.h"

class ControllerLogViewerHelperModel;
class QPlainTextEdit;
class QToolBar;
class VeskoTitleLabel;

class ControllerLogViewerPage : public HelperPage
{
    Q_OBJECT

public:
    ControllerLogViewerPage(HelperWidget& helper, ControllerLogViewerHelperModel& model);

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    QString titleText() const;
    // The connection lost while the log is shown: the lines stay, and the
    // title says that the page waits for the controller.
    void setWaiting(bool waiting);
    bool isWaiting() const { return m_waiting; }
    // Lets go of the model's document, which goes before the page.
    void detachDocument();
    VeskoTitleLabel* titleLabel() const { return m_title; }
    QToolBar* toolBar() const { return m_toolBar; }
    QPlainTextEdit* textView() const { return m_view; }

private:
    void refresh();

    ControllerLogViewerHelperModel& m_model;
    VeskoTitleLabel* m_title;
    QToolBar* m_toolBar;
    QPlainTextEdit* m_view;
    bool m_waiting = false;
};
