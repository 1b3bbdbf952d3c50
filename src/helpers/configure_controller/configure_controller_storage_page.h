#pragma once

// The controller's internal storage: its state (missing, read-only, corrupt
// with advice) and capacity, and formatting it. Formatting is asked once more
// before it is sent; only when the controller answers that it took the
// request does the page emit formatStarted (the helper then waits for the
// reboot), and a refusal or no answer is said on the page.

#include "helpers/helper_page.h"

class CardButton;
class ConfigureControllerHelperModel;
class InformationPopupButton;
class QLabel;
class VeskoTitleLabel;

class ConfigureControllerStoragePage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureControllerStoragePage(HelperWidget& helper, ConfigureControllerHelperModel& model);

    void retranslate() override;

    QLabel* statusLabel() const { return m_status; }
    QWidget* statusRow() const { return m_statusRow; }
    InformationPopupButton* informationButton() const { return m_information; }
    QLabel* capacityLabel() const { return m_capacity; }
    CardButton* formatCard() const { return m_format; }
    QLabel* errorLabel() const { return m_error; }
    bool isFormatting() const { return m_formatting; }

    // The Format card: asks, then sends.
    void format();

signals:
    void formatStarted();

private:
    void refresh();

    ConfigureControllerHelperModel& m_model;
    VeskoTitleLabel* m_title;
    QWidget* m_statusRow;
    QLabel* m_status;
    InformationPopupButton* m_information;
    QLabel* m_capacity;
    CardButton* m_format;
    QLabel* m_error;
    bool m_formatting = false;
};
