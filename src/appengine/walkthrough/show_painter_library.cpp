/*
 * Completes the step when the library widget shows, and cancels if the painter panel hides while
 * nothingChosen returns true; both events come in through eventHook().
 */
#include "appengine/walkthrough/show_painter_library.h"

#include "appengine/walkthrough/walkthrough_lookup.h"
#include "widgets/painter_widget.h"

#include <QEvent>

namespace {

QWidget* homeButton(PainterWidget* panel, const char* buttonName)
{
    if (panel)
        panel->showPage(PainterWidget::ButtonsPage);
    return WalkthroughLookup::named<QWidget>(panel, buttonName);
}

} // namespace

// The base is built before any member, so its argument looks the panel up itself rather than use
// m_panel. m_library does read m_panel, which works because the header declares m_panel first.
ShowPainterLibrary::ShowPainterLibrary(const Texts& texts, QWidget* window, const char* buttonName,
                                       const char* libraryName, std::function<bool()> nothingChosen)
    : WalkthroughTargetStep(texts, homeButton(WalkthroughLookup::first<PainterWidget>(window), buttonName))
    , m_panel(WalkthroughLookup::first<PainterWidget>(window))
    , m_library(WalkthroughLookup::named<QWidget>(m_panel.data(), libraryName))
    , m_nothingChosen(std::move(nothingChosen))
{
}

ShowPainterLibrary::~ShowPainterLibrary() = default;

bool ShowPainterLibrary::eventHook(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && m_library && watched == m_library.data())
        complete();
    else if (event->type() == QEvent::Hide && m_panel && watched == m_panel.data())
        painterPanelHidden();
    return false;
}

// An empty nothingChosen counts as something chosen, so hiding the panel then does not cancel.
void ShowPainterLibrary::painterPanelHidden()
{
    if (m_nothingChosen && m_nothingChosen())
        cancel();
}
