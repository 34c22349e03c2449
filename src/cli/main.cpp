/*
 * Passes the arguments after the program's name to velk-cli's runner, with standard output as a
 * descriptor.
 */
#include "cli/cli_output.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv) {
    return velk::runCliOnDescriptor(std::vector<std::string>(argv + 1, argv + argc),
                                    STDOUT_FILENO, std::cerr);
}
