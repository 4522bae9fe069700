#include "app/application.h"

#include "app/font_aliases.h"
#include "app/message_boxes.h"
#include "app/single_instance.h"
#include "app/tfm_map.h"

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

    MainWindowStart start;
    start.titles.title = QStringLiteral("全国道路・街路交通情勢調査　一般交通量調査　閲覧システム");
    start.titles.line1 = QStringLiteral("平成27年度　全国道路・街路交通情勢調査");
    start.titles.line2 = QStringLiteral("一般交通量調査");

    TFM_MAP mainWindow(start);
    QPointer<TFM_MAP> windowGuard(&mainWindow);
    installMessageBoxes([windowGuard]() -> QWidget* { return windowGuard.data(); });
    QApplication::setApplicationDisplayName(mainWindow.VIEW_TITLE);
    QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow,
                     &TFM_MAP::activateFromOtherInstance);

    mainWindow.resize(1024, 768);
    mainWindow.DB_OPEN_STATUS = true;
    mainWindow.FILE_EXISTS_STATUS = true;
    mainWindow.show();
    mainWindow.drawStartScreen();
    mainWindow.startStartupTimer();
    return app.exec();
}

} // namespace m27
