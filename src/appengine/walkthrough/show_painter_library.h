#pragma once

// The step that asks for one library of the painter panel: it shows the
// panel's painter buttons, points at the button of the library and completes
// when the library shows. Closing the panel before anything was chosen in
// the library ends the walkthrough.

#include "appengine/walkthrough/walkthrough_target_step.h"

#include <QPointer>

#include <functional>

class ShowPainterLibrary : public WalkthroughTargetStep
{
    Q_OBJECT

public:
    // nothingChosen: whether the library's painter has nothing to place yet.
    ShowPainterLibrary(const Texts& texts, QWidget* window, const char* buttonName, const char* libraryName,
                       std::function<bool()> nothingChosen);
    ~ShowPainterLibrary() override;

    bool eventHook(QObject* watched, QEvent* event) override;

protected:
    virtual void painterPanelHidden();

private:
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_library;
    std::function<bool()> m_nothingChosen;
};
