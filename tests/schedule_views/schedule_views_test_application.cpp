#include "support/test_application.h"

#include <QApplication>
#include <QFont>
#include <QLocale>

// The views are widgets; their headers measure text in the pinned font, and
// weeks start on Monday whatever the machine's locale.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    return app;
}
