#pragma once

// Why the controller assignment helper refuses the chosen controller, in the
// user's words: the check that failed with what the controller reports
// against it (its address and this computer's, its firmware and this
// program's, its capacity and the patch), and the way out the helper offers
// in place (prepare it, change its network settings, reload its firmware,
// choose what to unpatch, find it again by its address); none where the user
// can only choose another controller.

#include "helpers/assign_controller/assign_controller_helper_model.h"

#include <QCoreApplication>
#include <QList>
#include <QNetworkAddressEntry>
#include <QString>

class AssignmentRefusalText
{
    Q_DECLARE_TR_FUNCTIONS(AssignmentRefusalText)

public:
    enum class WayOut {
        None,
        PrepareController,
        ChangeNetworkSettings,
        ReloadFirmware,
        ChooseUnpatch,
        FindByAddress,
    };

    // The refusal of the model's chosen controller, with this computer's
    // interface addresses for the network check.
    AssignmentRefusalText(const AssignControllerHelperModel& model, const QList<QNetworkAddressEntry>& hostAddresses);

    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }
    WayOut wayOut() const { return m_wayOut; }
    // The way out's button text; empty without one.
    QString wayOutText() const;

    // "10.0.0.5/24, 192.168.1.2/24", or words for none.
    static QString addressesText(const QList<QNetworkAddressEntry>& addresses);
    // The kinds of output the project's patch for its controller uses
    // ("DMX, Art-Net"); empty without patch.
    static QString outputKindsText();

private:
    void describe(const AssignControllerHelperModel& model, const QList<QNetworkAddressEntry>& hostAddresses);
    void describeCapacity(const AssignControllerHelperModel& model);

    QString m_title;
    QString m_text;
    WayOut m_wayOut = WayOut::None;
};
