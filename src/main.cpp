/*
 * Hands the command line to runApplication() and returns its result as the exit code.
 */
#include "app/application.h"

int main(int argc, char** argv) {
    return m27::runApplication(argc, argv);
}
