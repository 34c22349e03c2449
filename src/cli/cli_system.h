// What velk-cli asks of the system besides files, one implementation a system
// (cli_system_posix.cpp, cli_system_windows.cpp): its arguments, its standard output and
// error, and the terminal it may ask a password on.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velk {

// The program's arguments after its name, as UTF-8 (on Windows read as the UTF-16 the system
// was given, whatever the console's code page).
std::vector<std::string> programArguments(int argc, char** argv);

// Readies standard output and standard error for VELK's bytes, which pass unchanged (no line
// ends made "\r\n", and UTF-8 on a Windows console); the descriptor of standard output.
int prepareStandardStreams();

// Whether standard input is a terminal that a person types at.
bool onTerminal();

// Asks on the terminal with echo off and reads one line; nothing at end of input or without
// a terminal. The echo comes back however the prompt ends: a signal that ends or stops the
// program (Ctrl+C, Ctrl+Z, a hang-up) is held until the terminal is restored, then raised
// again with its own handling.
std::optional<std::string> promptWithoutEcho(const std::string& prompt);

} // namespace velk
