/*
 * Passes the command line to runOrlendo and returns its exit code.
 */
#include "app/Startup.h"

int main(int argc, char** argv) {
    return orlendo::runOrlendo(argc, argv);
}
