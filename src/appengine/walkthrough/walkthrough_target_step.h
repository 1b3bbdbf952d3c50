#pragma once

// A walkthrough step that points at one widget it was given and is told by
// its maker what completes or cancels it: the maker connects the services'
// signals to `complete` and `cancel` and may set an event hook. A step whose
// widget was not found logs it and cancels once the event loop is back,
// so that a walkthrough never waits on something the user cannot see.

#include "appengine/walkthrough/walkthrough_step.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

class WalkthroughTargetStep : public WalkthroughStep
{
    Q_OBJECT

public:
    struct Texts
    {
        // The translation context and the untranslated texts.
        const char* context = "";
        const char* text = "";
        const char* description = nullptr;
        std::uint16_t bubbleAnchor = 0;
        std::uint16_t targetAnchor = 0;
    };
    using Hook = std::function<bool(QObject* watched, QEvent* event)>;

    WalkthroughTargetStep(const Texts& texts, QWidget* target);
    static std::unique_ptr<WalkthroughTargetStep> create(const Texts& texts, QWidget* target)
    {
        return std::make_unique<WalkthroughTargetStep>(texts, target);
    }
    ~WalkthroughTargetStep() override;

    QWidget* widget() const override { return m_target.data(); }
    QRect highlightRect() const override { return m_highlight; }
    QString text() const override;
    QString description() const override;
    std::uint16_t bubbleAnchor() const override { return m_texts.bubbleAnchor; }
    std::uint16_t targetAnchor() const override { return m_texts.targetAnchor; }
    bool eventHook(QObject* watched, QEvent* event) override;

    void setHighlight(const QRect& area) { m_highlight = area; }
    void setTarget(QWidget* target) { m_target = target; }
    void setHook(Hook hook) { m_hook = std::move(hook); }
    // A hook that completes (or cancels) the step when the widget receives
    // an event of that type while the condition (if any) holds; it never
    // swallows the event.
    enum class Outcome { Complete, Cancel };
    void endOnEvent(QWidget* watched, int eventType, Outcome outcome, std::function<bool()> condition = {});
    // The description's %1, asked for each time it is shown.
    void setDescriptionArgument(std::function<QString()> argument) { m_argument = std::move(argument); }
    // Keeps a watcher for as long as the step lives.
    void keep(std::unique_ptr<QObject> watcher);

    void complete() { emit completed(); }
    void cancel() { emit cancelled(); }

private:
    Texts m_texts;
    QPointer<QWidget> m_target;
    QRect m_highlight;
    Hook m_hook;
    std::function<QString()> m_argument;
    std::vector<std::unique_ptr<QObject>> m_kept;
};
