/*
 * Starts the viewer in a fixed order: the font alias file, the QApplication with its translations,
 * the single-instance check, then the state and the main window. The alias file has to come first,
 * because it works through the environment that Qt's font system reads.
 */
#include "app/application.h"

#include "app/font_aliases.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/single_instance.h"
#include "app/viewer_state.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <cstdio>

namespace m27 {

namespace {

QString programFolderOf(const char* argv0) {
    // QCoreApplication is not there yet; /proc knows the executable's path.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // Without a readable /proc the canonical path is empty, and argv[0] is resolved against the
    // current folder instead.
    if (!self.isEmpty())
        return QFileInfo(self).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

void loadJapaneseTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

} // namespace

int runApplication(int argc, char** argv) {
    useFontAliases(QDir(programFolderOf(argv[0])).filePath(QStringLiteral("fonts.conf")));
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(M27_VERSION));
    loadJapaneseTranslations(app);

    SingleInstance instance;
    switch (instance.start()) {
    case SingleInstance::Role::Secondary:
        return 0;
    case SingleInstance::Role::Failed:
        std::fprintf(stderr, "MIRELO27: another instance is running but does not answer\n");
        return 1;
    case SingleInstance::Role::Primary:
        break;
    }

    // Locals are destroyed in reverse order, so the window goes before the state it refers to.
    ViewerState state;
    MainWindow mainWindow(state);
    // The guard turns null when the window is destroyed, so a late message gets no parent rather
    // than a dangling one.
    QPointer<MainWindow> windowGuard(&mainWindow);
    installMessageBoxes([windowGuard]() -> QWidget* { return windowGuard.data(); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow,
                     &MainWindow::activateFromOtherInstance);

    mainWindow.show();
    if (!mainWindow.start())
        return 1; // the checks or the failure screen have said why
    return app.exec();
}

} // namespace m27
