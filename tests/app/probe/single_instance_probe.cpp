// A stand-in for the viewer in the single-instance tests: takes the instance
// lock under the key given on the command line and reports on stdout what
// happens ("primary", "secondary", "activated", "failed").
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    m27::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    const auto say = [](const char* what) {
        std::printf("%s\n", what);
        std::fflush(stdout);
    };
    switch (instance.start()) {
    case m27::SingleInstance::Role::Secondary:
        say("secondary");
        return 0;
    case m27::SingleInstance::Role::Failed:
        say("failed");
        return 1;
    case m27::SingleInstance::Role::Primary:
        say("primary");
        break;
    }
    QObject::connect(&instance, &m27::SingleInstance::activationRequested, &app, [&] {
        say("activated");
        app.quit();
    });
    QTimer::singleShot(20000, &app, &QCoreApplication::quit); // never outlive the test
    return app.exec();
}
