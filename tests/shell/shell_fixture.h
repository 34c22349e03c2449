// The application with scripted services, a scratch folder that is also the working
// directory (where the auto-save lands), and a small tournament with teams and games.
#pragma once

#include "../reports/report_test_support.h"
#include "../ui/scripted_services.h"
#include "shell/application.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velk::testing {

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() : m_previousDirectory(std::filesystem::current_path()) {
        std::filesystem::current_path(folder.path());
        services.dataPath = folder / "data";
        app.startUp();
        services.captions.clear();
        services.calls.clear(); // the auto-save timer that startUp starts
    }
    ~ShellTest() override { std::filesystem::current_path(m_previousDirectory); }

    // Six teams and twelve games, all saved; no divisions, no style sheet.
    void loadSample() {
        Tournament& t = app.tournament();
        t = makeSyntheticTournament({6, 12, 4, kBonusAutomatic});
        t.format.useDivisions = 0;
        t.format.useStyleSheet = 0;
        t.savedGameCount = int32_t(t.games.size());
        app.markSaved();
    }
    std::string path(const std::string& name) const { return folder / name; }

    ScratchFolder folder;
    ScriptedServices services;
    Application app{services, "/"};

  private:
    std::filesystem::path m_previousDirectory;
};

} // namespace velk::testing
