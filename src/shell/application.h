// The running program without its windows: the one tournament, its document state and the
// commands that act on them. The desktop program and the tests drive it the same way.
#pragma once

#include "model/tournament.h"
#include "shell/services.h"

#include <string>

namespace velk {

inline constexpr const char* kProgramName = "VELK";
inline constexpr const char* kProgramVersion = "VELK 4.0 Beta";
inline constexpr const char* kProgramFullName = "Quelmar's Quiz Bowl Statistics";
inline constexpr const char* kHelpFileName = "VELKHELP.HLP";
inline constexpr const char* kUnsavedDataLine = "You have unsaved data that may be lost.";

class Application {
public:
    // launchDirectory: the working directory when the program started; the help file is
    // looked for there for the whole run.
    Application(Services& services, std::string launchDirectory);

    Tournament& tournament() { return m_tournament; }
    const Tournament& tournament() const { return m_tournament; }
    const std::string& caption() const { return m_caption; }
    const std::string& helpFilePath() const { return m_helpFilePath; }

    // Puts the tournament in its start state and the caption to "VELK".
    void startUp();

    // Asked before the program ends: the confirmation, with the unsaved-data line when the
    // number of games differs from the number at the last save or load. True to end.
    bool confirmClose();

    void setCaption(std::string caption);

private:
    Services& m_services;
    Tournament m_tournament;
    std::string m_caption;
    std::string m_helpFilePath;
};

} // namespace velk
