#pragma once

// What the DALI discovery helper needs of the one DALI bus it works on: the
// controller that carries it and whether it can be used now, the long
// operations (finding, addressing, readdressing, clash resolution) run as
// blocking calls that report through a progress handler, the ballasts found
// and the highlighting of single ballasts. Short addresses are 0 to 63.

#include "dali/dali_discovery_report.h"

#include <QObject>
#include <QString>

#include <bitset>
#include <cstdint>

class ChannelHighlightBuffer;
class DaliBallastHighlighter;
class DaliBallastModel;
class NodeWatcher;
class ProgressHandler;

class AbstractDaliDiscoveryDeviceInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Chooses the DALI interface (one bus) worked on.
    virtual void setInterface(std::int64_t interfaceId) = 0;
    virtual NodeWatcher& nodeWatcher() = 0;
    // The bus, as progress and page texts name it: a unit's port by the
    // name the patch gives it, the controller's own bus by the controller.
    virtual QString deviceName() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual bool isDeviceReady() const = 0;
    // The DALI controller's online state (DaliController::OnlineState).
    virtual int onlineState() const = 0;
    virtual void discover(ProgressHandler& handler) = 0;
    virtual void readdress(int from, int to) = 0;
    virtual void resolveClash(int address, ProgressHandler& handler) = 0;
    virtual void addressBallasts(ProgressHandler& handler) = 0;
    virtual void readdressAll(ProgressHandler& handler) = 0;
    // The short addresses that addressing ballasts and resolving a clash
    // leave free from now on: those of fixtures whose ballasts did not
    // answer, kept for them. Readdressing all numbers every ballast anew and
    // keeps none.
    virtual void setKeptAddresses(const std::bitset<64>& kept) = 0;
    // Null while no interface is chosen.
    virtual DaliBallastModel* ballastModel() const = 0;
    virtual ChannelHighlightBuffer& highlightBuffer() = 0;
    virtual DaliBallastHighlighter& highlighter() = 0;
    // The last discovery's or addressing run's result in words (counts,
    // addresses given and left out, where it stopped); empty before any.
    virtual QString resultText() const = 0;
    // How many ballasts the bus holds, as the last whole discovery counted
    // them (at least two for each short address answered twice); -1 when no
    // discovery of this bus finished.
    virtual int gearCount() const = 0;
    // The count is a minimum: two or more ballasts answered at one short
    // address, and how many share it is not known.
    virtual bool isGearCountAMinimum() const = 0;
    // How many ballasts answer without a short address, as the last whole
    // discovery counted them or the last addressing run left them; -1 when
    // not known.
    virtual int unaddressedCount() const = 0;
    // The result shown is not the bus as it is: the discovery or addressing
    // run behind it stopped before its end (the controller was lost, or
    // stopped answering).
    virtual bool isResultStale() const = 0;
    // The last addressing run: which ballast got which short address and,
    // when every ballast was readdressed, which address each held before.
    virtual const Dali::AddressingReport& addressingReport() const = 0;

signals:
    void deviceReadyChanged(bool deviceReady);
    void resultChanged();
    // A readdressing of all ended (also early): `addressingReport` says
    // which old short address each new one replaced.
    void readdressedAll();
};
