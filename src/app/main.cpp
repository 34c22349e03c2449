#include "net/curl_ftp_session.h"
#include "qt/display_check.h"
#include "qt/guarded_call.h"
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
    if (const velk::Status display = velk::displayAvailable(); !display.ok()) {
        std::cerr << display.error << "\n";
        return 1;
    }
    QApplication qtApp(argc, argv);
    // No display name: Qt would add " — VELK" to a caption that already begins with VELK.
    QApplication::setOrganizationName("VELK");
    QApplication::setApplicationName("VELK");

    velk::QtServices services;
    velk::Application app(services, QDir::currentPath().toStdString());
    app.setFtpSessions(velk::openCurlFtpSession);
    velk::TMainForm window(app);
    services.setWindow(&window);
    services.setApplication(&app);
    app.startUp();
    window.showAsLeft();
    // `velk FILE` (and a file opened from the desktop) opens that tournament, unless a
    // recovery copy of the last run was restored instead.
    const QStringList arguments = QCoreApplication::arguments();
    const std::string file = arguments.size() > 1 ? QFile::encodeName(arguments.at(1)).toStdString()
                                                  : std::string();
    QTimer::singleShot(0, &window, [&app, &window, file] {
        velk::runGuarded(&window, [&] {
            if (!app.offerRecovery() && !file.empty()) app.openAtStart(file);
        });
        window.refreshCommandStates();
    });
    return QApplication::exec();
}
