#pragma once

#include <QStringList>

// The subcommands of m27tool. Each takes the arguments after its name and
// returns the process exit code.
namespace m27::tool {

int sampleCommand(const QStringList& args);
int renderCommand(const QStringList& args);
int importCommand(const QStringList& args);
int exportCommand(const QStringList& args);
int polygonCommand(const QStringList& args);
int printCommand(const QStringList& args);

} // namespace m27::tool
