#pragma once

namespace m27 {

// Runs the viewer: one instance per user, the windows created in order, the
// message loop. Returns the process exit code.
int runApplication(int argc, char** argv);

} // namespace m27
