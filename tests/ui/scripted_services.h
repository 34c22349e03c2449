// Services for tests: records every call and answers confirmations and dialogs from queues.
#pragma once

#include "ui/form.h"
#include "ui/pending_edits.h"
#include "ui/services.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk::testing {

// Stands in for the user and the windows around the code under test, so that tests run without a
// screen. A test fills the public queues first, runs the code, then reads the public lists to see
// what was asked and in what order. A question is recorded before its queue is looked at, so one
// that finds no answer still shows up. Each answer is used once, from the front. The window
// counters change as windows open and close, and preferences are kept in a map for the life of the
// object.
class ScriptedServices : public Services {
  public:
    // Also holds the text and caption of questions, so a test can compare a whole list of them
    // with one equality check.
    struct Message {
        std::string text;
        std::string caption;
        bool operator==(const Message&) const = default;
    };
    // What the user does in a modal dialog: acts on the form as a user would (and usually
    // ends with a click on OK or Cancel).
    using DialogScript = std::function<void(ui::Form&)>;

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon = MessageIcon::None) override {
        messages.push_back({text, caption});
        messageIcons.push_back(icon);
    }
    // With `answers` holding one true, the first call returns true and the second, finding the
    // queue empty, returns false.
    bool confirm(bool showUnsavedLine) override {
        confirmations.push_back(showUnsavedLine);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Goes through confirm(), so it takes its answer from the same queue and also adds a false to
    // `confirmations`. A test that mixes both kinds of question must queue the answers in the
    // order the questions come.
    bool confirmAbout(const std::string& question) override {
        confirmQuestions.push_back(question);
        return confirm(false);
    }
    void setCaption(const std::string& caption) override { captions.push_back(caption); }

    int childWindowCount() override { return openWindows; }
    // Both counters go to zero together, because entry windows are counted within `openWindows`; a
    // stale `entryWindows` would make a later closeEntryWindows() subtract too much.
    void closeChildWindows() override {
        calls.push_back("closeChildWindows");
        openWindows = 0;
        entryWindows = 0;
    }
    void openChildWindow(ChildWindow kind) override {
        // Indexed by the value of the kind, so the names must stay in the order of the ChildWindow
        // enumerators, and a kind past the third would read beyond the array.
        static const char* const names[] = {"GameEntry", "RosterEntry", "DivisionsEntry"};
        calls.push_back(std::string("openChildWindow ") + names[int(kind)]);
        ++openWindows;
        ++entryWindows;
    }
    void closeEntryWindows() override {
        calls.push_back("closeEntryWindows");
        // Takes away just the entry windows and leaves print windows counted: two entry windows
        // and one print window make 3, and 1 is left. The reset below makes a second call subtract
        // nothing.
        openWindows -= entryWindows;
        entryWindows = 0;
    }
    void setAutoSaveInterval(int64_t milliseconds) override {
        calls.push_back("setAutoSaveInterval " + std::to_string(milliseconds));
    }
    void setAutoSaveEnabled(bool enabled) override {
        calls.push_back(std::string("setAutoSaveEnabled ") + (enabled ? "1" : "0"));
    }
    // With no script left the dialog is dismissed without a button.
    void showModal(ui::Form& form) override {
        // Noted before the script runs, so it is the caption the dialog opened with even if the
        // script changes it.
        modalCaptions.push_back(form.caption());
        if (dialogScripts.empty()) return;
        // The script leaves the queue before it runs, so one whose action opens another modal
        // dialog hands that dialog the next script rather than itself.
        DialogScript script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        script(form);
    }
    void showModeless(std::unique_ptr<ui::Form> form) override {
        // The form is owned here from now on and lives until the test removes it or this object
        // goes away.
        modeless.push_back(std::move(form));
    }

    struct PathRequest {
        FileDialog kind;
        std::string title;
        std::string initialPath;
    };
    // Answers from `paths`; with none left the dialog is cancelled.
    std::optional<std::string> choosePath(FileDialog kind, const std::string& title,
                                          const std::string& initialPath) override {
        pathRequests.push_back({kind, title, initialPath});
        if (paths.empty()) return std::nullopt;
        // An entry may itself be empty, which cancels this dialog while later ones still get
        // answers: {nullopt, "a.dat"} cancels the first request and answers the second.
        std::optional<std::string> path = std::move(paths.front());
        paths.pop_front();
        return path;
    }

    // Answers from `pathLists`; with none left the dialog is cancelled.
    std::vector<std::string> choosePaths(const std::string& title, const std::string& initialPath,
                                         FileSet) override {
        // Shares the list with choosePath(), filed as an Open request; the file set is not
        // recorded.
        pathRequests.push_back({FileDialog::Open, title, initialPath});
        if (pathLists.empty()) return {};
        std::vector<std::string> chosen = std::move(pathLists.front());
        pathLists.pop_front();
        return chosen;
    }

    struct PrintWindow {
        std::string title;
        std::vector<std::string> lines;
        int32_t fontSize;
        // Points at the variable the caller passed by reference, so it may be followed only while
        // that variable lives. `fontSize` keeps the value from the moment of opening.
        int32_t* printFontSize; // what the window would change
        ReportLines rebuild;
    };
    void openPrintWindow(const std::string& title, const std::vector<std::string>& lines,
                         int32_t& printFontSize, ReportLines rebuild = {}) override {
        printWindows.push_back({title, lines, printFontSize, &printFontSize, std::move(rebuild)});
        // Counted as open but not as an entry window, so closeEntryWindows() leaves it.
        ++openWindows;
    }
    void refreshReportWindows() override {
        calls.push_back("refreshReportWindows");
        // A window without a rebuild function, or whose function returns nothing, keeps the lines
        // it had.
        for (PrintWindow& window : printWindows)
            if (window.rebuild)
                if (std::optional<std::vector<std::string>> lines = window.rebuild())
                    window.lines = std::move(*lines);
    }

    void runFrameCommand(FrameCommand command) override { frameCommands.push_back(command); }

    // The work is cancelled at the poll numbered `cancelAtPoll` (counted from 1; 0 never).
    class ScriptedWork : public LongWork {
      public:
        explicit ScriptedWork(ScriptedServices& s) : m_s(s) {}
        bool cancelled() override {
            // Counted before the comparison, so polls number from 1: with `cancelAtPoll` at 3, two
            // polls return false and the third and later ones true. The count runs on across
            // pieces of work, so work begun after a cancellation is cancelled at its first poll
            // unless the test resets it.
            ++m_s.longWorkPolls;
            return m_s.cancelAtPoll != 0 && m_s.longWorkPolls >= m_s.cancelAtPoll;
        }

      private:
        // The work must not outlive the services that made it, since each poll writes to them.
        ScriptedServices& m_s;
    };
    std::unique_ptr<LongWork> beginLongWork(const std::string& label) override {
        longWork.push_back(label);
        return std::make_unique<ScriptedWork>(*this);
    }

    // The entry windows a test registered (forms it made itself).
    std::vector<PendingEdits*> pendingEdits() override { return pending; }
    void tournamentChanged(const std::string& step) override {
        ++changes;
        steps.push_back(step);
        // Called after the count and the step are recorded, so the callback already sees this
        // change in them. Calling an empty std::function would throw, hence the test.
        if (onChange) onChange(step);
    }
    // Answers from `saveChoices`; with none left the question is cancelled.
    SaveChoice askSaveChanges(const std::string& name, const std::string& note) override {
        // The name goes in the `text` field and the note in `caption`.
        saveQuestions.push_back({name, note});
        if (saveChoices.empty()) return SaveChoice::Cancel;
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
    // Answers from `okAnswers`; with none left, Cancel.
    bool askOkCancel(const std::string& text, const std::string& caption,
                     DefaultButton defaultButton = DefaultButton::Ok) override {
        questions.push_back({text, caption});
        questionDefaults.push_back(defaultButton);
        if (okAnswers.empty()) return false;
        const bool answer = okAnswers.front();
        okAnswers.pop_front();
        return answer;
    }
    // Answers from `secrets`; with none left, Cancel.
    std::optional<std::string> askSecret(const std::string& text,
                                         const std::string& caption) override {
        secretQuestions.push_back({text, caption});
        if (secrets.empty()) return std::nullopt;
        std::optional<std::string> answer = std::move(secrets.front());
        secrets.pop_front();
        return answer;
    }
    // Answers from `texts`; with none left, Cancel.
    std::optional<std::string> askText(const std::string& text, const std::string& caption,
                                       const std::string& initial) override {
        textQuestions.push_back({text, caption});
        // Added to in step with `textQuestions`, so the same index in both gives one question and
        // its initial text.
        textInitials.push_back(initial);
        if (texts.empty()) return std::nullopt;
        std::optional<std::string> answer = std::move(texts.front());
        texts.pop_front();
        return answer;
    }
    struct NumberQuestion {
        std::string text;
        std::string caption;
        int32_t initial;
        int32_t lowest;
        int32_t highest;
        bool operator==(const NumberQuestion&) const = default;
    };
    // Answers from `numbers`; with none left, Cancel.
    std::optional<int32_t> askNumber(const std::string& text, const std::string& caption,
                                     int32_t initial, int32_t lowest, int32_t highest) override {
        numberQuestions.push_back({text, caption, initial, lowest, highest});
        if (numbers.empty()) return std::nullopt;
        // Returned as queued, without a check against `lowest` and `highest`; the test chooses
        // whether the answer lies in the range.
        const std::optional<int32_t> answer = numbers.front();
        numbers.pop_front();
        return answer;
    }
    // Answers from `choices`; with none left, Cancel.
    std::optional<int32_t> chooseItem(const std::string& text, const std::string& caption,
                                      const std::vector<std::string>& items,
                                      int32_t current) override {
        choiceQuestions.push_back({text, caption});
        choiceItems.push_back(items);
        // The three choice lists grow together, one entry a question, so index i in each belongs
        // to the same question.
        choiceCurrents.push_back(current);
        if (choices.empty()) return std::nullopt;
        const std::optional<int32_t> answer = choices.front();
        choices.pop_front();
        return answer;
    }
    std::string preference(const std::string& key, const std::string& fallback) override {
        // Looked up with find() because operator[] would add an empty entry for a key that is just
        // read. A stored empty string is returned as it is, not replaced by the fallback.
        const auto found = preferences.find(key);
        return found == preferences.end() ? fallback : found->second;
    }
    void setPreference(const std::string& key, const std::string& value) override {
        preferences[key] = value;
    }
    std::string dataFolder() override { return dataPath; }

    std::deque<bool> answers;
    std::deque<std::optional<std::string>> secrets;
    std::deque<std::optional<int32_t>> choices;
    std::vector<Message> choiceQuestions;
    std::vector<std::vector<std::string>> choiceItems;
    std::vector<int32_t> choiceCurrents;
    std::vector<Message> secretQuestions;
    std::deque<std::optional<std::string>> texts;
    std::vector<Message> textQuestions;
    std::vector<std::string> textInitials;
    std::vector<Message> messages;
    std::vector<MessageIcon> messageIcons; // the icon of each message
    std::deque<std::optional<int32_t>> numbers;
    std::vector<NumberQuestion> numberQuestions;
    std::vector<bool> confirmations; // whether each showed the unsaved-data line
    std::vector<std::string> confirmQuestions; // the questions of confirmAbout, in order
    std::vector<std::string> captions;
    std::deque<DialogScript> dialogScripts;
    std::vector<std::string> modalCaptions;
    std::vector<std::unique_ptr<ui::Form>> modeless;
    // Includes print windows as well as entry windows. A test may set it beforehand to act as if
    // windows were already open.
    int openWindows = 0;
    int entryWindows = 0; // of openWindows, the entry windows
    std::vector<std::string> calls; // child windows and timer, in order
    std::deque<std::optional<std::string>> paths;
    std::deque<std::vector<std::string>> pathLists;
    std::vector<PathRequest> pathRequests;
    std::vector<PrintWindow> printWindows;
    std::vector<FrameCommand> frameCommands;
    std::vector<std::string> longWork;
    int longWorkPolls = 0;
    int cancelAtPoll = 0;
    // Not owned: the test keeps the registered objects alive for as long as the code may ask for
    // them.
    std::vector<PendingEdits*> pending;
    int changes = 0; // tournamentChanged calls
    std::vector<std::string> steps; // their names
    std::function<void(const std::string&)> onChange; // e.g. the application recording them
    std::deque<SaveChoice> saveChoices;
    std::vector<Message> saveQuestions; // name and note of each
    std::deque<bool> okAnswers;
    std::vector<Message> questions;
    std::vector<DefaultButton> questionDefaults; // the button Enter presses, for each question
    std::map<std::string, std::string> preferences;
    // Only the path is built here, the folder is not created. Every instance starts with the same
    // path, so tests that write there and must not meet each other's files need to set their own.
    std::string dataPath = (std::filesystem::temp_directory_path() / "velk-test-data").string();
};

} // namespace velk::testing
