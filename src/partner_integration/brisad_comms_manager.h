#pragma once

// The connection to Brisad partner processors through the controller's
// proxy, and the processors it currently reports.

#include "partner_integration/korv_processor.h"

#include <QObject>

class BrisadCommsManager : public QObject
{
    Q_OBJECT

public:
    explicit BrisadCommsManager(QObject* parent = nullptr);
    ~BrisadCommsManager() override;

    // Empty while no proxy reports any.
    const Korv::ProcessorMap& processors() const { return m_processors; }
    // The list the proxy reports now; announced to the listeners.
    void setProcessors(const Korv::ProcessorMap& processors);

signals:
    void processorsChanged(const Korv::ProcessorMap& processors);

private:
    Korv::ProcessorMap m_processors;
};
