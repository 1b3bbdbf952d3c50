#pragma once

// The configuration of the Korv partner integration of the open project; empty
// without one.

#include <QObject>

class KorvConfigurationManager : public QObject
{
    Q_OBJECT

public:
    explicit KorvConfigurationManager(QObject* parent = nullptr);
    ~KorvConfigurationManager() override;
};
