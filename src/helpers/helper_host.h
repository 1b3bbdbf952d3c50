#pragma once

// What a helper page asks of the helper that shows it: the widget it is made
// in, whether it is the page shown, going on as Finish or Next would, and the
// helper's message overlays. HelperWidget is the one host; a page knows it
// only through this, so the page's code stays below the helper's.

#include "helpers/helper_choice.h"

#include <QList>
#include <QString>
#include <QVariant>

class FutureVariant;
class HelperPage;
class QWidget;

class HelperHost
{
public:
    HelperHost() = default;
    HelperHost(const HelperHost&) = delete;
    HelperHost& operator=(const HelperHost&) = delete;
    HelperHost(HelperHost&&) = delete;
    HelperHost& operator=(HelperHost&&) = delete;

    // The widget the pages are made in; while it lives, so does the host.
    virtual QWidget& hostWidget() = 0;
    virtual HelperPage* getCurrentPage() const = 0;
    virtual void accept() = 0;
    virtual void next() = 0;

    virtual QVariant showMessage(const QString& title, const QString& text, const QList<HelperChoice>& choices) = 0;
    virtual void showNotice(const QString& title, const QString& text, const QString& buttonText) = 0;
    // Owned by the caller.
    virtual FutureVariant* showMessageAsync(const QString& title, const QString& text, const QString& buttonText) = 0;
    virtual bool confirmDiscardChanges() = 0;

protected:
    ~HelperHost() = default;
};
