/*
 * Turns command-line arguments into sample options, runs the generator once and reports the
 * result. Parsing stops at the first bad argument, so nothing is generated from a partly valid
 * command line. Exit code 2 means bad usage, 1 a failed generation and 0 success; errors go to
 * stderr, progress and totals to stdout.
 */
#include "sample/sample_generator.h"
#include "tool_commands.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace m27::tool {

int sampleCommand(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    sample::SampleOptions options;
    options.size = sample::SampleSize::Region;
    bool haveOut = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A value option placed last matches no branch below and ends in the usage error, which
        // keeps args[++i] in range.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--size") && hasValue) {
            const QString v = args[++i];
            if (v == QLatin1String("tiny"))
                options.size = sample::SampleSize::Tiny;
            else if (v == QLatin1String("region"))
                options.size = sample::SampleSize::Region;
            else if (v == QLatin1String("national"))
                options.size = sample::SampleSize::National;
            else {
                err << "m27tool sample: unknown size " << v << "\n";
                return 2;
            }
        } else if (a == QLatin1String("--seed") && hasValue) {
            bool ok = false;
            // The whole string must parse: 12x clears ok, and so does a number too large for 64
            // bits.
            options.seed = args[++i].toULongLong(&ok);
            if (!ok) {
                err << "m27tool sample: the seed must be a whole number\n";
                return 2;
            }
        } else if (a == QLatin1String("--force")) {
            options.force = true;
        } else if (a == QLatin1String("--out") && hasValue) {
            options.outDir = args[++i];
            haveOut = true;
        } else {
            err << "usage: m27tool sample --size tiny|region|national [--seed N] [--force] --out "
                   "DIR\n";
            return 2;
        }
    }
    // An explicit but empty --out value is refused too.
    if (!haveOut || options.outDir.isEmpty()) {
        err << "usage: m27tool sample --size tiny|region|national [--seed N] [--force] --out DIR\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const sample::SampleResult r = sample::generateSample(options, [&out](const QString& line) {
        out << "sample: " << line << "\n";
        // Flushing per line shows progress while generation is still running.
        out.flush();
    });
    if (!r.ok) {
        err << "m27tool sample: " << r.error << "\n";
        return 1;
    }
    // Dividing by 1000.0 keeps the fraction, so 1500 ms prints as 1.5 s.
    out << "sample: " << r.meshes << " meshes, " << r.links << " links, " << r.sections
        << " sections, " << r.units << " survey units in " << timer.elapsed() / 1000.0 << " s\n";
    return 0;
}

} // namespace m27::tool
