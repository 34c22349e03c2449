#include "net/curl_ftp_session.h"
#include "qt/display_check.h"
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
    if (const auto message = velk::missingDisplayMessage()) {
        std::cerr << *message << "\n";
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
    window.showMaximized();
    QTimer::singleShot(0, &window, [&app] { app.offerRecovery(); });
    return QApplication::exec();
}
