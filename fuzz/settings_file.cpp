// The settings file: read at start and at the first initialisation, then
// saved back over a copy of itself. Whatever the file holds, the values read
// from the saved file are the values that were saved.
#include "core/settings_io.h"
#include "core/user_message.h"
#include "fuzz_support.h"

#include <QSize>
#include <cstdio>
#include <utility>

using namespace m27;

namespace {

const QSize kScreen(1920, 1080);
// A save that had to write a character as "?" says so; the value read back
// then differs by design.
bool messageShown = false;

void loadAll(AppSettings& settings) {
    loadStartSettings(settings, kScreen);
    loadSettings(settings, kScreen);
}

// The first record that saveWindowSettings and saveDisplaySettings write
// and that reads back differently; null when all read back the same.
const char* differentRecord(const AppSettings& a, const AppSettings& b) {
    const std::pair<const char*, bool> same[] = {
        {"main window", a.mainWindow == b.mainWindow},
        {"check boxes", a.checkBoxes == b.checkBoxes},
        {"section list", a.sectionList == b.sectionList},
        {"section detail", a.sectionDetail == b.sectionDetail},
        {"multiple selection", a.multiSelection == b.multiSelection},
        {"rank", a.rank == b.rank},
        {"data labels", a.dataLabels == b.dataLabels},
        {"area map", a.areaMap == b.areaMap},
        {"route list", a.routeList == b.routeList},
        {"polygon rank", a.polygonRank == b.polygonRank},
        {"link info", a.linkInfo == b.linkInfo},
        {"link rank", a.linkRank == b.linkRank},
        {"correspondence table", a.correspondenceTable == b.correspondenceTable},
        {"display", a.display == b.display},
    };
    for (const auto& [name, equal] : same) {
        if (!equal)
            return name;
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::start(argc, argv);
    setUserMessageHandler([](MessageKind, const QString&) {
        messageShown = true;
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString input = fuzz::scratchPath(QStringLiteral("MIRELO27.ini"));
    static const QString saved = fuzz::scratchPath(QStringLiteral("saved.ini"));
    const QByteArray bytes = fuzz::inputBytes(data, size);
    fuzz::writeFile(input, bytes);

    AppSettings settings;
    settings.path = input;
    loadAll(settings);

    // A save merges into the file it finds, so the copy carries every damaged
    // line of the input through the writer as well.
    fuzz::writeFile(saved, bytes);
    settings.path = saved;
    messageShown = false;
    if (!saveWindowSettings(settings) || !saveDisplaySettings(settings))
        fuzz::fail("a settings file in the scratch folder could not be saved");

    if (messageShown)
        return 0;
    AppSettings again;
    again.path = saved;
    loadAll(again);
    if (const char* record = differentRecord(settings, again)) {
        std::fprintf(stderr, "fuzz: %s\n", record);
        fuzz::fail("saved settings read back differently");
    }
    return 0;
}
