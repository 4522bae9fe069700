/*
 * Looks up the first command-line word in one table, runs the matching function and returns its
 * result as the exit code. The usage text is built from the same table, so a new row is both
 * callable and listed. A missing or unknown command prints that text to stderr and returns 2.
 */
#include "tool_commands.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <cstring>

namespace {

// `run` gets the arguments after the command name, and what it returns becomes the exit code.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& args);
};

// Further subcommands join this table.
const Command kCommands[] = {
    {"sample", "sample --size tiny|region|national [--seed N] [--force] --out DIR",
     &m27::tool::sampleCommand},
    {"render", "render --root DIR --center MESH|X,Y --scale S --size WxH [options] --out PNG",
     &m27::tool::renderCommand},
    {"import", "import --data DIR --table NAME [--append] FILE.csv", &m27::tool::importCommand},
    {"export",
     "export --root DIR --layout 0|1|2 [--pref N[-M]] [--kind K[-L]] [--route R[-S]] "
     "[--hours 0|1|2] [--user-items] --out FILE.csv",
     &m27::tool::exportCommand},
    {"polygons",
     "polygons --root DIR --import FILE.shp|.geojson|.gpkg [--world|--tokyo] "
     "[--name-field NAME] [--fill R,G,B] [--outline R,G,B] [--transparency P] [--width W]",
     &m27::tool::polygonCommand},
    {"print",
     "print --root DIR --center MESH|X,Y --scale S [--title TEXT] [--rank ITEM] [--paper A4|A3] "
     "[--dpi N] [--base] [--labels] [--ends] [--groups 12345] [--tiles [URL]] --out FILE.pdf",
     &m27::tool::printCommand},
};

int usage() {
    QTextStream err(stderr);
    err << "usage: m27tool <command> [arguments]\n";
    for (const Command& c : kCommands)
        err << "  m27tool " << c.summary << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The headless render measures text: a GUI application on the offscreen
    // platform unless another is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before a command runs, since render and print refuse to work without it.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // Drops the program path; takeFirst then removes the command, so `m27tool import --data D`
    // passes on `--data` and `D`.
    args.removeFirst();
    if (args.isEmpty())
        return usage();
    const QString name = args.takeFirst();
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name))
            return c.run(args);
    }
    return usage();
}
