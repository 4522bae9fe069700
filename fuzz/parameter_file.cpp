// The parameter file: read, laid out as the section list's columns, saved and
// read again. A file saved from what was read reads back as the same table.
#include "core/parameter_file.h"

#include "fuzz_support.h"

using namespace m27;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString input = fuzz::scratchPath(QStringLiteral("MIRELO27_P1.dat"));
    static const QString saved = fuzz::scratchPath(QStringLiteral("saved_P1.dat"));
    fuzz::writeFile(input, fuzz::inputBytes(data, size));

    ParameterTable table;
    const ParameterLoadResult read = loadParameterFile(table, input);
    if (!read.ok)
        fuzz::fail("the parameter file in the scratch folder could not be read");
    if (table.count() > ParameterTable::kCapacity)
        fuzz::fail("more rows than the table has room for");
    // One column for the section number and one per row that sets a column
    // from 1 to 20 (several rows may set the same one).
    qsizetype shown = 0;
    for (const ParameterRow& row : table.rows)
        shown += row.sectionListColumn >= 1 && row.sectionListColumn <= 20;
    if (sectionListColumns(table).size() != 1 + shown)
        fuzz::fail("the section list does not have a column per row that sets one");

    // A text with a character code page 932 lacks is not saved; that is the
    // writer's message, not a fault.
    if (!saveParameterFile(table, saved))
        return 0;
    ParameterTable first;
    ParameterTable second;
    if (!loadParameterFile(first, saved).ok || !saveParameterFile(first, saved) ||
        !loadParameterFile(second, saved).ok)
        fuzz::fail("a saved parameter file could not be read or saved again");
    if (!(first == second))
        fuzz::fail("a saved parameter file changed when saved again");
    return 0;
}
