#pragma once

// The connection to Brisad partner processors, made when a processor is
// paired.

#include <QObject>

class BrisadCommsManager : public QObject
{
    Q_OBJECT

public:
    explicit BrisadCommsManager(QObject* parent = nullptr);
    ~BrisadCommsManager() override;
};
