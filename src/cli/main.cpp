/*
 * Prepares the standard streams first, then returns the command's result as exit code.
 */
#include "cli/cli_output.h"
#include "cli/cli_system.h"

#include <iostream>

int main(int argc, char** argv) {
    const int out = velk::prepareStandardStreams();
    return velk::runCliOnDescriptor(velk::programArguments(argc, argv), out, std::cerr);
}
